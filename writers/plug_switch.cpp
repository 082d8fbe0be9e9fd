#include "qz/writers/plug_switch.h"

namespace qz {

struct PlugSwitchState {
  bool plugged = true;
};

namespace {

class SwitchedHandle final : public DeviceHandle {
 public:
  SwitchedHandle(std::shared_ptr<PlugSwitchState> state,
                 std::unique_ptr<DeviceHandle> inner)
      : state_(std::move(state)), inner_(std::move(inner)) {}

  std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                        CommandPacket& packet) override {
    if (!state_->plugged) return kErrorDeviceNotConnected;
    return inner_->Control(code, input, packet);
  }

 private:
  std::shared_ptr<PlugSwitchState> state_;
  std::unique_ptr<DeviceHandle> inner_;
};

}  // namespace

PlugSwitchDeviceIo::PlugSwitchDeviceIo(std::unique_ptr<DeviceIo> inner)
    : inner_(std::move(inner)), state_(std::make_shared<PlugSwitchState>()) {}

PlugSwitchDeviceIo::~PlugSwitchDeviceIo() = default;

bool PlugSwitchDeviceIo::plugged() const { return state_->plugged; }

void PlugSwitchDeviceIo::SetPlugged(bool plugged) { state_->plugged = plugged; }

std::vector<std::string> PlugSwitchDeviceIo::List() {
  return state_->plugged ? inner_->List() : std::vector<std::string>{};
}

OpenResult PlugSwitchDeviceIo::Open(std::size_t index) {
  if (!state_->plugged) return {};
  OpenResult opened = inner_->Open(index);
  if (opened.status == OpenStatus::kOpened) {
    opened.handle = std::make_unique<SwitchedHandle>(state_, std::move(opened.handle));
  }
  return opened;
}

}  // namespace qz
