// Progress reports of long cartridge operations and the status line each kind becomes.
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

// The status-bar line for `report`, `elapsedMs` after the operation started (whole seconds
// are shown). Sizes are megabits: bytes / 131,072. Kinds not listed above show nothing:
// the result is empty.
std::optional<std::string> FormatProgressLine(const ProgressReport& report,
                                              std::uint32_t elapsedMs);

}  // namespace qz
