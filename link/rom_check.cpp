// ROM check and format.
#include "qz/link/rom_check.h"

#include <cstring>
#include <vector>

#include "qz/link/flash.h"
#include "qz/link/status.h"
#include "qz/resources/strings.h"

namespace qz {

CheckOutcome CheckRom(LinkJob& job, std::uint32_t n, int mode) {
  BusyScope busy(job.link);
  job.SetProgressText(resources::Text(resources::kStrRomChecker));
  std::vector<std::uint8_t> pattern(n);
  job.pattern(pattern);
  return RunRomCheck(job, pattern.data(), n, mode);
}

CheckOutcome RunRomCheck(LinkJob& job, const std::uint8_t* pattern, std::uint32_t n, int mode) {
  CartLink& link = job.link;
  SessionScope session(link);
  const std::uint32_t units = n / kEraseBlockSize * (kEraseBlockSize / kRomCheckUnit);
  // The quick check reads back only its samples.
  std::vector<std::uint8_t> readBack(mode == kRomCheckComplete ? n : units * kRomQuickBytes);
  link.OpenRomAccess();
  link.PrepareAccess();
  link.PrepareWrite();
  link.WaitReady();
  std::uint32_t failed = units;
  if (mode == kRomCheckComplete) {
    link.WriteRom(pattern, n, 0);
    // A range that ends inside an erase block leaves its tail in the write cache: program it
    // now, so that no pattern bytes wait there for a later job to flush.
    link.FlushWriteCache();
    link.SetReadMode();
    link.ReadRom(readBack.data(), n, 0);
    for (std::uint32_t i = 0; i < units && failed == units; ++i) {
      const std::size_t at = std::size_t{i} * kRomCheckUnit;
      if (std::memcmp(pattern + at, readBack.data() + at, kRomCheckUnit) != 0) failed = i;
    }
  } else {
    link.EraseRange(0, n);
    // No wait between the sample writes: each lands in a different erase block.
    for (std::uint32_t i = 0; i < units; ++i) {
      link.SetWriteAddress(i * kRomCheckUnit / 2);
      link.WriteRomData(pattern + i * kRomQuickBytes, kRomQuickBytes);
    }
    link.SetReadMode();
    for (std::uint32_t i = 0; i < units; ++i) {
      link.SetReadAddress(i * kRomCheckUnit / 2);
      link.ReadData(readBack.data() + i * kRomQuickBytes, kRomQuickBytes);
    }
    for (std::uint32_t i = 0; i < units && failed == units; ++i) {
      const std::size_t at = std::size_t{i} * kRomQuickBytes;
      if (std::memcmp(pattern + at, readBack.data() + at, kRomQuickBytes) != 0) failed = i;
    }
  }
  link.CloseRomAccess();
  if (failed == units) return {};
  return CheckOutcome{failed};
}

void FormatCart(LinkJob& job) {
  CartLink& link = job.link;
  FlashJobScope flash = FlashJobScope::ForWrite(link);
  const std::vector<std::uint8_t> erased(kFormatBytes, 0xFF);
  link.ProgramBlock(erased.data(), kFormatBytes, 0);
}

}  // namespace qz
