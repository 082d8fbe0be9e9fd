#include "qz/platform/composite_device_io.h"

namespace qz {

CompositeDeviceIo::CompositeDeviceIo(std::unique_ptr<DeviceIo> real,
                                     std::unique_ptr<DeviceIo> virtualWriter, bool virtualEnabled)
    : real_(std::move(real)), virtual_(std::move(virtualWriter)), virtualEnabled_(virtualEnabled) {}

std::vector<std::string> CompositeDeviceIo::List() {
  std::vector<std::string> names;
  if (real_) names = real_->List();
  if (names.empty() && virtualEnabled_ && virtual_) names = virtual_->List();
  return names;
}

OpenResult CompositeDeviceIo::Open(std::size_t index) {
  if (real_ && !real_->List().empty()) return real_->Open(index);
  if (virtualEnabled_ && virtual_) return virtual_->Open(index);
  return OpenResult{};
}

}  // namespace qz
