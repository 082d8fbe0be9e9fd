#include "qz/sim/ezusb/cartridge_port.h"

#include "qz/sim/activity.h"
#include "qz/sim/cartridge.h"

namespace qz::sim::ezusb {
namespace {

constexpr auto kBufferProgramCycles =
    static_cast<std::uint64_t>(ModelledTime::kBufferProgramSeconds * kCyclesPerSecond + 0.5);
constexpr auto kBlockEraseCycles =
    static_cast<std::uint64_t>(ModelledTime::kBlockEraseSeconds * kCyclesPerSecond + 0.5);

}  // namespace

void CartridgePort::Reset() {
  for (int i = 0; i < 3; ++i) {
    out_[i] = 0;
    enable_[i] = 0;
  }
  driving_ = false;
  read_value_ = 0xFFFF;
  busy_until_ = 0;
}

void CartridgePort::WaitWhileBusy() {
  if (clock_) clock_->WaitForFlash(busy_until_);
}

void CartridgePort::WriteFlash(std::uint16_t word) {
  WaitWhileBusy();
  const FlashWork before = cartridge_->work();
  cartridge_->WriteRom(address_, word);
  const FlashWork after = cartridge_->work();
  if (!clock_) return;
  if (after.blockErases != before.blockErases) {
    busy_until_ = clock_->now() + kBlockEraseCycles;
  } else if (after.bufferPrograms != before.bufferPrograms) {
    busy_until_ = clock_->now() + kBufferProgramCycles;
  }
}

void CartridgePort::WriteOut(int port, std::uint8_t value) {
  const std::uint8_t before = Lines();
  out_[port] = value;
  if (port == 2) LinesChanged(before, Lines());
}

void CartridgePort::WriteEnable(int port, std::uint8_t value) {
  const std::uint8_t before = Lines();
  enable_[port] = value;
  if (port == 2) LinesChanged(before, Lines());
}

std::uint8_t CartridgePort::ReadPins(int port) const {
  if (port == 2) return Lines();
  std::uint8_t bus = driving_ ? static_cast<std::uint8_t>(read_value_ >> (8 * port)) : 0xFF;
  // Where the controller drives a line, its output wins; elsewhere the cartridge or the
  // pull-ups set the level.
  return static_cast<std::uint8_t>((out_[port] & enable_[port]) | (bus & ~enable_[port]));
}

void CartridgePort::LinesChanged(std::uint8_t before, std::uint8_t after) {
  const auto rose = static_cast<std::uint8_t>(~before & after);
  const auto fell = static_cast<std::uint8_t>(before & ~after);
  if (rose & kAle) {
    address_ = (address_ & 0xFF0000) | static_cast<std::uint32_t>(Driven(1) << 8 | Driven(0));
  }
  if (rose & kAhe) {
    address_ = (address_ & 0x00FFFF) | static_cast<std::uint32_t>(Driven(0)) << 16;
  }
  if (!cartridge_) {
    driving_ = false;
    return;
  }
  if (rose & kWr) {
    if (!(before & kCs)) {
      WriteFlash(static_cast<std::uint16_t>(Driven(1) << 8 | Driven(0)));
      address_ = (address_ + 1) & 0xFFFFFF;
    } else if (!(before & kCs2)) {
      cartridge_->WriteSram(static_cast<std::uint16_t>(address_), Driven(0));
      address_ = (address_ + 1) & 0xFFFFFF;
    }
  }
  if (fell & kRd) {
    if (!(after & kCs)) {
      WaitWhileBusy();  // busy chips answer with their status only
      read_value_ = cartridge_->ReadRom(address_);
      driving_ = true;
    } else if (!(after & kCs2)) {
      read_value_ = static_cast<std::uint16_t>(0xFF00 | cartridge_->ReadSram(static_cast<std::uint16_t>(address_)));
      driving_ = true;
    }
  }
  if (rose & kRd) {
    if (driving_) address_ = (address_ + 1) & 0xFFFFFF;
    driving_ = false;
  }
}

}  // namespace qz::sim::ezusb
