// The writers a program sees when the user named none: the real writers, or, when no real
// writer is attached at all, the virtual writer (when it is enabled). A real writer that is
// attached but cannot be opened (no permission, held by another program) hides the virtual
// writer too, so that work meant for the cartridge in the real writer never lands on the
// simulated one; the search then reports why the real writer refused.
#pragma once

#include <memory>

#include "qz/platform/device_io.h"

namespace qz {

class CompositeDeviceIo : public DeviceIo {
 public:
  // Either part may be null (nothing of that kind).
  CompositeDeviceIo(std::unique_ptr<DeviceIo> real, std::unique_ptr<DeviceIo> virtualWriter,
                    bool virtualEnabled = true);

  void SetVirtualEnabled(bool enabled) { virtualEnabled_ = enabled; }
  bool VirtualEnabled() const { return virtualEnabled_; }

  // The real writers present now; the virtual writer's interfaces only when there are none.
  std::vector<std::string> List() override;

  // The real writer at `index` while any real writer is present, else the virtual writer's.
  OpenResult Open(std::size_t index) override;

  // The virtual writer's, while the last writer opened was the virtual one; none otherwise.
  std::optional<double> ModelledSeconds() const override;

 private:
  std::unique_ptr<DeviceIo> real_;
  std::unique_ptr<DeviceIo> virtual_;
  bool virtualEnabled_;
  bool virtualOpened_ = false;  // the last successful Open was the virtual writer's
};

}  // namespace qz
