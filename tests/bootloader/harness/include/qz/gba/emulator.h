// A headless GBA with a model of our flash cartridge, for tests that boot real images: the
// boot loader, the demo games, or a whole cartridge exported by the manager.
//
// The cartridge model: the flash shows at 0x08000000 from the block the ROM base register
// names; save RAM (256 KB) shows at 0x0E000000 from the 16 KB unit the save RAM bank register
// names; the control registers answer after the unlock sequence at the word addresses of the
// chosen cartridge model, as qz_protocol.h gives them. Every 16-bit store into the cartridge
// window is recorded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qz/platform/result.h"

namespace qz::gba {

// Key bits as the GBA's key register numbers them.
enum Key : std::uint32_t {
  kKeyA = 1u << 0,
  kKeyB = 1u << 1,
  kKeySelect = 1u << 2,
  kKeyStart = 1u << 3,
  kKeyRight = 1u << 4,
  kKeyLeft = 1u << 5,
  kKeyUp = 1u << 6,
  kKeyDown = 1u << 7,
  kKeyR = 1u << 8,
  kKeyL = 1u << 9,
};

// One 16-bit store on the cartridge bus, by word address of the writer's 24-bit bus.
struct BusWrite {
  std::uint32_t wordAddress;
  std::uint16_t value;
  bool operator==(const BusWrite&) const = default;
};

enum class CartModel { kFirst = 1, kSecond = 2 };

class Emulator {
 public:
  static constexpr int kWidth = 240;
  static constexpr int kHeight = 160;
  static constexpr int kColumns = kWidth / 8;
  static constexpr int kRows = kHeight / 8;
  static constexpr std::size_t kSaveRamSize = 0x40000;

  // Powers up a GBA with a cartridge holding `flash` (up to 64 MB; a shorter image is padded
  // with erased bytes to 32 MB) and `saveRam` (padded with 0xFF to 256 KB).
  static Result<std::unique_ptr<Emulator>> Boot(std::vector<std::uint8_t> flash,
                                                std::vector<std::uint8_t> saveRam, CartModel model);
  ~Emulator();
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  void RunFrames(int frames);
  // Holds `keys` down for `frames` frames, then releases them for as many.
  void Press(std::uint32_t keys, int frames = 2);
  // Runs frame by frame until `text` is on the screen; false when `maxFrames` pass without it.
  bool RunUntilText(std::string_view text, int maxFrames);

  // The screen as text: kRows lines of kColumns characters, read from the pixels cell by cell
  // with the font the boot loader and the demo games use ('?' for a cell that is no glyph).
  std::vector<std::string> ScreenText() const;
  bool ScreenShows(std::string_view text) const;
  // The last frame as a PNG file, each GBA pixel `scale` x `scale` pixels large.
  Status WritePng(const std::string& path, int scale = 1) const;

  // Switching the power off and on: the control registers return to 0 and the GBA restarts;
  // flash and save RAM keep their contents.
  void PowerCycle();

  const std::vector<BusWrite>& BusWrites() const { return busWrites_; }
  std::uint16_t RomBase() const { return romBase_; }
  std::uint16_t SaveRamBank() const { return saveBank_; }
  const std::vector<std::uint8_t>& SaveRam() const { return saveRam_; }

 private:
  struct Core;
  Emulator(std::vector<std::uint8_t> flash, std::vector<std::uint8_t> saveRam, CartModel model);

  void InstallHooks();
  void MapRom();
  void CartStore(std::uint32_t address, std::uint16_t value);
  std::uint8_t& SaveByte(std::uint32_t address);

  std::unique_ptr<Core> core_;
  std::vector<std::uint8_t> flash_;
  std::vector<std::uint8_t> saveRam_;
  std::uint32_t registerBase_;  // word address of the unlock register A
  std::vector<std::uint32_t> frame_;
  std::vector<BusWrite> busWrites_;
  int unlockStep_ = 0;
  bool unlocked_ = false;
  std::uint16_t romBase_ = 0;
  std::uint16_t saveBank_ = 0;
  std::uint16_t flashAccess_ = 0;

  friend struct Hooks;
};

}  // namespace qz::gba
