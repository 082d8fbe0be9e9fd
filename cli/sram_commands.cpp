// qz sram-check, battery-check, recheck-sram, write-sram-chk: the save RAM tests on the whole
// save RAM, with the pattern file "Sram.chk" in the program's folder.
#include <memory>

#include <CLI/CLI.hpp>

#include "job_commands.h"
#include "qz/jobs/sram_jobs.h"

namespace qz::cli {

namespace {

// One row per subcommand: `check` and `json` go into the JobSpec, and `body` runs the job with the
// pattern file's path, which battery-check ignores.
struct SramCommand {
  const char* name;
  const char* help;
  bool check;
  bool json;  // has --json: the output is a result
  CommandResult (*body)(CartJob& job, const std::filesystem::path& patternFile);
};

// AddSramCommands registers the rows in this order; write-sram-chk alone has `check` false and no
// --json.
const SramCommand kCommands[] = {
    {"sram-check", "Write the pattern of Sram.chk into the save RAM and read it back", true, true,
     [](CartJob& job, const std::filesystem::path& file) { return SramCheckCommand(job, file); }},
    {"battery-check",
     "Write a fresh pattern, have the cartridge taken out and put back, and read it back", true,
     true, [](CartJob& job, const std::filesystem::path&) { return BatteryCheckCommand(job); }},
    {"recheck-sram",
     "Compare the save RAM with Sram.chk (the first run stores a fresh pattern in both)", true,
     true, [](CartJob& job, const std::filesystem::path& file) { return RecheckSramCommand(job, file); }},
    {"write-sram-chk", "Write Sram.chk into the save RAM (made first when missing)", false, false,
     [](CartJob& job, const std::filesystem::path& file) { return WriteSramChkCommand(job, file); }},
};

}  // namespace

void AddSramCommands(CLI::App& app, CliContext& context) {
  for (const SramCommand& command : kCommands) {
    CLI::App* sub = app.add_subcommand(command.name, command.help);
    // Held in a shared_ptr so that the bool CLI11 writes into while parsing outlives this loop
    // turn and is shared by the lambdas that copy the pointer.
    auto json = std::make_shared<bool>(false);
    if (command.json) sub->add_flag("--json", *json, "Print the result as one JSON object");
    // Runs only for the subcommand chosen, after parsing, and just stores the action; `command` is
    // captured by reference, which stays valid because kCommands is a static array.
    sub->callback([&context, &command, json] {
      context.SetAction([&context, &command, json] {
        const JobSpec jobSpec{command.name, command.check, *json};
        return RunCartJob(context, jobSpec, [&](CartJob& job) {
          // The pattern file's path is worked out when the action runs, from context.system(), not
          // at registration.
          return command.body(job, SramPatternFile(context.system()));
        });
      });
    });
  }
}

}  // namespace qz::cli
