// Instruction lengths and timing of the controller's 8051 core, one row per opcode.
//
// The core is the four-clock kind: one machine cycle is 4 clocks (24 MHz: 6 million cycles per
// second), where the classic 8051 takes 12. The clocks per instruction are the published
// figures of the DS80C320, the same core design; docs/firmware.md names the sources.
// MOVX rows give the unstretched 2 cycles: the core adds the stretch that CKCON selects.
#pragma once

#include <array>
#include <cstdint>

namespace qz::sim::ezusb {

struct InstructionTiming {
  const char* mnemonic;
  std::uint8_t bytes;   // opcode and operands
  std::uint8_t clocks;  // oscillator clocks without MOVX stretch
};

inline constexpr unsigned kClocksPerCycle = 4;
inline constexpr double kClockHz = 24e6;
inline constexpr double kCyclesPerSecond = kClockHz / kClocksPerCycle;

extern const std::array<InstructionTiming, 256> kInstructionTable;

}  // namespace qz::sim::ezusb
