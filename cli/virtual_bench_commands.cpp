// qz virtual fault and qz virtual export: the virtual writer as a test bench. Faults are kept
// in the folder, so every later command on it meets them until they are cleared.
#include <cstdio>
#include <limits>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "job_commands.h"
#include "number_option.h"
#include "qz/sim/virtual_folder.h"
#include "qz/writers/virtual_bench.h"

namespace qz::cli {

namespace {

// Filled by CLI11 from the fault subcommand; SetFaults asks the command's count() whether a number
// was given, so an explicit 0 is told apart from these defaults.
struct FaultOptions {
  std::string dir;
  std::uint64_t unplugAfter = 0;
  std::uint64_t failRequest = 0;
  std::vector<std::uint32_t> corruptUnits;
  bool deadBattery = false;
  bool flashNeverReady = false;
  bool clear = false;
};

// Reads the folder's settings, checks every requested unit, merges the options into the stored
// faults (or into none with --clear), and writes the result back.
int SetFaults(const FaultOptions& options, const CLI::App& command) {
  Result<sim::VirtualSettings> settings = sim::ReadVirtualFolder(options.dir);
  if (!settings) {
    std::fprintf(stderr, "qz: %s\n", settings.message().c_str());
    return kExitFileError;
  }
  // With the 128 KB units the option's help names, a 0x2000000-byte flash has 256 units, so 0 to
  // 255 pass and 256 fails.
  const std::uint32_t units = settings->capacity / sim::Cartridge::kCorruptUnitSize;
  // Every unit is checked before anything is written, so one bad unit leaves the stored faults as
  // they were.
  for (const std::uint32_t unit : options.corruptUnits) {
    if (unit >= units) {
      std::fprintf(stderr, "qz: unit %u is beyond the flash (units 0 to %u)\n", unit, units - 1);
      return kExitUsage;
    }
  }
  // --clear excludes every other option, so a clear writes empty faults; otherwise the stored
  // faults are the base the new ones add to.
  sim::VirtualFaults faults = options.clear ? sim::VirtualFaults{} : settings->faults;
  // Presence, not value, decides: `--unplug-after 0` replaces a stored count with 0.
  if (command.count("--unplug-after")) faults.requests.unplugAfter = options.unplugAfter;
  if (command.count("--fail-request")) faults.requests.failRequest = options.failRequest;
  // Given units join the stored ones; none are removed.
  faults.corruptUnits.insert(options.corruptUnits.begin(), options.corruptUnits.end());
  // The flags only turn faults on; only --clear turns them off.
  if (options.deadBattery) faults.deadBattery = true;
  if (options.flashNeverReady) faults.flashNeverReady = true;
  if (Status written = sim::WriteVirtualFaults(options.dir, faults); !written) {
    std::fprintf(stderr, "qz: %s\n", written.message().c_str());
    return kExitFileError;
  }
  return kExitOk;
}

// kErased exits as kExitNoWriter; any other failure as kExitFileError.
int Export(const std::string& dir, const std::string& out) {
  const ExportResult result = ExportVirtualImage(dir, out);
  if (result.outcome == ExportOutcome::kDone) return kExitOk;
  std::fprintf(stderr, "qz: %s\n", result.message.c_str());
  return result.outcome == ExportOutcome::kErased ? kExitNoWriter : kExitFileError;
}

}  // namespace

void AddVirtualBenchCommands(CLI::App& app, CliContext& context) {
  // Expects AddVirtualCommands to have added the "virtual" group first; CLI11 throws if no such
  // subcommand exists.
  CLI::App* group = app.get_subcommand("virtual");

  // Shared so the storage CLI11 parses into lives as long as the callbacks.
  auto fault = std::make_shared<FaultOptions>();
  CLI::App* faults = group->add_subcommand("fault", "Set or clear the faults of a virtual writer");
  faults->add_option("DIR", fault->dir, "Virtual writer folder")->required();
  constexpr std::uint64_t kAnyCount = std::numeric_limits<std::uint64_t>::max();
  CLI::Option* unplug = faults->add_option("--unplug-after", fault->unplugAfter,
                                           "The writer vanishes after this many requests (counted in each run)")
                            ->check(DecimalNumber(0, kAnyCount));
  CLI::Option* fail = faults->add_option("--fail-request", fault->failRequest,
                                         "The request with this number (from 1, in each run) fails")
                          ->check(DecimalNumber(0, kAnyCount));
  CLI::Option* corrupt = faults->add_option("--corrupt-unit", fault->corruptUnits,
                                            "This 128 KB flash unit does not hold what is programmed (repeatable)")
                             ->check(DecimalNumber(0, std::numeric_limits<std::uint32_t>::max()));
  CLI::Option* battery = faults->add_flag("--dead-battery", fault->deadBattery,
                                          "The save RAM is lost when the cartridge is taken out");
  CLI::Option* stuck = faults->add_flag("--flash-never-ready", fault->flashNeverReady,
                                        "The flash chips never report ready (stuck busy)");
  CLI::Option* clear = faults->add_flag("--clear", fault->clear, "Remove every fault");
  // CLI11 rejects --clear together with any other fault option while parsing.
  clear->excludes(unplug)->excludes(fail)->excludes(corrupt)->excludes(battery)->excludes(stuck);
  // Runs after parsing; throwing RequiredError makes CLI11 report a usage error and no action is
  // set.
  faults->callback([&context, fault, faults] {
    const bool any = faults->count("--unplug-after") || faults->count("--fail-request") ||
                     faults->count("--corrupt-unit") || faults->count("--dead-battery") ||
                     faults->count("--flash-never-ready") || faults->count("--clear");
    if (!any) {
      throw CLI::RequiredError("one of --unplug-after, --fail-request, --corrupt-unit, "
                               "--dead-battery, --flash-never-ready, --clear");
    }
    // The command pointer is kept so SetFaults can ask which options were given.
    context.SetAction([fault, faults] { return SetFaults(*fault, *faults); });
  });

  // DIR goes in `first`, OUT in `second`.
  auto paths = std::make_shared<std::pair<std::string, std::string>>();
  CLI::App* exporter = group->add_subcommand(
      "export", "Save the cartridge's flash as one image an emulator can run");
  exporter->add_option("DIR", paths->first, "Virtual writer folder")->required();
  exporter->add_option("OUT", paths->second, "Image file to write (e.g. cart.gba)")->required();
  exporter->callback([&context, paths] {
    context.SetAction([paths] { return Export(paths->first, paths->second); });
  });
}

}  // namespace qz::cli
