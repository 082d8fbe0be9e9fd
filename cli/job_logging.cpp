#include "job_logging.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "context.h"
#include "number_option.h"
#include "output_texts.h"
#include "qz/joblog/job_log.h"
#include "qz/link/device_session.h"

namespace qz::cli {

namespace {

// One job as qz log prints it: time, writer, command, outcome, seconds (and a real writer's
// time), then the games.
std::string RecordText(const joblog::JobRecord& record) {
  std::string text = joblog::TimeText(record.time) + "  " + ShownText(record.writer) + "  " +
                     record.command + "  " + record.outcome + "  ";
  char seconds[64];
  std::snprintf(seconds, sizeof seconds, "%.2f s", record.seconds);
  text += seconds;
  if (record.hardwareSeconds) {
    std::snprintf(seconds, sizeof seconds, " (on a writer %.2f s, modelled)", *record.hardwareSeconds);
    text += seconds;
  }
  for (std::size_t i = 0; i < record.games.size(); ++i) {
    text += (i == 0 ? "  " : ", ") + ShownText(record.games[i]);
  }
  return text + "\n";
}

int RunLog(CliContext& context, bool json, std::size_t count) {
  const joblog::JobLog log(context.system().StateFolder());
  const std::vector<joblog::JobRecord> records = log.Last(count);
  if (json) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const joblog::JobRecord& record : records) {
      all.push_back(nlohmann::ordered_json::parse(joblog::RecordLine(record)));
    }
    std::printf("%s\n", JsonText(all, 2).c_str());
    return kExitOk;
  }
  for (const joblog::JobRecord& record : records) std::fputs(RecordText(record).c_str(), stdout);
  return kExitOk;
}

}  // namespace

JobStart StartJob(CliContext& context) { return {context.system().TickCount()}; }

void LogJob(CliContext& context, const DeviceSession& session, JobStart start, const std::string& command,
            std::vector<std::string> games, const std::string& outcome,
            std::optional<double> hardwareSeconds) {
  joblog::JobRecord record;
  record.time = std::time(nullptr);
  record.writer = session.WriterName();
  record.command = command;
  record.games = std::move(games);
  record.outcome = outcome;
  record.seconds = (context.system().TickCount() - start.tick) / 1000.0;
  record.hardwareSeconds = hardwareSeconds;
  joblog::JobLog log(context.system().StateFolder());
  if (Status written = log.Append(record); !written) {
    std::fprintf(stderr, "qz: %s\n", written.message().c_str());
  }
}

std::string OutcomeOfExitCode(int code, bool writerLost, bool flashNeverReady) {
  if (flashNeverReady) return "flash-never-ready";
  if (writerLost) return "writer-lost";
  switch (code) {
    case kExitOk: return "done";
    case kExitCheckFailed: return "failed";
    case kExitUsage: return "declined";
    case kExitNoWriter: return "refused";
    default: return "file-error";
  }
}

void AddLogCommands(CLI::App& app, CliContext& context) {
  struct LogOptions {
    bool json = false;
    unsigned count = 20;
  };
  auto options = std::make_shared<LogOptions>();
  CLI::App* log = app.add_subcommand("log", "Show the last jobs run on the writers (the job log)");
  log->add_flag("--json", options->json,
                "Print an array of {time, writer, command, games, outcome, seconds, "
                "hardware_seconds}");
  log->add_option("-n", options->count, "How many of the last jobs to show (0: all; default 20)")
      ->check(DecimalNumber(0, 1000000));
  log->callback([&context, options] {
    context.SetAction([&context, options] { return RunLog(context, options->json, options->count); });
  });
}

}  // namespace qz::cli
