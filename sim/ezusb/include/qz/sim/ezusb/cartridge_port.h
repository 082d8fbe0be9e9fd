// The writer board's wiring between the controller's three I/O ports and the cartridge
// (documented in docs/firmware.md):
//   port A  AD0-AD7     address low byte, data low byte, save RAM data
//   port B  AD8-AD15    address middle byte, data high byte
//   port C  PC0 ALE (rising edge latches A/B as address bits 0-15), PC1 AHE (rising edge
//           latches A as bits 16-23), PC2 /WR (the selected memory takes the data on the rising
//           edge), PC3 /RD (the selected memory drives A/B while low), PC4 /CS (flash and
//           registers), PC5 /CS2 (save RAM), PC6 session lamp, PC7 not connected.
// The address latch is a counter: it counts up at the end of every strobe that selected a
// memory, read or write, so sequential accesses need one latch only.
// The selects are sampled while a strobe is low, so a strobe may fall and rise together with
// its select.
//
// With a clock, the port also keeps the flash chips' busy time: a buffered write keeps them
// busy for 218 us, a block erase for 1 s (the figures of ModelledTime), and the next access
// with /CS waits until they are done.
#pragma once

#include <cstdint>

#include "qz/sim/ezusb/chip_clock.h"

namespace qz::sim {
class Cartridge;
}

namespace qz::sim::ezusb {

class CartridgePort {
 public:
  // `clock` may be null: then the chips are never busy.
  explicit CartridgePort(Cartridge* cartridge, ChipClock* clock = nullptr)
      : cartridge_(cartridge), clock_(clock) {}

  // Port index 0-2 for A-C. Writes to OUTx and OEx move the lines; reads give the pins.
  void WriteOut(int port, std::uint8_t value);
  void WriteEnable(int port, std::uint8_t value);
  std::uint8_t ReadOut(int port) const { return out_[port]; }
  std::uint8_t ReadEnable(int port) const { return enable_[port]; }
  std::uint8_t ReadPins(int port) const;
  void Reset();

  std::uint32_t address() const { return address_; }  // the board's address latch
  bool lamp() const { return (Lines() & kLamp) != 0; }

  static constexpr std::uint8_t kAle = 0x01, kAhe = 0x02, kWr = 0x04, kRd = 0x08, kCs = 0x10,
                                kCs2 = 0x20, kLamp = 0x40;

 private:
  // The level on each port C line: driven where enabled, pulled up elsewhere.
  std::uint8_t Lines() const { return static_cast<std::uint8_t>(out_[2] | ~enable_[2]); }
  std::uint8_t Driven(int port) const {
    return static_cast<std::uint8_t>((out_[port] & enable_[port]) | ~enable_[port]);
  }
  void LinesChanged(std::uint8_t before, std::uint8_t after);
  void WaitWhileBusy();
  void WriteFlash(std::uint16_t word);

  Cartridge* cartridge_;
  ChipClock* clock_;
  std::uint64_t busy_until_ = 0;  // chip time at which the flash chips are ready again
  std::uint8_t out_[3] = {};
  std::uint8_t enable_[3] = {};
  std::uint32_t address_ = 0;
  bool driving_ = false;  // the cartridge drives A/B (a read strobe is low)
  std::uint16_t read_value_ = 0xFFFF;
};

}  // namespace qz::sim::ezusb
