// The few USB calls the writer needs, behind a small interface so that the request mapping is
// tested against a fake bus. The libusb implementation is in libusb_bus.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qz {

// Results of the bus calls; the values are libusb's (0 success, negative errors).
enum UsbResult : int {
  kUsbSuccess = 0,
  kUsbErrorIo = -1,
  kUsbErrorInvalidParam = -2,
  kUsbErrorAccess = -3,
  kUsbErrorNoDevice = -4,
  kUsbErrorNotFound = -5,
  kUsbErrorBusy = -6,
  kUsbErrorTimeout = -7,
  kUsbErrorOverflow = -8,
  kUsbErrorPipe = -9,
  kUsbErrorInterrupted = -10,
  kUsbErrorNoMem = -11,
  kUsbErrorNotSupported = -12,
  kUsbErrorOther = -99,
};

// A short English description of a UsbResult.
const char* UsbResultText(int result);

// Where a device sits: its bus and the port numbers from the root hub down, with its ids.
struct UsbDeviceId {
  std::uint8_t bus = 0;
  std::vector<std::uint8_t> ports;
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
};

// "BUS-P1.P2...", as the kernel names the device in sysfs (e.g. "1-2.4").
std::string UsbLocation(const UsbDeviceId& id);

// An opened device with interface 0 claimed; destroying it releases the interface and closes
// the device.
class UsbChannel {
 public:
  virtual ~UsbChannel() = default;

  // One synchronous bulk transfer; the endpoint's direction bit says which way. `transferred`
  // receives the bytes moved, also when the transfer fails part way.
  virtual int BulkTransfer(std::uint8_t endpoint, std::uint8_t* data, int length, int& transferred,
                           unsigned timeoutMs) = 0;

  // Clears a halted (stalled) endpoint.
  virtual int ClearHalt(std::uint8_t endpoint) = 0;
};

class UsbBus {
 public:
  virtual ~UsbBus() = default;

  // Every device attached now, in no particular order.
  virtual int Devices(std::vector<UsbDeviceId>& out) = 0;

  // Opens the device at `id`'s place (when its ids still match), selects configuration 1 if it
  // is unconfigured and claims interface 0.
  virtual int Open(const UsbDeviceId& id, std::unique_ptr<UsbChannel>& out) = 0;
};

}  // namespace qz
