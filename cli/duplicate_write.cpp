#include "duplicate_write.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "cart_session.h"
#include "job_host.h"
#include "job_logging.h"
#include "output_texts.h"
#include "qz/jobs/cart_job.h"
#include "qz/jobs/shared_game_images.h"
#include "qz/link/status.h"
#include "qz/resources/strings.h"
#include "qz/writers/writer_survey.h"
#include "writers_progress.h"

namespace qz::cli {
namespace {

// A FILE* whose text stays in memory until the writer's job is over: the writers' lines are
// said writer by writer once all are done, not interleaved.
class MemoryFile {
 public:
  MemoryFile() : file_(::open_memstream(&data_, &size_)) {}
  ~MemoryFile() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(data_);
  }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  std::FILE* get() const { return file_; }
  std::string Text() {
    std::fflush(file_);
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// What one writer did, for the lines, the JSON and the summary said once every writer is done.
struct WriterRun {
  std::string name;
  int code = kExitOk;
  std::string outcome;  // as the job log names it
  std::string failure;  // why it failed, for the summary
  std::optional<double> hardware;  // the modelled time of a simulated writer's job
  MemoryFile out;
  MemoryFile err;
  std::ostringstream verbose;
  std::optional<nlohmann::ordered_json> json;
};

// The host of one writer's job: progress into its row, error boxes into its own lines, and
// questions on the terminal one at a time, naming the writer.
class WriterHost : public Host {
 public:
  WriterHost(WritersProgress& progress, std::size_t row, const std::string& name,
             TerminalHost& terminal, std::FILE* err)
      : progress_(progress), row_(row), name_(name), terminal_(terminal), err_(err) {}

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override {
    if (buttons == Buttons::kOk) {
      std::istringstream lines(text);
      for (std::string line; std::getline(lines, line);) std::fprintf(err_, "qz: %s\n", line.c_str());
      return Answer::kOk;
    }
    return progress_.Alone([&] {
      return terminal_.MessageBox(name_ + ": " + text, caption, buttons, icon);
    });
  }
  void Progress(const ProgressReport& report) override { progress_.Report(row_, report); }
  void PumpOneMessage() override {}

 private:
  WritersProgress& progress_;
  std::size_t row_;
  const std::string& name_;
  TerminalHost& terminal_;
  std::FILE* err_;
};

// Why a writer's job failed, by its exit code, when the job said nothing more precise.
std::string FailureOf(int code) {
  switch (code) {
    case kExitCheckFailed: return "not every game was written";
    case kExitUsage: return "not confirmed, nothing was written";
    case kExitNoWriter: return "the cartridge cannot take the games";
    default: return "a file could not be read or written";
  }
}

// The writer's job, as RunOnCart runs a write onto it alone, its words kept in `run`.
void RunOnWriter(CliContext& context, const WriteArgs& args, SharedGameImages& shared,
                 WritersProgress& progress, std::size_t row, WriterRun& run) {
  WriterHost host(progress, row, run.name, context.host(), run.err.get());
  Result<std::unique_ptr<WriterSession>> opened = context.OpenWriter(run.name, host);
  if (!opened) {
    run.code = kExitFileError;
    run.outcome = OutcomeOfExitCode(run.code, false, false);
    run.failure = opened.message();
    return;
  }
  DeviceSession& device = *(*opened)->session;
  DeviceStatus& status = *(*opened)->status;
  status.Refresh();
  if (const int state = status.CurrentState(); state != kStateCart) {
    // Busy, absent, or no cartridge: said as a write onto it alone says it.
    const bool refused = state == kStateNoWriter && !device.LastOpenError().empty();
    run.code = kExitNoWriter;
    run.outcome = OutcomeOfExitCode(run.code, false, false);
    run.failure = refused ? device.LastOpenError() : status.Show(state).text;
    return;
  }
  CartJob job(device, status, host, !context.options().noSnapshot);
  CartSession session{context, job, false, std::nullopt};
  const std::optional<double> modelledStart = device.ModelledSeconds();
  const JobStart started = StartJob(context);
  run.code = WriteOnCart(session, args,
                         {run.out.get(), run.err.get(), args.verbose ? &run.verbose : nullptr,
                          &shared, &run.failure});
  const bool ranToItsEnd = device.IsOpen() && (run.code == kExitOk || run.code == kExitCheckFailed);
  const std::optional<double> hardware =
      JobHardwareSeconds(modelledStart, device.ModelledSeconds(), ranToItsEnd);
  run.outcome = OutcomeOfExitCode(run.code, !device.IsOpen(), device.FlashNeverReady());
  LogJob(context, device, started, "write", session.games, run.outcome, hardware);
  if (device.FlashNeverReady()) {
    run.code = kExitNoWriter;
    run.failure = resources::Text(resources::kStrFlashNeverReady);
  } else if (!device.IsOpen()) {
    run.code = kExitNoWriter;
    run.failure = "writer lost during " + ShownText(job.progressText());
  } else if (run.code != kExitOk && run.failure.empty()) {
    run.failure = FailureOf(run.code);
  }
  if (session.json) {
    session.json->erase("command");
    (*session.json)["hardware_seconds"] = HardwareSecondsJson(hardware);
    run.json = std::move(session.json);
  }
  run.hardware = hardware;
}

// The writers --device names (each once), or every writer that is ready: the default folder,
// which the survey lists as the virtual and the emulated writer, is written once, as virtual.
std::vector<std::string> WritersOf(CliContext& context, const WriteArgs& args) {
  std::vector<std::string> names;
  if (!args.allWriters) {
    for (const std::string& device : context.options().devices) {
      if (std::find(names.begin(), names.end(), device) == names.end()) names.push_back(device);
    }
    return names;
  }
  const std::vector<WriterEntry> writers = SurveyWriters(context.realWriters());
  const bool virtualReady = std::any_of(writers.begin(), writers.end(), [](const WriterEntry& w) {
    return w.kind == WriterKind::kVirtual && w.state == WriterState::kReady;
  });
  for (const WriterEntry& writer : writers) {
    if (writer.state != WriterState::kReady) continue;
    if (writer.kind == WriterKind::kEmulated && virtualReady) continue;
    names.push_back(writer.name);
  }
  return names;
}

// Each line of `text` with `prefix` put in front of it.
void PrintPrefixed(std::FILE* to, const std::string& prefix, const std::string& text) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::fprintf(to, "%s%s\n", prefix.c_str(), line.c_str());
  }
}

}  // namespace

