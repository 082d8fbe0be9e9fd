#include "job_host.h"

#include <algorithm>
#include <cmath>

#include "output_texts.h"
#include "qz/link/progress.h"

namespace qz::cli {

namespace {

constexpr auto kPlainLinePeriod = std::chrono::seconds(1);

}  // namespace

JobHost::JobHost(TerminalHost& terminal, std::FILE* out, std::FILE* err, std::istream& in,
                 bool refreshing, bool quiet)
    : terminal_(terminal),
      out_(out),
      err_(err),
      in_(in),
      refreshing_(refreshing),
      quiet_(quiet) {}

Answer JobHost::MessageBox(const std::string& text, const std::string& caption,
                           Buttons buttons, Icon icon) {
  EndProgress();
  if (buttons != Buttons::kOk) return terminal_.MessageBox(text, caption, buttons, icon);
  results_.push_back(text);
  if (!quiet_) {
    std::fprintf(out_, "%s\n", text.c_str());
    std::fflush(out_);
  }
  return Answer::kOk;
}

Answer JobHost::Ask(const Question& question) {
  if (question.id != QuestionId::kBatterySwap) {
    return MessageBox(question.text, question.caption, question.buttons, question.icon);
  }
  EndProgress();
  std::fprintf(err_, "%s: %s\n", question.caption.c_str(), question.text.c_str());
  if (swap_) {
    const Status swapped = swap_();
    swapError_ = swapped ? "" : swapped.message();
    std::fprintf(err_, "%s\n", swapped ? "(virtual writer: cartridge taken out and put back)"
                                       : ("qz: " + swapped.message()).c_str());
    return Answer::kOk;
  }
  std::fprintf(err_, "[press Enter once the cartridge is back] ");
  std::fflush(err_);
  std::string line;
  if (!std::getline(in_, line)) {
    // Nobody is there to move the cartridge: the check must not pass untested.
    std::fprintf(err_, "(end of input)\n");
    return Answer::kCancel;
  }
  return Answer::kOk;
}

void JobHost::Progress(const ProgressReport& report) {
  // The directory reads (a few hundred bytes each, reported as quiet) show no progress.
  if (report.quiet) return;
  const Clock::time_point now = now_();
  if (!started_) {
    jobStart_ = phaseStart_ = lastReport_ = now;
    started_ = true;
  }
  // Each step kind (erase, write, read ...) has its own speed.
  if (report.kind != lastKind_) phaseStart_ = lastReport_;
  lastReport_ = now;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  const double elapsed = seconds(now - phaseStart_);
  const bool last = report.fraction >= 1.0;
  // Without a terminal: a line at most once a period, and always the end of a step kind.
  if (!refreshing_ && report.kind == lastKind_ && !last && now - lastLine_ < kPlainLinePeriod) {
    return;
  }
  // The text is often a game's title: shown as every other output shows titles.
  ProgressReport shown = report;
  shown.text = ShownText(report.text);
  const std::optional<std::string> line =
      FormatProgressLine(shown, static_cast<std::uint32_t>(seconds(now - jobStart_) * 1000));
  if (!line) return;
  lastKind_ = report.kind;
  lastLine_ = now;
  const std::string rest =
      SpeedAndTimeLeft(report.totalBytes * report.fraction, report.fraction, elapsed);
  if (refreshing_) {
    std::fprintf(err_, "\r%s%s\x1b[K", line->c_str(), rest.c_str());
    lineOpen_ = true;
  } else {
    std::fprintf(err_, "%s%s\n", line->c_str(), rest.c_str());
  }
  std::fflush(err_);
}

void JobHost::EndProgress() {
  if (!lineOpen_) return;
  std::fputc('\n', err_);
  lineOpen_ = false;
}

std::string SpeedAndTimeLeft(double bytesDone, double fraction, double seconds) {
  if (seconds <= 0.0 || fraction <= 0.0 || bytesDone <= 0.0) return "";
  const double speed = bytesDone / seconds / 1024.0;
  const bool mega = speed >= 1024.0;
  char text[64];
  std::snprintf(text, sizeof text, "  %.1f %s, %s left", mega ? speed / 1024.0 : speed,
                mega ? "MB/s" : "KB/s", DurationText(seconds * (1.0 - fraction) / fraction).c_str());
  return text;
}

std::string DurationText(double seconds) {
  const long whole = std::max(0L, std::lround(seconds));
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
  } else {
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  }
  return text;
}

std::optional<double> JobHardwareSeconds(std::optional<double> atStart,
                                         std::optional<double> atEnd, bool ranToItsEnd) {
  if (!atStart || !atEnd || !ranToItsEnd) return std::nullopt;
  return std::max(0.0, *atEnd - *atStart);
}

nlohmann::ordered_json HardwareSecondsJson(std::optional<double> seconds) {
  return seconds ? nlohmann::ordered_json(std::round(*seconds * 100) / 100)
                 : nlohmann::ordered_json(nullptr);
}

std::string HardwareTimeLine(double seconds) {
  return "on a writer: " + DurationText(seconds) + " (modelled)";
}

}  // namespace qz::cli
