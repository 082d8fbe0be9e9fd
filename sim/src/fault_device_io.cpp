#include "qz/sim/fault_device_io.h"

namespace qz::sim {

struct FaultInjector::State {
  RequestFaults faults;
  std::uint64_t requests = 0;
  bool unplugged = false;
};

namespace {

class FaultyHandle final : public DeviceHandle {
 public:
  FaultyHandle(std::unique_ptr<DeviceHandle> inner, std::shared_ptr<FaultInjector::State> state)
      : inner_(std::move(inner)), state_(std::move(state)) {}

  std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                        CommandPacket& packet) override;

 private:
  std::unique_ptr<DeviceHandle> inner_;
  std::shared_ptr<FaultInjector::State> state_;
  bool gone_ = false;
};

}  // namespace

FaultInjector::FaultInjector(RequestFaults faults) : state_(std::make_shared<State>()) {
  state_->faults = faults;
}

std::unique_ptr<DeviceHandle> FaultInjector::Wrap(std::unique_ptr<DeviceHandle> inner) {
  return std::make_unique<FaultyHandle>(std::move(inner), state_);
}

std::uint64_t FaultInjector::requests() const { return state_->requests; }

std::uint32_t FaultyHandle::Control(std::uint32_t code, const CommandPacket* input,
                                    CommandPacket& packet) {
  if (gone_) return kErrorDeviceNotConnected;
  const std::uint64_t number = ++state_->requests;
  const RequestFaults& faults = state_->faults;
  if (faults.unplugAfter && !state_->unplugged && number > *faults.unplugAfter) {
    state_->unplugged = true;
    gone_ = true;
    return kErrorDeviceNotConnected;
  }
  if (faults.failRequest && number == *faults.failRequest) return kErrorGenFailure;
  return inner_->Control(code, input, packet);
}

OpenResult FaultDeviceIo::Open(std::size_t index) {
  OpenResult result = inner_.Open(index);
  if (result.status == OpenStatus::kOpened) result.handle = injector_.Wrap(std::move(result.handle));
  return result;
}

}  // namespace qz::sim
