// The writer as the emulated controller presents it once our firmware runs: a device port
// with one interface while the firmware is on the bus under the writer's identity, whose
// handle carries each request of the command set to the firmware's bulk endpoints.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "qz/firmware/hex_record.h"
#include "qz/platform/device_io.h"
#include "qz/platform/result.h"
#include "qz/sim/ezusb/ezusb.h"

namespace qz::sim::ezusb {

// Sends each data record with request 0xA0 (the controller's own load).
UsbStatus LoadRecords(EzUsb& controller, std::span<const firmware::HexRecord> records);
UsbStatus HoldInReset(EzUsb& controller, bool reset);

class EmulatedWriter : public DeviceIo {
 public:
  // A controller wired to `cartridge` (which must outlive it; null for an empty slot), put
  // on a simulated bus as a bare controller (0547:2131) and brought up by the firmware
  // loader (qzloader's logic): the firmware it loaded re-enumerates as the writer. Fails with
  // the loader's message.
  static Result<std::unique_ptr<EmulatedWriter>> Boot(Cartridge* cartridge);

  // One interface, "Emulated writer 0548:1005", while the firmware is on the bus and its
  // device descriptor carries the writer's identity; none otherwise.
  std::vector<std::string> List() override;
  // Handles stay usable while the controller lives; requests fail with
  // kErrorDeviceNotConnected once it has left the bus.
  OpenResult Open(std::size_t index) override;
  // The controller's chip time (its cycles, the USB frames and the flash's busy time).
  std::optional<double> ModelledSeconds() const override { return controller_->seconds(); }

  EzUsb& controller() { return *controller_; }

 private:
  explicit EmulatedWriter(std::shared_ptr<EzUsb> controller);
  std::shared_ptr<EzUsb> controller_;
};

// The handle's request mapping, usable on any controller running the firmware: QZ_IOCTL_SEND
// to 0x02 or 0x04 is a bulk OUT transfer of `length` payload bytes, QZ_IOCTL_RECEIVE from
// 0x82, 0x84 or 0x86 a bulk IN transfer into the payload. Other pipes, codes and lengths give
// kErrorInvalidParameter; a stall kErrorGenFailure; a silent firmware kErrorSemTimeout.
std::uint32_t CarryRequest(EzUsb& controller, std::uint32_t code, CommandPacket& packet);

}  // namespace qz::sim::ezusb
