#include "qz/sim/ezusb/simulated_bus.h"

namespace qz::sim::ezusb {
namespace {

constexpr auto kCyclesPerMs = static_cast<std::uint64_t>(kCyclesPerSecond / 1000);

int ToUsbResult(UsbStatus status) {
  switch (status) {
    case UsbStatus::kOk:
      return kUsbSuccess;
    case UsbStatus::kStall:
      return kUsbErrorPipe;
    case UsbStatus::kTimeout:
      return kUsbErrorTimeout;
    case UsbStatus::kDetached:
      return kUsbErrorNoDevice;
  }
  return kUsbErrorOther;
}

}  // namespace

class SimulatedBus::Channel : public ControlChannel {
 public:
  Channel(SimulatedBus& bus, UsbAddress where) : bus_(bus), where_(where) {}

  int ControlTransfer(std::uint8_t request_type, std::uint8_t request, std::uint16_t value,
                      std::uint16_t index, std::uint8_t* data, std::uint16_t length,
                      unsigned) override {
    Slot* slot = bus_.Find(where_);
    if (slot == nullptr) return kUsbErrorNoDevice;
    const SetupPacket setup{request_type, request, value, index, length};
    if (request_type & 0x80) {
      std::vector<std::uint8_t> in;
      const UsbStatus status = slot->controller->Control(setup, {}, &in);
      if (status != UsbStatus::kOk) return ToUsbResult(status);
      std::copy(in.begin(), in.end(), data);
      return static_cast<int>(in.size());
    }
    const UsbStatus status =
        slot->controller->Control(setup, std::span<const std::uint8_t>(data, length), nullptr);
    return status == UsbStatus::kOk ? length : ToUsbResult(status);
  }

 private:
  SimulatedBus& bus_;
  UsbAddress where_;
};

UsbAddress SimulatedBus::Plug(std::shared_ptr<EzUsb> controller) {
  slots_.push_back({std::move(controller), 0, 0});
  Refresh();
  return {kBusNumber, slots_.back().address};
}

bool SimulatedBus::Refresh() {
  bool changed = false;
  for (Slot& slot : slots_) {
    const bool on_bus = slot.controller->attached();
    const bool came_back = slot.controller->disconnects() != slot.disconnects;
    if (slot.address != 0 && (!on_bus || came_back)) {
      slot.address = 0;
      changed = true;
    }
    slot.disconnects = slot.controller->disconnects();
    if (on_bus && slot.address == 0) {
      slot.address = next_address_++;
      changed = true;
    }
  }
  return changed;
}

SimulatedBus::Slot* SimulatedBus::Find(const UsbAddress& where) {
  Refresh();
  if (where.bus != kBusNumber) return nullptr;
  for (Slot& slot : slots_) {
    if (slot.address != 0 && slot.address == where.address) return &slot;
  }
  return nullptr;
}

int SimulatedBus::Devices(std::vector<UsbBusDevice>& out) {
  out.clear();
  Refresh();
  for (Slot& slot : slots_) {
    if (slot.address == 0) continue;
    std::vector<std::uint8_t> device;
    const SetupPacket get_device{0x80, 0x06, 0x0100, 0, 18};
    if (slot.controller->Control(get_device, {}, &device) != UsbStatus::kOk ||
        device.size() != 18) {
      continue;  // on the bus but not answering: not enumerated
    }
    out.push_back({{kBusNumber, slot.address},
                   static_cast<std::uint16_t>(device[8] | device[9] << 8),
                   static_cast<std::uint16_t>(device[10] | device[11] << 8)});
  }
  return kUsbSuccess;
}

int SimulatedBus::Open(const UsbAddress& where, std::unique_ptr<ControlChannel>& out) {
  if (Find(where) == nullptr) return kUsbErrorNoDevice;
  if (open_result_ != kUsbSuccess) return open_result_;
  out = std::make_unique<Channel>(*this, where);
  return kUsbSuccess;
}

void SimulatedBus::WaitForChange(unsigned timeout_ms) {
  if (Refresh()) return;
  for (unsigned spent = 0; spent < timeout_ms; ++spent) {
    for (Slot& slot : slots_) slot.controller->RunFor(kCyclesPerMs);
    ++now_ms_;
    if (Refresh()) return;
  }
}

}  // namespace qz::sim::ezusb
