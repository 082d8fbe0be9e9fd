#include "writers_progress.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>

#include "job_host.h"
#include "output_texts.h"
#include "qz/link/progress.h"
#include "qz/platform/utf8_text.h"

namespace qz::cli {

namespace {
constexpr std::uint32_t kPlainLinePeriodMs = 1000;
// What a row shows until its writer reports: it is being opened (or waited for, when busy) and
// its cartridge read.
constexpr char kStartingText[] = "starting";

std::size_t TerminalColumns(std::FILE* file) {
  winsize size{};
  if (::ioctl(::fileno(file), TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}
}  // namespace

WritersProgress::WritersProgress(std::FILE* err, bool refreshing, std::vector<std::string> names,
                                 std::function<std::uint32_t()> nowMs)
    : err_(err), refreshing_(refreshing), nowMs_(std::move(nowMs)),
      columns_([err] { return TerminalColumns(err); }) {
  for (std::string& name : names) {
    nameWidth_ = std::max(nameWidth_, name.size());
    Row& row = rows_.emplace_back();
    row.name = std::move(name);
    row.text = kStartingText;
  }
}

void WritersProgress::Report(std::size_t index, const ProgressReport& report) {
  // The directory reads (a few hundred bytes each, reported as quiet) show no progress.
  if (report.quiet) return;
  std::lock_guard lock(mutex_);
  Row& row = rows_[index];
  const std::uint32_t now = nowMs_();
  if (!row.started) {
    row.start = row.phaseStart = row.lastReport = now;
    row.started = true;
  }
  // Each step kind (erase, write, read ...) has its own speed.
  if (report.kind != row.kind) row.phaseStart = row.lastReport;
  row.lastReport = now;
  ProgressReport shown = report;
  shown.text = ShownText(report.text);
  const std::optional<std::string> line = FormatProgressLine(shown, now - row.start);
  if (!line) return;
  row.kind = report.kind;
  row.text = *line + SpeedAndTimeLeft(report.totalBytes * report.fraction, report.fraction,
                                      (now - row.phaseStart) / 1000.0);
  if (refreshing_) {
    Draw();
  } else if (!row.lined || now - row.lastLine >= kPlainLinePeriodMs) {
    row.lined = true;
    row.lastLine = now;
    Line(row);
  }
}

void WritersProgress::Finish(std::size_t index, const std::string& outcome) {
  std::lock_guard lock(mutex_);
  Row& row = rows_[index];
  row.text = outcome;
  if (refreshing_) {
    Draw();
  } else {
    Line(row);
  }
}

Answer WritersProgress::Alone(const std::function<Answer()>& ask) {
  std::lock_guard lock(mutex_);
  const Answer answer = ask();
  drawn_ = 0;  // the question scrolled the rows away: drawn anew below it
  if (refreshing_) Draw();
  return answer;
}

void WritersProgress::End() {
  std::lock_guard lock(mutex_);
  drawn_ = 0;
}

void WritersProgress::Draw() {
  if (drawn_ > 0) std::fprintf(err_, "\x1b[%zuA", drawn_);
  const std::size_t columns = columns_();
  for (const Row& row : rows_) {
    std::string line = row.name;
    line.resize(std::max(nameWidth_, line.size()), ' ');
    line += "  ";
    // A tab would take the cursor to a column of the terminal's choosing.
    for (const char c : row.text) line += c == '\t' ? std::string("  ") : std::string(1, c);
    // One column is left free: a character in the last one makes some terminals wrap.
    if (columns > 1) line = CutToCharacters(line, columns - 1);
    std::fprintf(err_, "\r%s\x1b[K\n", line.c_str());
  }
  drawn_ = rows_.size();
  std::fflush(err_);
}

void WritersProgress::Line(const Row& row) {
  std::fprintf(err_, "%s: %s\n", row.name.c_str(), row.text.c_str());
  std::fflush(err_);
}

}  // namespace qz::cli
