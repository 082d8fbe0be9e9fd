// Elapsed time on the emulated controller, in machine cycles (6 million per second): the
// cycles the 8051 ran (its work, and its idle polling while USB had nothing for it) plus the
// time it stood still while the flash chips were busy.
//
// A flash wait is skipped rather than run: the firmware's status poll would only spin, so the
// clock jumps to the end of the busy time and the poll sees the chips ready.
#pragma once

#include <cstdint>

#include "qz/sim/ezusb/cpu8051.h"
#include "qz/sim/ezusb/instruction_table.h"

namespace qz::sim::ezusb {

struct ChipTime {
  std::uint64_t workCycles = 0;   // the firmware's own cycles
  std::uint64_t usbCycles = 0;    // cycles run while waiting for the host's USB frames
  std::uint64_t flashCycles = 0;  // skipped while the flash chips programmed or erased

  std::uint64_t total() const { return workCycles + usbCycles + flashCycles; }
  double seconds() const { return static_cast<double>(total()) / kCyclesPerSecond; }
  ChipTime operator-(const ChipTime& earlier) const {
    return {workCycles - earlier.workCycles, usbCycles - earlier.usbCycles,
            flashCycles - earlier.flashCycles};
  }
};

class ChipClock {
 public:
  explicit ChipClock(const Cpu8051& cpu) : cpu_(cpu) {}

  std::uint64_t now() const { return cpu_.cycles() + flash_; }
  // The 8051 stands still until `until` (no effect when that has passed).
  void WaitForFlash(std::uint64_t until) {
    if (until > now()) flash_ += until - now();
  }
  // Cycles the caller ran the 8051 only to wait for the host.
  void CountUsbWait(std::uint64_t cycles) { usb_ += cycles; }

  ChipTime time() const { return {cpu_.cycles() - usb_, usb_, flash_}; }

 private:
  const Cpu8051& cpu_;
  std::uint64_t usb_ = 0;
  std::uint64_t flash_ = 0;
};

}  // namespace qz::sim::ezusb
