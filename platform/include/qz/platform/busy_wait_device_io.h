// Waiting a little for a writer that another program holds. Two programs must never
// interleave their requests on one writer, so an open writer is held exclusively (the claimed
// USB interface, the locked virtual writer folder) and a second opener gets kBusy. Around
// another DeviceIo, this tries such an Open again every kBusyRetryMs until `waitMs` have
// passed since the first busy answer, then passes the busy answer on with the time waited in
// its message. The wait is shared by the Opens that follow (a writer search that finds the
// writer busy and the reconnect after it wait once in all) and starts afresh after an Open
// succeeds. Every other answer passes through at once.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "qz/platform/device_io.h"
#include "qz/platform/system.h"

namespace qz {

inline constexpr std::uint32_t kBusyRetryMs = 100;

class BusyWaitDeviceIo : public DeviceIo {
 public:
  // `system` gives the clock and the sleep, and must outlive this.
  BusyWaitDeviceIo(std::unique_ptr<DeviceIo> inner, System& system, std::uint32_t waitMs);

  std::vector<std::string> List() override { return inner_->List(); }
  OpenResult Open(std::size_t index) override;
  std::optional<double> ModelledSeconds() const override { return inner_->ModelledSeconds(); }

 private:
  std::unique_ptr<DeviceIo> inner_;
  System& system_;
  std::uint32_t waitMs_;
  std::optional<std::uint32_t> busySince_;  // tick of the first busy answer of this wait
};

}  // namespace qz
