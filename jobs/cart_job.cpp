// The job context: its reports and the time-seeded pattern.
#include "qz/jobs/cart_job.h"

#include <cstdlib>
#include <ctime>

namespace qz {

// Seeds the global rand state from the current second, so two fills within the same second give
// the same bytes.
void FillTimeSeededPattern(std::span<std::uint8_t> bytes) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(std::rand() & 0xFF);
}

void CartJob::SetProgressRange(double from, double to) {
  progressFrom_ = from;
  progressTo_ = to;
}

// Each report carries the job's current text, sub-text and quiet flag, so these must be set before
// the call.
void CartJob::Report(std::uint32_t kind, double fraction, std::uint32_t totalBytes) {
  ProgressReport report;
  report.kind = kind;
  report.fraction = fraction;
  report.totalBytes = totalBytes;
  report.text = progressText_;
  report.subText = progressSubText_;
  report.quiet = progressQuiet_;
  host_.Progress(report);
}

}  // namespace qz
