// The board's wiring between the I/O ports and the cartridge, driven pin by pin as the
// firmware drives it.
#include "qz/sim/ezusb/cartridge_port.h"

#include <gtest/gtest.h>

#include "qz/sim/cartridge.h"
#include "qz_protocol.h"

namespace qz::sim::ezusb {
namespace {

constexpr int kA = 0, kB = 1, kC = 2;
constexpr std::uint8_t kIdle = CartridgePort::kWr | CartridgePort::kRd | CartridgePort::kCs |
                               CartridgePort::kCs2;

class PortTest : public testing::Test {
 protected:
  PortTest() {
    port.WriteEnable(kC, 0xFF);
    port.WriteOut(kC, kIdle);
  }
  void Latch(std::uint32_t address) {
    port.WriteEnable(kA, 0xFF);
    port.WriteEnable(kB, 0xFF);
    port.WriteOut(kA, static_cast<std::uint8_t>(address >> 16));
    Pulse(CartridgePort::kAhe, true);
    port.WriteOut(kA, static_cast<std::uint8_t>(address));
    port.WriteOut(kB, static_cast<std::uint8_t>(address >> 8));
    Pulse(CartridgePort::kAle, true);
  }
  // Strobe `lines` low (or high for the latch lines) and back.
  void Pulse(std::uint8_t lines, bool high) {
    port.WriteOut(kC, static_cast<std::uint8_t>(high ? kIdle | lines : kIdle & ~lines));
    port.WriteOut(kC, kIdle);
  }
  void WriteWord(std::uint16_t word, std::uint8_t select) {
    port.WriteOut(kA, static_cast<std::uint8_t>(word));
    port.WriteOut(kB, static_cast<std::uint8_t>(word >> 8));
    Pulse(select | CartridgePort::kWr, false);
  }
  std::uint16_t ReadWord(std::uint8_t select) {
    port.WriteEnable(kA, 0);
    port.WriteEnable(kB, 0);
    port.WriteOut(kC, static_cast<std::uint8_t>(kIdle & ~(select | CartridgePort::kRd)));
    const std::uint16_t word = static_cast<std::uint16_t>(port.ReadPins(kB) << 8 | port.ReadPins(kA));
    port.WriteOut(kC, kIdle);
    return word;
  }

  Cartridge cartridge{0x1000000, CartridgeModel::kFirst};
  CartridgePort port{&cartridge};
};

TEST_F(PortTest, LatchesTheWholeWordAddress) {
  Latch(0xABCDEF);
  EXPECT_EQ(port.address(), 0xABCDEFu);
  Latch(0x000102);
  EXPECT_EQ(port.address(), 0x000102u);
}

TEST_F(PortTest, EveryStrobeWithASelectCountsTheLatchUp) {
  Latch(0x40);
  EXPECT_EQ(ReadWord(CartridgePort::kCs), 0xFFFF);
  EXPECT_EQ(port.address(), 0x41u);
  WriteWord(0x1234, CartridgePort::kCs);
  EXPECT_EQ(port.address(), 0x42u);
  WriteWord(0x12, CartridgePort::kCs2);
  ReadWord(CartridgePort::kCs2);
  EXPECT_EQ(port.address(), 0x44u);
  Pulse(CartridgePort::kWr, false);
  EXPECT_EQ(port.address(), 0x44u) << "a strobe that selects nothing leaves the latch alone";
  Latch(0xFFFFFF);
  WriteWord(0x1234, CartridgePort::kCs);
  EXPECT_EQ(port.address(), 0u) << "the counter spans all 24 bits";
}

TEST_F(PortTest, FlashWritesNeedTheSelect) {
  // Open flash access with the unlock sequence, then ask the chips for their identifier.
  const std::pair<std::uint32_t, std::uint16_t> writes[] = {
      {QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_1}, {QZ_UNLOCK_ADDR_B, QZ_UNLOCK_WORD_2},
      {QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_3}, {QZ_UNLOCK_ADDR_B, QZ_UNLOCK_WORD_4},
      {QZ_REG_FLASH_ACCESS, QZ_FLASH_ACCESS_ON}, {QZ_REG_CLOSE, 0}};
  for (auto [address, word] : writes) {
    Latch(address);
    WriteWord(word, CartridgePort::kCs);
  }
  ASSERT_EQ(cartridge.flashAccess(), QZ_FLASH_ACCESS_ON);
  Latch(0);
  WriteWord(QZ_FLASH_READ_ID * 0x0101, 0);  // no select: the chips never see it
  EXPECT_EQ(ReadWord(CartridgePort::kCs), 0xFFFF);
  Latch(0);
  WriteWord(QZ_FLASH_READ_ID * 0x0101, CartridgePort::kCs);
  Latch(0);
  EXPECT_EQ(ReadWord(CartridgePort::kCs), 0x8989);
  EXPECT_EQ(ReadWord(CartridgePort::kCs), 0x1717);
}

TEST_F(PortTest, SaveRamTakesBytesOnPortA) {
  Latch(0x0123);
  WriteWord(0x5AA5, CartridgePort::kCs2);
  EXPECT_EQ(cartridge.sramImage()[0x0123], 0xA5);
  Latch(0x0123);
  EXPECT_EQ(ReadWord(CartridgePort::kCs2), 0xFFA5) << "port B floats high";
}

TEST_F(PortTest, DrivenPinsWinOverTheCartridge) {
  Latch(0);
  port.WriteEnable(kA, 0x0F);
  port.WriteOut(kA, 0x05);
  port.WriteOut(kC, static_cast<std::uint8_t>(kIdle & ~(CartridgePort::kCs | CartridgePort::kRd)));
  EXPECT_EQ(port.ReadPins(kA), 0xF5);
  port.WriteOut(kC, static_cast<std::uint8_t>(kIdle | CartridgePort::kLamp));
  EXPECT_TRUE(port.lamp());
}

}  // namespace
}  // namespace qz::sim::ezusb
