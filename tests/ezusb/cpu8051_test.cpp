// The 8051 core against a table of instruction cases: each row loads a few bytes of code and
// some state, runs a number of instructions and checks the state that results.
#include "qz/sim/ezusb/cpu8051.h"

#include <gtest/gtest.h>

#include "qz/sim/ezusb/instruction_table.h"

#include <string>
#include <utility>
#include <vector>

namespace qz::sim::ezusb {
namespace {

// Locations in one integer space: internal RAM 0x00-0xFF (indirect view), SFRs at 0x100 +
// address, external data at 0x10000 + address, and the program counter.
constexpr int Sfr(int address) { return 0x100 + address; }
constexpr int X(int address) { return 0x10000 + address; }
constexpr int A = Sfr(0xE0), B = Sfr(0xF0), PSW = Sfr(0xD0), SP = Sfr(0x81), DPL = Sfr(0x82),
              DPH = Sfr(0x83), PC = 0x20000;
constexpr int CY = 0x80, AC = 0x40, OV = 0x04, RS0 = 0x08, RS1 = 0x10;

struct Case {
  std::string name;
  std::vector<std::uint8_t> code;
  std::vector<std::pair<int, int>> given;
  std::vector<std::pair<int, int>> expect;
  int steps = 1;
};

void Put(Cpu8051& cpu, int location, int value) {
  const auto v = static_cast<std::uint8_t>(value);
  if (location == PC) {
    cpu.set_pc(static_cast<std::uint16_t>(value));
  } else if (location >= X(0)) {
    cpu.Memory()[location - X(0)] = v;
  } else if (location >= Sfr(0x80)) {
    cpu.WriteSfr(static_cast<std::uint8_t>(location - 0x100), v);
  } else {
    cpu.Iram(static_cast<std::uint8_t>(location)) = v;
  }
}

int Get(Cpu8051& cpu, int location) {
  if (location == PC) return cpu.pc();
  if (location >= X(0)) return cpu.Memory()[location - X(0)];
  if (location >= Sfr(0x80)) return cpu.ReadSfr(static_cast<std::uint8_t>(location - 0x100));
  return cpu.Iram(static_cast<std::uint8_t>(location));
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class CpuCaseTest : public testing::TestWithParam<Case> {};

TEST_P(CpuCaseTest, LeavesExpectedState) {
  const Case& c = GetParam();
  Cpu8051 cpu;
  std::copy(c.code.begin(), c.code.end(), cpu.Memory().begin());
  for (auto [location, value] : c.given) Put(cpu, location, value);
  ASSERT_EQ(cpu.Run(static_cast<std::uint64_t>(c.steps)), static_cast<std::uint64_t>(c.steps));
  for (auto [location, value] : c.expect) {
    EXPECT_EQ(Get(cpu, location), value) << "location 0x" << std::hex << location;
  }
}

// PSW values below include the parity bit (bit 0), which follows the accumulator.
const Case kCases[] = {
    // Arithmetic and flags.
    {"AddSetsCarryAndAuxCarry", {0x24, 0x88}, {{A, 0x88}}, {{A, 0x10}, {PSW, CY | AC | OV | 1}}},
    {"AddSignedOverflow", {0x24, 0x01}, {{A, 0x7F}}, {{A, 0x80}, {PSW, AC | OV | 1}}},
    {"AddNoFlags", {0x24, 0x01}, {{A, 0x10}}, {{A, 0x11}, {PSW, 0}}},
    {"AddcUsesCarry", {0x34, 0x00}, {{A, 0xFF}, {PSW, CY}}, {{A, 0x00}, {PSW, CY | AC}}},
    {"SubbBorrows", {0x94, 0x01}, {{A, 0x00}}, {{A, 0xFF}, {PSW, CY | AC}}},
    {"SubbWithCarryOverflow", {0x94, 0x00}, {{A, 0x80}, {PSW, CY}}, {{A, 0x7F}, {PSW, AC | OV | 1}}},
    {"DaAdjustsLowDigit", {0xD4}, {{A, 0x0C}}, {{A, 0x12}, {PSW, 0}}},
    {"DaAdjustsBothDigits", {0xD4}, {{A, 0x9A}}, {{A, 0x00}, {PSW, CY}}},
    {"DaAfterAuxCarry", {0x24, 0x09, 0xD4}, {{A, 0x09}}, {{A, 0x18}, {PSW, AC}}, 2},
    {"DaAfterBcdCarry", {0x24, 0x99, 0xD4}, {{A, 0x99}}, {{A, 0x98}, {PSW, CY | AC | OV | 1}}, 2},
    {"DaKeepsCarry", {0xD4}, {{A, 0x23}, {PSW, CY}}, {{A, 0x83}, {PSW, CY | 1}}},
    {"MulSetsOverflow", {0xA4}, {{A, 0x50}, {B, 0xA0}, {PSW, CY}}, {{A, 0x00}, {B, 0x32}, {PSW, OV}}},
    {"MulSmall", {0xA4}, {{A, 0x05}, {B, 0x03}}, {{A, 0x0F}, {B, 0x00}, {PSW, 0}}},
    {"Div", {0x84}, {{A, 0xFB}, {B, 0x12}, {PSW, CY}}, {{A, 0x0D}, {B, 0x11}, {PSW, 1}}},
    {"DivByZeroSetsOverflow", {0x84}, {{A, 0x07}, {B, 0x00}}, {{PSW, OV | 1}}},
    {"IncAWraps", {0x04}, {{A, 0xFF}, {PSW, CY}}, {{A, 0x00}, {PSW, CY}}},
    {"DecDirectWraps", {0x15, 0x30}, {{0x30, 0x00}}, {{0x30, 0xFF}}},
    {"IncDptrCarriesIntoHigh", {0xA3}, {{DPL, 0xFF}, {DPH, 0x12}}, {{DPL, 0x00}, {DPH, 0x13}}},
    {"ParityFollowsAccumulator", {0x74, 0x07}, {}, {{PSW, 1}}},
    // Logic, rotates and exchanges.
    {"AnlDirectImmediate", {0x53, 0x30, 0x0F}, {{0x30, 0x5A}}, {{0x30, 0x0A}}},
    {"OrlDirectA", {0x42, 0x30}, {{0x30, 0x50}, {A, 0x05}}, {{0x30, 0x55}}},
    {"XrlAIndirect", {0x66}, {{A, 0xFF}, {0x00, 0x40}, {0x40, 0x0F}}, {{A, 0xF0}}},
    {"CplA", {0xF4}, {{A, 0x0F}}, {{A, 0xF0}}},
    {"RlA", {0x23}, {{A, 0x81}}, {{A, 0x03}, {PSW, 0}}},
    {"RlcAThroughCarry", {0x33}, {{A, 0x80}}, {{A, 0x00}, {PSW, CY}}},
    {"RrA", {0x03}, {{A, 0x01}}, {{A, 0x80}}},
    {"RrcAThroughCarry", {0x13}, {{A, 0x01}, {PSW, CY}}, {{A, 0x80}, {PSW, CY | 1}}},
    {"SwapA", {0xC4}, {{A, 0x1E}}, {{A, 0xE1}}},
    {"XchADirect", {0xC5, 0x30}, {{A, 0x11}, {0x30, 0x22}}, {{A, 0x22}, {0x30, 0x11}}},
    {"XchdSwapsLowDigits", {0xD7}, {{A, 0x12}, {0x01, 0x50}, {0x50, 0x34}}, {{A, 0x14}, {0x50, 0x32}}},
    // Addressing modes: register, direct, indirect (upper RAM is not the SFRs), immediate.
    {"MovRegisterImmediate", {0x7D, 0x42}, {}, {{0x05, 0x42}}},
    {"MovDirectDirect", {0x85, 0x30, 0x31}, {{0x30, 0x99}}, {{0x31, 0x99}}},
    {"MovIndirectReachesUpperRam", {0x76, 0x5A}, {{0x00, 0x90}}, {{0x90, 0x5A}, {Sfr(0x90), 0xFF}}},
    {"MovDirectReachesSfr", {0x75, 0xF0, 0x5A}, {}, {{B, 0x5A}, {0x70, 0x00}}},
    {"MovDirectFromIndirect", {0x87, 0x30}, {{0x01, 0x80}, {0x80, 0x77}}, {{0x30, 0x77}}},
    {"MovIndirectFromDirect", {0xA7, 0x30}, {{0x01, 0x40}, {0x30, 0x66}}, {{0x40, 0x66}}},
    {"MovDptrImmediate", {0x90, 0x7F, 0x92}, {}, {{DPH, 0x7F}, {DPL, 0x92}}},
    {"MovxThroughDptr", {0xF0, 0xA3, 0xE0}, {{A, 0x12}, {DPH, 0x12}, {DPL, 0x34}, {X(0x1235), 0x56}},
     {{X(0x1234), 0x12}, {A, 0x56}}, 3},
    {"MovxRiUsesMpage", {0xF2}, {{A, 0xAB}, {Sfr(0x92), 0x7E}, {0x00, 0x10}}, {{X(0x7E10), 0xAB}}},
    {"SecondDptrSelectedByDps", {0x90, 0x12, 0x34}, {{Sfr(0x86), 0x01}},
     {{Sfr(0x84), 0x34}, {Sfr(0x85), 0x12}, {DPL, 0x00}}},
    {"MovcFromDptr", {0x93}, {{A, 0x02}, {DPH, 0x01}, {DPL, 0x00}, {X(0x0102), 0xC3}}, {{A, 0xC3}}},
    {"MovcFromPc", {0x83, 0x00, 0x00, 0x77}, {{A, 0x02}}, {{A, 0x77}}},
    // Register banks.
    {"BankSwitchMovesRegisters", {0xD2, 0xD3, 0x78, 0x11}, {}, {{0x08, 0x11}, {0x00, 0x00}}, 2},
    {"BankThreeThroughPsw", {0x75, 0xD0, 0x18, 0xE9}, {{0x19, 0x3C}}, {{A, 0x3C}}, 2},
    {"PopPswSwitchesBank", {0xD0, 0xD0, 0x79, 0x01}, {{SP, 0x30}, {0x30, RS1}},
     {{0x11, 0x01}, {SP, 0x2F}}, 2},
    // Bits.
    {"SetbAndClrBitInRam", {0xD2, 0x00, 0xC2, 0x07}, {{0x20, 0x80}}, {{0x20, 0x01}}, 2},
    {"CplBitInSfr", {0xB2, 0xF1}, {{B, 0x00}}, {{B, 0x02}}},
    {"MovCarryFromBit", {0xA2, 0x0F}, {{0x21, 0x80}}, {{PSW, CY}}},
    {"MovBitFromCarry", {0x92, 0x10}, {{PSW, CY}}, {{0x22, 0x01}}},
    {"AnlCarryWithInvertedBit", {0xB0, 0x00}, {{PSW, CY}, {0x20, 0x00}}, {{PSW, CY}}},
    {"OrlCarryWithBit", {0x72, 0x00}, {{0x20, 0x01}}, {{PSW, CY}}},
    {"AnlCarryWithBit", {0x82, 0x00}, {{PSW, CY}, {0x20, 0x00}}, {{PSW, 0}}},
    {"OrlCarryWithInvertedBit", {0xA0, 0x00}, {{0x20, 0x01}}, {{PSW, 0}}},
    {"JbcJumpsAndClears", {0x10, 0x00, 0x05}, {{0x20, 0x01}}, {{0x20, 0x00}, {PC, 0x08}}},
    {"JbJumps", {0x20, 0xE7, 0x10}, {{A, 0x80}}, {{PC, 0x13}}},
    {"JnbFallsThrough", {0x30, 0xE7, 0x10}, {{A, 0x80}}, {{PC, 0x03}}},
    // Jumps, calls and the stack.
    {"SjmpBackwards", {0x00, 0x00, 0x80, 0xFC}, {{PC, 0x02}}, {{PC, 0x00}}},
    {"AjmpWithinPage", {0xE1, 0x23}, {}, {{PC, 0x0723}}},
    {"LjmpAnywhere", {0x02, 0x12, 0x34}, {}, {{PC, 0x1234}}},
    {"JmpIndirectDptr", {0x73}, {{A, 0x10}, {DPH, 0x02}, {DPL, 0x00}}, {{PC, 0x0210}}},
    {"JzTaken", {0x60, 0x10}, {{A, 0x00}}, {{PC, 0x12}}},
    {"JnzNotTaken", {0x70, 0x10}, {{A, 0x00}}, {{PC, 0x02}}},
    {"JcTaken", {0x40, 0x10}, {{PSW, CY}}, {{PC, 0x12}}},
    {"JncNotTaken", {0x50, 0x10}, {{PSW, CY}}, {{PC, 0x02}}},
    {"CjneSetsCarryWhenLess", {0xB4, 0x20, 0x05}, {{A, 0x10}}, {{PC, 0x08}, {PSW, CY | 1}}},
    {"CjneEqualFallsThrough", {0xBA, 0x20, 0x05}, {{0x02, 0x20}, {PSW, CY}}, {{PC, 0x03}, {PSW, 0}}},
    {"CjneIndirect", {0xB6, 0x20, 0x05}, {{0x00, 0x30}, {0x30, 0x21}}, {{PC, 0x08}, {PSW, 0}}},
    {"CjneDirect", {0xB5, 0x30, 0x05}, {{A, 0x01}, {0x30, 0x02}}, {{PC, 0x08}, {PSW, CY | 1}}},
    {"DjnzRegisterLoops", {0xD8, 0xFE}, {{0x00, 0x03}}, {{0x00, 0x00}, {PC, 0x02}}, 3},
    {"DjnzDirect", {0xD5, 0x30, 0x10}, {{0x30, 0x02}}, {{0x30, 0x01}, {PC, 0x13}}},
    {"LcallPushesReturn", {0x12, 0x01, 0x00}, {}, {{PC, 0x0100}, {SP, 0x09}, {0x08, 0x03}, {0x09, 0x00}}},
    {"AcallPushesReturn", {0x11, 0x40}, {}, {{PC, 0x0040}, {SP, 0x09}, {0x08, 0x02}}},
    {"RetPops", {0x22}, {{SP, 0x09}, {0x08, 0x34}, {0x09, 0x12}}, {{PC, 0x1234}, {SP, 0x07}}},
    {"PushPop", {0xC0, 0xE0, 0xD0, 0xF0}, {{A, 0x5A}}, {{B, 0x5A}, {SP, 0x07}, {0x08, 0x5A}}, 2},
};

INSTANTIATE_TEST_SUITE_P(Instructions, CpuCaseTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(CpuCycles, FollowTheFourClockTable) {
  Cpu8051 cpu;
  const std::uint8_t code[] = {0x00, 0x02, 0x00, 0x04, 0xA4, 0xA3};  // NOP, LJMP 4, MUL, INC DPTR
  std::copy(std::begin(code), std::end(code), cpu.Memory().begin());
  cpu.Run(4);
  EXPECT_EQ(cpu.cycles(), 1u + 4u + 5u + 3u);
}

TEST(CpuCycles, MovxTakesTheStretchOfCkcon) {
  Cpu8051 cpu;
  const std::uint8_t code[] = {0xE0, 0xF2, 0xE0, 0xF2};  // MOVX A,@DPTR; MOVX @R0,A; twice
  std::copy(std::begin(code), std::end(code), cpu.Memory().begin());
  cpu.Run(2);
  EXPECT_EQ(cpu.cycles(), 3u + 3u) << "one stretch cycle after reset";
  cpu.WriteSfr(kSfrCkcon, 0x00);
  cpu.Run(2);
  EXPECT_EQ(cpu.cycles(), 6u + 2u + 2u);
}

// The table's length of each opcode is what the interpreter consumes: every opcode that does
// not jump away (relative branches jump by 0 here) leaves the PC at its length.
TEST(CpuCycles, TableLengthsMatchTheInterpreter) {
  for (unsigned op = 0; op < 256; ++op) {
    const bool jumps = (op & 0x0F) == 0x01 || op == 0x02 || op == 0x12 || op == 0x22 ||
                       op == 0x32 || op == 0x73;
    if (jumps) continue;
    Cpu8051 cpu;
    cpu.Memory()[0] = static_cast<std::uint8_t>(op);
    cpu.WriteSfr(kSfrCkcon, 0x00);
    cpu.Run(1);
    EXPECT_EQ(cpu.pc(), kInstructionTable[op].bytes) << kInstructionTable[op].mnemonic;
    EXPECT_EQ(cpu.cycles(), kInstructionTable[op].clocks / kClocksPerCycle)
        << kInstructionTable[op].mnemonic;
  }
}

// Interrupts: timer 0 overflow and the USB request, priorities and RETI.
class CpuInterruptTest : public testing::Test {
 protected:
  void Load(std::uint16_t address, std::vector<std::uint8_t> code) {
    std::copy(code.begin(), code.end(), cpu.Memory().begin() + address);
  }
  Cpu8051 cpu;
};

TEST_F(CpuInterruptTest, TimerZeroOverflowVectorsAndClearsItsFlag) {
  Load(0x0000, {0x80, 0xFE});  // SJMP $
  Load(0x000B, {0x05, 0x30, 0x32});  // INC 0x30; RETI
  cpu.WriteSfr(kSfrTmod, 0x01);
  cpu.WriteSfr(kSfrTh0, 0xFF);
  cpu.WriteSfr(kSfrTl0, 0xF0);
  cpu.WriteSfr(kSfrIe, 0x82);
  cpu.WriteSfr(kSfrTcon, 0x10);
  cpu.Run(20);
  EXPECT_EQ(cpu.Iram(0x30), 1);
  EXPECT_EQ(cpu.ReadSfr(kSfrTcon) & 0x20, 0) << "TF0 is cleared when the handler starts";
  EXPECT_EQ(cpu.pc(), 0x0000);
  EXPECT_EQ(cpu.ReadSfr(kSfrSp), 0x07);
}

TEST_F(CpuInterruptTest, UsbRequestNeedsEnablesAndStaysUntilCleared) {
  Load(0x0000, {0x80, 0xFE});
  Load(0x0043, {0x05, 0x30, 0x53, 0x91, 0xEF, 0x32});  // INC 0x30; ANL EXIF,#~0x10; RETI
  cpu.RaiseUsbInterrupt();
  cpu.Run(5);
  EXPECT_EQ(cpu.Iram(0x30), 0) << "EA and EUSB are off";
  cpu.WriteSfr(kSfrEie, 0x01);
  cpu.WriteSfr(kSfrIe, 0x80);
  cpu.Run(10);
  EXPECT_EQ(cpu.Iram(0x30), 1);
  EXPECT_EQ(cpu.ReadSfr(kSfrExif) & 0x10, 0);
}

TEST_F(CpuInterruptTest, HighPriorityInterruptsLowButNotTheReverse) {
  Load(0x0000, {0x80, 0xFE});
  Load(0x000B, {0x80, 0xFE});  // the timer handler never returns
  Load(0x0043, {0x05, 0x30, 0x53, 0x91, 0xEF, 0x32});
  cpu.WriteSfr(kSfrIe, 0x82);
  cpu.WriteSfr(kSfrEie, 0x01);
  cpu.WriteSfr(kSfrTcon, 0x20);  // TF0 pending, low priority
  cpu.Run(3);
  ASSERT_EQ(cpu.pc(), 0x000B);
  cpu.RaiseUsbInterrupt();  // low priority too: must wait
  cpu.Run(5);
  EXPECT_EQ(cpu.Iram(0x30), 0);
  cpu.WriteSfr(kSfrEip, 0x01);  // now high priority: preempts the timer handler
  cpu.Run(5);
  EXPECT_EQ(cpu.Iram(0x30), 1);
  EXPECT_EQ(cpu.pc(), 0x000B);
}

}  // namespace
}  // namespace qz::sim::ezusb
