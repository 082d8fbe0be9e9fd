// A USB bus for tests: devices attached by the test, each opening with the result the test
// chose, and writers whose transfers are recorded and answered from a script.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qz/usb/usb_bus.h"

namespace qz::testing {

struct Transfer {
  std::uint8_t endpoint = 0;
  int length = 0;
  unsigned timeoutMs = 0;
  std::vector<std::uint8_t> sent;  // OUT transfers only
};

// What the fake device does on the next transfer: a result, and for IN transfers the bytes it
// answers with (fewer than asked is a short packet).
struct Reply {
  int result = kUsbSuccess;
  std::vector<std::uint8_t> data;
  int transferred = -1;  // -1: the whole length for OUT, data.size() for IN
};

struct FakeDevice {
  std::deque<Reply> replies;  // when empty, every transfer succeeds in full
  std::vector<Transfer> transfers;
  std::vector<std::uint8_t> cleared;
  bool open = false;
};

class FakeBus : public UsbBus {
 public:
  // Attaches a device whose Open answers `openResult` (kUsbSuccess: it opens).
  void Attach(UsbDeviceId id, int openResult = kUsbSuccess);
  // The device at "BUS-PORTS" (as UsbLocation names it).
  FakeDevice& Device(const std::string& location) { return devices_[location]; }

  int Devices(std::vector<UsbDeviceId>& out) override;
  int Open(const UsbDeviceId& id, std::unique_ptr<UsbChannel>& out) override;

  int listResult_ = kUsbSuccess;    // what Devices answers
  std::vector<std::string> opened_;  // the locations Open was asked for, in order

 private:
  std::vector<UsbDeviceId> ids_;
  std::map<std::string, int> openResults_;
  std::map<std::string, FakeDevice> devices_;
};

}  // namespace qz::testing
