// Running a cartridge job from the command line: the writer and cartridge must be there, the
// job host shows its boxes and progress, the outcome becomes the exit code.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iostream>

#include <nlohmann/json.hpp>

#include "job_commands.h"
#include "job_host.h"
#include "job_logging.h"
#include "output_texts.h"
#include "qz/jobs/save_safety.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"

namespace qz::cli {

namespace {

int ExitCodeOf(JobOutcome outcome) {
  switch (outcome) {
    case JobOutcome::kDone: return kExitOk;
    case JobOutcome::kCheckFailed: return kExitCheckFailed;
    case JobOutcome::kDeclined: return kExitUsage;
    case JobOutcome::kFileError: return kExitFileError;
    case JobOutcome::kNoCart: return kExitNoWriter;
  }
  return kExitOk;
}

}  // namespace

std::optional<std::filesystem::path> VirtualFolderInUse(const CliContext& context) {
  if (std::optional<std::filesystem::path> dir = context.NamedVirtualFolder()) return dir;
  // The default device is a real writer when one is attached, else the default folder.
  if (context.options().device.empty() && !context.RealWriterAttached()) {
    return CliContext::DefaultVirtualFolder();
  }
  return std::nullopt;
}

int RunCartJob(CliContext& context, const JobSpec& jobSpec,
               const std::function<CommandResult(CartJob&)>& body) {
  int refused = kExitOk;
  DeviceSession* const ready = context.SessionWithCart(refused);
  if (ready == nullptr) return refused;
  DeviceSession& device = *ready;

  JobHost host(context.host(), stdout, stderr, std::cin, ::isatty(STDERR_FILENO) != 0, jobSpec.json);
  if (const std::optional<std::filesystem::path> dir = VirtualFolderInUse(context)) {
    host.SetCartridgeSwap([dir = *dir] {
      if (Status removed = sim::RemoveVirtualCartridge(dir); !removed) return removed;
      return sim::InsertVirtualCartridge(dir);
    });
  }
  CartJob job(device, context.status(), host, !context.options().noSnapshot);
  const std::optional<double> modelledStart = device.ModelledSeconds();
  const JobStart started = StartJob(context);
  const CommandResult result = body(job);
  host.EndProgress();
  const std::optional<double> hardware =
      JobHardwareSeconds(modelledStart, device.ModelledSeconds(), device.IsOpen());
  if (hardware && host.progressed()) {
    std::fprintf(stderr, "%s\n", HardwareTimeLine(*hardware).c_str());
  }

  if (jobSpec.json) {
    nlohmann::ordered_json out;
    out["command"] = jobSpec.name;
    out["result"] = JobOutcomeName(result.outcome, jobSpec.check);
    out["failed_block"] = result.failedBlock ? nlohmann::ordered_json(*result.failedBlock)
                                             : nlohmann::ordered_json(nullptr);
    out["text"] = host.results().empty() ? "" : host.results().back();
    // Seconds the job's hardware work takes on a real writer, on a simulated writer only.
    out["hardware_seconds"] = HardwareSecondsJson(hardware);
    std::printf("%s\n", JsonText(out).c_str());
  }
  LogJob(context, device, started, jobSpec.name, {},
         device.FlashNeverReady() ? "flash-never-ready"
         : !device.IsOpen()       ? "writer-lost"
                                : JobOutcomeName(result.outcome, jobSpec.check),
         hardware);
  // A request failed and the writer is gone: whatever the job says, it did not reach its end
  // on the cartridge (a check then fails on what it could not read back).
  if (device.FlashNeverReady()) {
    std::fprintf(stderr, "qz: %s\n", resources::Text(resources::kStrFlashNeverReady).c_str());
    return kExitNoWriter;
  }
  if (!device.IsOpen()) {
    // What the job could not do for it (a snapshot not kept, a file not written) comes first.
    if (result.outcome == JobOutcome::kFileError) std::fprintf(stderr, "qz: %s\n", result.message.c_str());
    std::fprintf(stderr, "qz: the writer stopped answering during the job\n");
    return kExitNoWriter;
  }
  if (result.snapshot) std::fprintf(stderr, "qz: %s\n", SnapshotKeptText(*result.snapshot).c_str());
  if (result.outcome == JobOutcome::kDeclined && !result.message.empty()) {
    std::fprintf(stderr, "qz: %s\n", result.message.c_str());
  } else if (result.outcome == JobOutcome::kDeclined) {
    std::fprintf(stderr, "qz: %s\n", kNotConfirmedText);
  } else if (result.outcome == JobOutcome::kFileError) {
    std::fprintf(stderr, "qz: %s\n", result.message.c_str());
  }
  return ExitCodeOf(result.outcome);
}

}  // namespace qz::cli
