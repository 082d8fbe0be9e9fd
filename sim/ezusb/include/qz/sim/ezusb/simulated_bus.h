// A USB bus with emulated controllers on it, behind the same seam as libusb (ControlBus), so
// qzloader's logic brings an emulated bare controller up exactly as it does a real one.
//
// Each controller has an address while it is on the bus; it gets a new one each time it comes
// back (the firmware's re-enumeration). Devices() reads each device descriptor with
// GET_DESCRIPTOR from whatever answers endpoint 0: the controller's core under the bare
// identity, or our firmware once it has re-enumerated. Time is the emulator's: WaitForChange
// lets the 8051s run for that much modelled time, in 1 ms steps, and returns early when a
// controller leaves or joins the bus.
#pragma once

#include <memory>
#include <vector>

#include "qz/sim/ezusb/ezusb.h"
#include "qz/usb/control_bus.h"

namespace qz::sim::ezusb {

class SimulatedBus : public ControlBus {
 public:
  static constexpr std::uint8_t kBusNumber = 1;

  // Plugs `controller` in; returns the address it has while on the bus now.
  UsbAddress Plug(std::shared_ptr<EzUsb> controller);

  // Makes Open fail with `result` (e.g. kUsbErrorAccess), 0 for normal opens.
  void set_open_result(int result) { open_result_ = result; }

  int Devices(std::vector<UsbBusDevice>& out) override;
  int Open(const UsbAddress& where, std::unique_ptr<ControlChannel>& out) override;
  void WaitForChange(unsigned timeout_ms) override;
  std::uint64_t NowMs() override { return now_ms_; }

 private:
  struct Slot {
    std::shared_ptr<EzUsb> controller;
    std::uint8_t address = 0;  // 0 while off the bus
    unsigned disconnects = 0;
  };
  class Channel;

  // Gives a new address to each controller that has come (back) onto the bus; true when any
  // controller joined or left since the last look.
  bool Refresh();
  Slot* Find(const UsbAddress& where);

  std::vector<Slot> slots_;
  std::uint8_t next_address_ = 2;  // 1 is the root hub
  std::uint64_t now_ms_ = 0;
  int open_result_ = 0;
};

}  // namespace qz::sim::ezusb
