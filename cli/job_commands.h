// The cartridge job commands (save RAM tests, ROM check, format) and the virtual writer's
// bench commands (faults, export); main.cpp registers each family once.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "context.h"
#include "qz/jobs/command.h"

namespace CLI {
class App;
}

namespace qz::cli {

void AddSramCommands(CLI::App& app, CliContext& context);   // sram-check battery-check recheck-sram write-sram-chk
void AddRomCommands(CLI::App& app, CliContext& context);    // rom-check format
// backup-saves restore-saves read-games snapshots
void AddSaveCommands(CLI::App& app, CliContext& context);
// virtual fault, virtual export; after AddVirtualCommands, whose "virtual" group they join.
void AddVirtualBenchCommands(CLI::App& app, CliContext& context);

struct JobSpec {
  std::string name;    // the command, for the JSON object
  bool check = false;  // a check: kDone means it passed
  bool json = false;   // print one JSON object instead of the result lines
};

// Runs `body` on the writer's cartridge and returns the exit code: 3 (saying why) when there
// is no writer or no cartridge of known capacity, or when the writer stopped answering during
// the job; else 0 done or passed, 1 check failed, 2 not confirmed (no Yes given: nothing
// done; or no Enter at the battery prompt: the battery not checked), 4 a file could not be
// read or written.
int RunCartJob(CliContext& context, const JobSpec& jobSpec,
               const std::function<CommandResult(CartJob&)>& body);

// The virtual writer folder the chosen device is, if it is one.
std::optional<std::filesystem::path> VirtualFolderInUse(const CliContext& context);

}  // namespace qz::cli
