#include "qz/sim/ezusb/emulated_writer.h"

#include <array>

#include "qz/loader/loader_host.h"
#include "qz/sim/ezusb/simulated_bus.h"
#include "qz_protocol.h"

namespace qz::sim::ezusb {
namespace {

class WriterHandle : public DeviceHandle {
 public:
  explicit WriterHandle(std::shared_ptr<EzUsb> controller) : controller_(std::move(controller)) {}
  std::uint32_t Control(std::uint32_t code, const CommandPacket*, CommandPacket& packet) override {
    return CarryRequest(*controller_, code, packet);
  }

 private:
  std::shared_ptr<EzUsb> controller_;
};

bool IsWriter(EzUsb& controller) {
  if (!controller.attached() || !controller.renumerated()) return false;
  std::vector<std::uint8_t> device;
  SetupPacket get_device{0x80, 0x06, 0x0100, 0, 18};
  if (controller.Control(get_device, {}, &device) != UsbStatus::kOk || device.size() != 18) {
    return false;
  }
  return (device[8] | device[9] << 8) == QZ_WRITER_VENDOR_ID &&
         (device[10] | device[11] << 8) == QZ_WRITER_PRODUCT_ID;
}

}  // namespace

UsbStatus HoldInReset(EzUsb& controller, bool reset) {
  const std::array<std::uint8_t, 1> bit{static_cast<std::uint8_t>(reset)};
  return controller.Control({0x40, EzUsb::kRequestLoad, EzUsb::kCpucs, 0, 1}, bit, nullptr);
}

UsbStatus LoadRecords(EzUsb& controller, std::span<const firmware::HexRecord> records) {
  for (const firmware::HexRecord& record : records) {
    if (record.Type != firmware::kHexData) break;
    SetupPacket load{0x40, EzUsb::kRequestLoad, record.Address, 0, record.Length};
    UsbStatus status = controller.Control(load, std::span(record.Data, record.Length), nullptr);
    if (status != UsbStatus::kOk) return status;
  }
  return UsbStatus::kOk;
}

std::uint32_t CarryRequest(EzUsb& controller, std::uint32_t code, CommandPacket& packet) {
  if (packet.length == 0 || packet.length > QZ_PACKET_PAYLOAD_SIZE) return kErrorInvalidParameter;
  if (!controller.attached()) return kErrorDeviceNotConnected;
  const std::span<std::uint8_t> payload(packet.payload, packet.length);
  UsbStatus status;
  if (code == QZ_IOCTL_SEND &&
      (packet.pipe == QZ_EP_DATA_OUT || packet.pipe == QZ_EP_COMMAND_OUT)) {
    status = controller.BulkOut(packet.pipe, payload);
  } else if (code == QZ_IOCTL_RECEIVE &&
             (packet.pipe == QZ_EP_DATA_IN || packet.pipe == QZ_EP_REPLY_IN ||
              packet.pipe == QZ_EP_INFO_IN)) {
    std::size_t received = 0;
    status = controller.BulkIn(packet.pipe & 0x7F, payload, &received);
  } else {
    return kErrorInvalidParameter;
  }
  switch (status) {
    case UsbStatus::kOk: return kErrorNone;
    case UsbStatus::kStall: return kErrorGenFailure;
    case UsbStatus::kTimeout: return kErrorSemTimeout;
    case UsbStatus::kDetached: return kErrorDeviceNotConnected;
  }
  return kErrorGenFailure;
}

EmulatedWriter::EmulatedWriter(std::shared_ptr<EzUsb> controller)
    : controller_(std::move(controller)) {}

Result<std::unique_ptr<EmulatedWriter>> EmulatedWriter::Boot(Cartridge* cartridge) {
  auto controller = std::make_shared<EzUsb>(cartridge);
  SimulatedBus bus;
  const UsbAddress bare = bus.Plug(controller);
  const loader::LoadReport loaded = loader::LoadDevice(bus, bare, /*wait_for_writer=*/true);
  if (!loaded.ok()) return Status::Fail("Emulated controller: " + loaded.message);
  return std::unique_ptr<EmulatedWriter>(new EmulatedWriter(std::move(controller)));
}

std::vector<std::string> EmulatedWriter::List() {
  if (!IsWriter(*controller_)) return {};
  return {"Emulated writer 0548:1005"};
}

OpenResult EmulatedWriter::Open(std::size_t index) {
  OpenResult result;
  if (index != 0 || !IsWriter(*controller_)) return result;
  result.status = OpenStatus::kOpened;
  result.handle = std::make_unique<WriterHandle>(controller_);
  return result;
}

}  // namespace qz::sim::ezusb
