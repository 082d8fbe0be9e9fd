// The host of the cartridge jobs on the command line. Questions go to the terminal host; the
// result boxes of the checks become lines on standard output (the data of the command); the
// battery prompt (the question QuestionId::kBatterySwap, whatever its texts say) is answered
// by the device (the virtual writer takes its cartridge out and puts it back) or by the user
// pressing Enter (the end of the input answers Cancel, which declines the check); progress is
// a status line on standard error with speed and time left, redrawn in place on a terminal
// and otherwise printed as plain lines at most once a second.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "qz/platform/host.h"
#include "qz/platform/result.h"
#include "terminal_host.h"

namespace qz::cli {

class JobHost : public Host {
 public:
  using Clock = std::chrono::steady_clock;

  // `out` receives result lines unless `quiet`; `err` the progress; `in` the Enter of the
  // battery prompt; `refreshing`: err is a terminal.
  JobHost(TerminalHost& terminal, std::FILE* out, std::FILE* err, std::istream& in,
          bool refreshing, bool quiet);

  // How the battery prompt is answered: by this handler (it takes the cartridge out and puts
  // it back) instead of waiting for the user to press Enter.
  void SetCartridgeSwap(std::function<Status()> swap) { swap_ = std::move(swap); }
  // The clock of the progress line (tests set a fake one).
  void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  // The battery swap as the class comment says; other questions are boxes.
  Answer Ask(const Question& question) override;
  void Progress(const ProgressReport& report) override;
  void PumpOneMessage() override {}

  // Ends a progress line drawn in place.
  void EndProgress();
  // Whether the job reported any progress: a job long enough to be timed.
  bool progressed() const { return started_; }
  // Texts of the result boxes shown, in order.
  const std::vector<std::string>& results() const { return results_; }
  // The failure of the last cartridge swap, if any.
  const std::string& swapError() const { return swapError_; }

 private:
  TerminalHost& terminal_;
  std::FILE* out_;
  std::FILE* err_;
  std::istream& in_;
  bool refreshing_;
  bool quiet_;
  std::function<Status()> swap_;
  std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
  bool started_ = false;
  Clock::time_point jobStart_;    // the first report
  Clock::time_point phaseStart_;  // the job's start, then the last report of the step before
  Clock::time_point lastReport_;
  Clock::time_point lastLine_;
  bool lineOpen_ = false;
  std::uint32_t lastKind_ = ~0u;
  std::vector<std::string> results_;
  std::string swapError_;
};

// "  120.5 KB/s, 0:12 left" (MB/s from 1 MB/s on): the speed of the work done and the time
// the rest takes at that speed; empty before any time has passed or any work is done.
std::string SpeedAndTimeLeft(double bytesDone, double fraction, double seconds);

// "4:05", from an hour on "1:02:03": a duration rounded to whole seconds.
std::string DurationText(double seconds);

// How long a job's hardware work takes on a real writer, for jobs on a simulated writer (the
// virtual or the emulated one, whose time runs much faster): the difference of the device's
// modelled time at the job's end and at its start; none on a real writer, and none for a job
// that did not reach its end (its writer lost): its time would say nothing.
std::optional<double> JobHardwareSeconds(std::optional<double> atStart,
                                         std::optional<double> atEnd, bool ranToItsEnd);
// That time as the JSON outputs carry it ("hardware_seconds"): seconds to the hundredth, or null.
nlohmann::ordered_json HardwareSecondsJson(std::optional<double> seconds);
// "on a writer: 4:05 (modelled)", the line that ends a timed job on a simulated writer.
std::string HardwareTimeLine(double seconds);
}  // namespace qz::cli
