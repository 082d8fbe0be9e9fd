// The status line each kind of progress report shows.
#include "qz/link/progress.h"

#include "qz/resources/strings.h"

#include <variant>

namespace qz {

namespace {

using namespace resources;

constexpr std::uint32_t kPlainContinuation = 1;  // five spaces, not a text of the table

// The line's format: the percentage, megabits done and megabits in all, or the percentage
// alone.
using LineFormat = std::variant<TextId<double, double, double>, TextId<double>>;

std::string FormatNumbers(TextId<double, double, double> format, double percent, double done,
                          double total) {
  return Format(format, percent, done, total);
}
std::string FormatNumbers(TextId<double> format, double percent, double, double) {
  return Format(format, percent);
}

struct KindLine {
  std::uint32_t kind;
  LineFormat format;
  std::uint32_t continuation;  // shown before the text; 0: neither text nor seconds
  bool seconds;                // the elapsed seconds end the line
};

constexpr KindLine kKindLines[] = {
    {ProgressRead, kStrProgressRead, kStrProgressFile, true},
    {ProgressErase, kStrProgressErase, kPlainContinuation, true},
    {ProgressWrite, kStrProgressWrite, kStrProgressGame, true},
    {ProgressSramBackup, kStrProgressSramBackup, kStrProgressFile, true},
    {ProgressSramRestore, kStrProgressSramRestore, kStrProgressRestoreFile, false},
    {ProgressSramVerify, kStrProgressSramVerify, 0, false},
    {ProgressBattery, kStrProgressBattery, 0, false},
};

}  // namespace

std::optional<std::string> FormatProgressLine(const ProgressReport& report,
                                              std::uint32_t elapsedMs) {
  for (const KindLine& line : kKindLines) {
    if (line.kind != report.kind) continue;
    const double total = report.totalBytes / 131072.0;
    std::string text = std::visit(
        [&](auto format) {
          return FormatNumbers(format, report.fraction * 100.0, total * report.fraction, total);
        },
        line.format);
    if (line.continuation == kPlainContinuation) text += "     " + report.text;
    else if (line.continuation != 0) text += Text(line.continuation) + report.text;
    if (line.seconds) {
      text += "\t\t" + Format(kStrProgressSeconds, static_cast<unsigned long>(elapsedMs / 1000));
    }
    return text;
  }
  return std::nullopt;
}

}  // namespace qz
