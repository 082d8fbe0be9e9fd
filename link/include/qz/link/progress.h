// Progress reports of long cartridge operations, where the session sends them, and the status
// line each kind becomes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qz/platform/host.h"

namespace qz {

// Values of ProgressReport::kind.
enum ProgressKind : std::uint32_t {
  ProgressRead = 0,
  ProgressErase = 1,
  ProgressWrite = 2,
  ProgressSramBackup = 10,
  ProgressSramRestore = 11,
  ProgressSramVerify = 12,
  ProgressBattery = 13,
};

// Where a long session operation (DeviceSession::WriteRom, EraseRange, ReadRom) reports how
// far it is: the job that runs it (jobs/cart_job.h), which adds its texts and hands the report
// to its host.
class ProgressSink {
 public:
  // One report of `kind`: `fraction` of the step done, as the step scaled it, and `totalBytes`
  // the size of the whole step.
  virtual void Report(std::uint32_t kind, double fraction, std::uint32_t totalBytes) = 0;
  // The width of the job's progress range, by which the steps that scale their fractions
  // scale them.
  virtual double range() const = 0;

 protected:
  ~ProgressSink() = default;
};

// The status-bar line for `report`, `elapsedMs` after the operation started (whole seconds
// are shown). Sizes are megabits: bytes / 131,072. Kinds not listed above show nothing:
// the result is empty.
std::optional<std::string> FormatProgressLine(const ProgressReport& report,
                                              std::uint32_t elapsedMs);

}  // namespace qz
