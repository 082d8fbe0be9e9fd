// A switch between a front end and its writers that can unplug them all: while it is off no
// writer is listed or opened, and the handles already open fail as a vanished device does.
// Switched back on, the writers can be found again. This lets a person (and the tests) take a
// virtual writer away and bring it back by hand.
#pragma once

#include <memory>

#include "qz/platform/device_io.h"

namespace qz {

struct PlugSwitchState;  // shared by the switch and the handles it opened

class PlugSwitchDeviceIo final : public DeviceIo {
 public:
  explicit PlugSwitchDeviceIo(std::unique_ptr<DeviceIo> inner);
  ~PlugSwitchDeviceIo() override;

  bool plugged() const;
  void SetPlugged(bool plugged);
  // Other writers take the place of the present ones, as if plugged in instead (a virtual
  // writer made while the program runs). No handle of the present ones may be open.
  void Replace(std::unique_ptr<DeviceIo> inner) { inner_ = std::move(inner); }

  std::vector<std::string> List() override;
  OpenResult Open(std::size_t index) override;
  std::optional<double> ModelledSeconds() const override { return inner_->ModelledSeconds(); }

 private:
  std::unique_ptr<DeviceIo> inner_;
  std::shared_ptr<PlugSwitchState> state_;
};

}  // namespace qz
