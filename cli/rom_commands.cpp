// qz rom-check and qz format: the destructive flash maintenance commands.
#include <memory>

#include <CLI/CLI.hpp>

#include "job_commands.h"
#include "qz/jobs/flash_jobs.h"

namespace qz::cli {

void AddRomCommands(CLI::App& app, CliContext& context) {
  CLI::App* check = app.add_subcommand(
      "rom-check", "Fill the whole flash with a pattern and read it back (destroys the games)");
  auto quick = std::make_shared<bool>(false);
  auto json = std::make_shared<bool>(false);
  check->add_flag("--quick", *quick, "Erase everything but test only 64 bytes of every 128 KB");
  check->add_flag("--json", *json, "Print the result as one JSON object");
  check->callback([&context, quick, json] {
    context.SetAction([&context, quick, json] {
      // The command line keeps no ROM list, so there is none to empty afterwards.
      return RunCartJob(context, {"rom-check", true, *json}, [&](CartJob& job) {
        return RomCheckCommand(job, *quick ? 0 : kRomCheckComplete, nullptr);
      });
    });
  });

  CLI::App* format = app.add_subcommand("format", "Erase the first block: the cartridge reads as empty");
  format->callback([&context] {
    context.SetAction([&context] {
      return RunCartJob(context, {"format", false, false},
                        [](CartJob& job) { return FormatCommand(job, nullptr); });
    });
  });
}

}  // namespace qz::cli
