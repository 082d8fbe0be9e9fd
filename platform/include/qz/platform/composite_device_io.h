// The writers a program sees: the real writers first, then the virtual writer when it is
// enabled. With no real writer attached the virtual one is index 0, so the device search
// finds it; a real writer plugged in later comes first on the next search.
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

  std::vector<std::string> List() override;

  // Indexes below the number of real writers present now go to the real part; the next ones
  // go to the virtual part, shifted down by that number.
  OpenResult Open(std::size_t index) override;

 private:
  std::unique_ptr<DeviceIo> real_;
  std::unique_ptr<DeviceIo> virtual_;
  bool virtualEnabled_;
};

}  // namespace qz
