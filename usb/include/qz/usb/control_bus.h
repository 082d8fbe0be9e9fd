// The USB bus as the firmware loader sees it: devices by bus number and address with their
// ids, control transfers to an opened device, and a wait for the device list to change. The
// libusb implementation is MakeLibUsbControlBus(); the emulated controller offers the same
// seam (sim/ezusb), so the loader's whole start-up runs without hardware.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "qz/platform/result.h"
#include "qz/usb/usb_bus.h"

namespace qz {

struct UsbAddress {
  std::uint8_t bus = 0;
  std::uint8_t address = 0;  // changes each time the device comes onto the bus
  bool operator==(const UsbAddress&) const = default;
};

struct UsbBusDevice {
  UsbAddress where;
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
};

// An opened device. Nothing is claimed and the configuration is left alone: control
// transfers on endpoint 0 need neither.
class ControlChannel {
 public:
  virtual ~ControlChannel() = default;

  // One control transfer. Host to device (bit 7 of `request_type` clear) sends `length` bytes
  // of `data`; device to host fills at most `length` bytes. Returns the bytes moved, or a
  // negative UsbResult.
  virtual int ControlTransfer(std::uint8_t request_type, std::uint8_t request, std::uint16_t value,
                              std::uint16_t index, std::uint8_t* data, std::uint16_t length,
                              unsigned timeout_ms) = 0;
};

class ControlBus {
 public:
  virtual ~ControlBus() = default;

  // Every device attached now. Returns a UsbResult.
  virtual int Devices(std::vector<UsbBusDevice>& out) = 0;

  // Opens the device at `where`. Returns a UsbResult: kUsbErrorAccess without permission,
  // kUsbErrorNoDevice when nothing is there any more.
  virtual int Open(const UsbAddress& where, std::unique_ptr<ControlChannel>& out) = 0;

  // Returns when devices may have come or gone (hot-plug), or after `timeout_ms` at most.
  virtual void WaitForChange(unsigned timeout_ms) = 0;

  // Milliseconds on the bus's own clock (wall time for real hardware).
  virtual std::uint64_t NowMs() = 0;
};

// The machine's USB buses through libusb, with hot-plug events where libusb offers them (else
// WaitForChange simply sleeps). Fails with libusb's reason when USB cannot be used.
Result<std::unique_ptr<ControlBus>> MakeLibUsbControlBus();

}  // namespace qz
