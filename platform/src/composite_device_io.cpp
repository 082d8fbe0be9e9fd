#include "qz/platform/composite_device_io.h"

namespace qz {

CompositeDeviceIo::CompositeDeviceIo(std::unique_ptr<DeviceIo> real,
                                     std::unique_ptr<DeviceIo> virtualWriter, bool virtualEnabled)
    : real_(std::move(real)), virtual_(std::move(virtualWriter)), virtualEnabled_(virtualEnabled) {}

std::vector<std::string> CompositeDeviceIo::List() {
  std::vector<std::string> names;
  if (real_) names = real_->List();
  if (virtualEnabled_ && virtual_) {
    for (auto& name : virtual_->List()) names.push_back(std::move(name));
  }
  return names;
}

OpenResult CompositeDeviceIo::Open(std::size_t index) {
  const std::size_t realCount = real_ ? real_->List().size() : 0;
  if (index < realCount) return real_->Open(index);
  if (virtualEnabled_ && virtual_) return virtual_->Open(index - realCount);
  return OpenResult{};
}

}  // namespace qz
