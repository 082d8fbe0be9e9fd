#include "qz/platform/busy_wait_device_io.h"

#include <algorithm>
#include <cstdio>

namespace qz {

BusyWaitDeviceIo::BusyWaitDeviceIo(std::unique_ptr<DeviceIo> inner, System& system,
                                   std::uint32_t waitMs)
    : inner_(std::move(inner)), system_(system), waitMs_(waitMs) {}

OpenResult BusyWaitDeviceIo::Open(std::size_t index) {
  for (;;) {
    OpenResult result = inner_->Open(index);
    if (result.status == OpenStatus::kOpened) busySince_.reset();
    if (result.status != OpenStatus::kBusy) return result;
    const std::uint32_t now = system_.TickCount();
    if (!busySince_) busySince_ = now;
    const std::uint32_t waited = now - *busySince_;  // unsigned: right across the wrap
    if (waited >= waitMs_) {
      char note[64];
      std::snprintf(note, sizeof note, " Still busy after %.1f s.", waitMs_ / 1000.0);
      result.error += note;
      return result;
    }
    system_.Sleep(std::min(kBusyRetryMs, waitMs_ - waited));
  }
}

}  // namespace qz
