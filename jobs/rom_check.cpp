// ROM check and format.
#include "qz/jobs/rom_check.h"

#include <cstring>
#include <vector>

#include "qz/link/flash.h"
#include "qz/link/session_scope.h"
#include "qz/link/status.h"
#include "qz/resources/strings.h"

namespace qz {

CheckOutcome CheckRom(CartJob& job, std::uint32_t n, int mode) {
  BusyScope busy(job.session());
  job.SetProgressText(resources::Text(resources::kStrRomChecker));
  std::vector<std::uint8_t> pattern(n);
  job.FillPattern(pattern);
  return RunRomCheck(job, pattern.data(), n, mode);
}

CheckOutcome RunRomCheck(CartJob& job, const std::uint8_t* pattern, std::uint32_t n, int mode) {
  DeviceSession& device = job.session();
  SessionScope session(device);
  const std::uint32_t units = n / kEraseBlockSize * (kEraseBlockSize / kRomCheckUnit);
  // The quick check reads back only its samples.
  std::vector<std::uint8_t> readBack(mode == kRomCheckComplete ? n : units * kRomQuickBytes);
  device.OpenRomAccess();
  device.PrepareAccess();
  device.PrepareWrite();
  device.WaitReady();
  std::uint32_t failed = units;
  if (mode == kRomCheckComplete) {
    device.WriteRom(pattern, n, 0, job);
    // A range that ends inside an erase block leaves its tail in the write cache: program it
    // now, so that no pattern bytes wait there for a later job to flush.
    device.FlushWriteCache();
    device.SetReadMode();
    device.ReadRom(readBack.data(), n, 0, job);
    for (std::uint32_t i = 0; i < units && failed == units; ++i) {
      const std::size_t at = std::size_t{i} * kRomCheckUnit;
      if (std::memcmp(pattern + at, readBack.data() + at, kRomCheckUnit) != 0) failed = i;
    }
  } else {
    device.EraseRange(0, n, job);
    // No wait between the sample writes: each lands in a different erase block.
    for (std::uint32_t i = 0; i < units; ++i) {
      device.SetWriteAddress(i * kRomCheckUnit / 2);
      device.WriteRomData(pattern + i * kRomQuickBytes, kRomQuickBytes);
    }
    device.SetReadMode();
    for (std::uint32_t i = 0; i < units; ++i) {
      device.SetReadAddress(i * kRomCheckUnit / 2);
      device.ReadData(readBack.data() + i * kRomQuickBytes, kRomQuickBytes);
    }
    for (std::uint32_t i = 0; i < units && failed == units; ++i) {
      const std::size_t at = std::size_t{i} * kRomQuickBytes;
      if (std::memcmp(pattern + at, readBack.data() + at, kRomQuickBytes) != 0) failed = i;
    }
  }
  device.CloseRomAccess();
  if (failed == units) return {};
  return CheckOutcome{failed};
}

void FormatCart(CartJob& job) {
  DeviceSession& device = job.session();
  FlashJobScope flash = FlashJobScope::ForWrite(device);
  const std::vector<std::uint8_t> erased(kFormatBytes, 0xFF);
  device.ProgramBlock(erased.data(), kFormatBytes, 0);
}

}  // namespace qz