int RunDuplicateWrite(CliContext& context, const WriteArgs& args) {
  const std::vector<std::string> names = WritersOf(context, args);
  if (names.empty()) {
    std::fprintf(stderr, "qz: no writer is ready (see qz devices)\n");
    return kExitNoWriter;
  }
  std::vector<std::unique_ptr<WriterRun>> runs;
  for (const std::string& name : names) {
    runs.push_back(std::make_unique<WriterRun>());
    runs.back()->name = name;
  }
  WritersProgress progress(stderr, ::isatty(STDERR_FILENO) != 0, names,
                           [&context] { return context.system().TickCount(); });
  SharedGameImages shared(names.size());
  {
    std::vector<std::jthread> threads;
    for (std::size_t row = 0; row < runs.size(); ++row) {
      threads.emplace_back([&, row] {
        WriterRun& run = *runs[row];
        // What main's safety net catches for a write onto one writer ends only this writer's
        // job here.
        try {
          RunOnWriter(context, args, shared, progress, row, run);
        } catch (const std::exception& error) {
          run.code = kExitFileError;
          run.outcome = OutcomeOfExitCode(run.code, false, false);
          run.failure = error.what();
        }
        progress.Finish(row, run.code != kExitOk ? run.outcome + ": " + run.failure
                             : run.hardware ? run.outcome + ", " + HardwareTimeLine(*run.hardware)
                                            : run.outcome);
      });
    }
  }
  progress.End();

  int code = kExitOk;
  for (const auto& run : runs) code = std::max(code, run->code);
  if (args.json) {
    nlohmann::ordered_json out;
    out["command"] = "write";
    out["writers"] = nlohmann::ordered_json::array();
    for (const auto& run : runs) {
      nlohmann::ordered_json writer;
      writer["name"] = run->name;
      writer["outcome"] = run->outcome;
      if (run->code != kExitOk) writer["error"] = run->failure;
      if (run->json) writer.update(*run->json);
      out["writers"].push_back(std::move(writer));
    }
    out["ok"] = code == kExitOk;
    std::printf("%s\n", JsonText(out).c_str());
  }
  for (const auto& run : runs) {
    PrintPrefixed(stdout, run->name + ": ", run->out.Text());
    PrintPrefixed(stderr, run->name + ": ", run->verbose.str());
    // The job's own lines start "qz: ": the writer's name goes behind it.
    std::string said = run->err.Text();
    for (std::size_t at = 0; (at = said.find("qz: ", at)) != std::string::npos; at += 4) {
      if (at == 0 || said[at - 1] == '\n') said.insert(at + 4, run->name + ": ");
    }
    std::fputs(said.c_str(), stderr);
  }
  for (const auto& run : runs) {
    if (run->code != kExitOk) std::fprintf(stderr, "qz: %s: %s\n", run->name.c_str(), run->failure.c_str());
  }
  return code;
}

}  // namespace qz::cli
