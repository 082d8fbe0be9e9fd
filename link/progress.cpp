// Progress reports: sending them, and the line each kind shows.
#include <cstdio>

#include "qz/link/cart_link.h"

namespace qz {

namespace {

struct KindLine {
  std::uint32_t kind;
  const char* format;        // percentage, megabits done, megabits in all (as it uses them)
  const char* continuation;  // shown before the text; null: neither text nor seconds
  bool seconds;              // the elapsed seconds end the line
};

constexpr KindLine kKindLines[] = {
    {ProgressRead, "Current read progress : %.2f%% [%.2fM / %.2fM]", "     File : ", true},
    {ProgressErase, "Current erase progress : %.2f%% [%.2fM / %.2fM]", "     ", true},
    {ProgressWrite, "Current write progress : %.2f%% [%.2fM / %.2fM]", "     Game : ", true},
    {ProgressSramBackup, "SRAM backup : %.2f%% [%.2fM / %.2fM]", "     File : ", true},
    {ProgressSramRestore, "SRAM restore progress : %.2f%% [%.2fM / %.2fM]", "        File :", false},
    {ProgressSramVerify, "SRAM verify progress : %.2f%%", nullptr, false},
    {ProgressBattery, "Battery check progress : %.2f%% [%.2fM / %.2fM]", nullptr, false},
};

}  // namespace

std::optional<std::string> FormatProgressLine(const ProgressReport& report,
                                              std::uint32_t elapsedMs) {
  for (const KindLine& line : kKindLines) {
    if (line.kind != report.kind) continue;
    char main[128];
    const double total = report.totalBytes / 131072.0;
    // Formats that stop at the percentage ignore the extra arguments.
    std::snprintf(main, sizeof main, line.format, report.fraction * 100.0,
                  total * report.fraction, total);
    std::string text = main;
    if (line.continuation) text += line.continuation + report.text;
    if (line.seconds) text += "\t\t" + std::to_string(elapsedMs / 1000) + " sec";
    return text;
  }
  return std::nullopt;
}

void CartLink::SetProgressRange(double from, double to) {
  progressFrom_ = from;
  progressTo_ = to;
}

void CartLink::Report(std::uint32_t kind, double fraction, std::uint32_t totalBytes) {
  if (!progressTarget_) return;
  ProgressReport report;
  report.kind = kind;
  report.fraction = fraction;
  report.totalBytes = totalBytes;
  report.text = progressText_;
  report.subText = progressSubText_;
  progressTarget_->Progress(report);
}

}  // namespace qz
