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
  OpenResult result;
  const bool real = real_ && !real_->List().empty();
  if (real) {
    result = real_->Open(index);
  } else if (virtualEnabled_ && virtual_) {
    result = virtual_->Open(index);
  }
  if (result.status == OpenStatus::kOpened) virtualOpened_ = !real;
  return result;
}

std::optional<double> CompositeDeviceIo::ModelledSeconds() const {
  return virtualOpened_ ? virtual_->ModelledSeconds() : std::nullopt;
}

}  // namespace qz
