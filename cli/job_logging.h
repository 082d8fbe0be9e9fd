// The job log from the command line: every job qz runs on a writer's cartridge ends with one
// line in the user's job log (qz/joblog/job_log.h), and qz log shows the log.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace qz {
class DeviceSession;
}

namespace qz::cli {

class CliContext;

// A job's start on the host's clock, for LogJob.
struct JobStart {
  std::uint32_t tick = 0;
};
JobStart StartJob(CliContext& context);

// Appends the job's line (now, on the session's writer, `command` about `games` with `outcome`,
// the time since `start` and the modelled time). A log that cannot be written is said on
// standard error; the job's exit code stays what it was.
void LogJob(CliContext& context, const DeviceSession& session, JobStart start, const std::string& command,
            std::vector<std::string> games, const std::string& outcome,
            std::optional<double> hardwareSeconds);

// The outcome of a job by its exit code, as the log names it: done, failed (a check found a
// fault), declined, refused (no usable cartridge for it), file-error; writer-lost and
// flash-never-ready when the writer stopped answering.
std::string OutcomeOfExitCode(int code, bool writerLost, bool flashNeverReady);

void AddLogCommands(CLI::App& app, CliContext& context);  // qz log

}  // namespace qz::cli
