#include "qz/gba/emulator.h"

// mGBA wants its build flags before any of its headers.
#include <mgba/flags.h>

#include <mgba-util/vfs.h>
#include <mgba/core/core.h>
#include <mgba/gba/core.h>
#include <mgba/internal/arm/arm.h>
#include <mgba/internal/gba/gba.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <unordered_map>

#include "font.h"
#include "qz_protocol.h"

namespace qz::gba {

namespace {

constexpr std::uint32_t kRomWindow = 0x02000000;  // 32 MB at 0x08000000
constexpr std::size_t kBlock = 0x8000;
constexpr std::size_t kSaveWindow = 0x10000;      // 64 KB at 0x0E000000

bool InCartWindow(std::uint32_t address) { return address >= 0x08000000 && address < 0x0E000000; }
bool InSaveWindow(std::uint32_t address) { return address >= 0x0E000000 && address < 0x10000000; }

// mGBA reports every odd register write and BIOS call; the tests read the screen instead.
void DropLog(mLogger*, int, mLogLevel, const char*, va_list) {}
mLogger quietLogger = {DropLog, nullptr};

}  // namespace

struct Emulator::Core {
  mCore* core = nullptr;
  GBA* gba = nullptr;
  ARMMemory original{};     // mGBA's own bus functions, called for everything not ours
  std::uint32_t* romAsLoaded = nullptr;
  std::size_t romSizeAsLoaded = 0;
  std::uint32_t romMaskAsLoaded = 0;
  std::vector<std::uint8_t> erased = std::vector<std::uint8_t>(kBlock, 0xFF);
};

// The bus functions mGBA calls for every load and store of the ARM core; they find their
// emulator by the CPU.
struct Hooks {
  static std::unordered_map<ARMCore*, Emulator*>& Registry() {
    static std::unordered_map<ARMCore*, Emulator*> registry;
    return registry;
  }
  static Emulator& Of(ARMCore* cpu) { return *Registry().at(cpu); }

  static std::uint32_t Load8(ARMCore* cpu, std::uint32_t address, int* cycles) {
    Emulator& e = Of(cpu);
    if (InSaveWindow(address)) return e.SaveByte(address);
    return e.core_->original.load8(cpu, address, cycles);
  }
  // Save RAM has an 8-bit bus: wider reads see the byte repeated.
  static std::uint32_t Load16(ARMCore* cpu, std::uint32_t address, int* cycles) {
    Emulator& e = Of(cpu);
    if (InSaveWindow(address)) return e.SaveByte(address) * 0x0101u;
    return e.core_->original.load16(cpu, address, cycles);
  }
  static std::uint32_t Load32(ARMCore* cpu, std::uint32_t address, int* cycles) {
    Emulator& e = Of(cpu);
    if (InSaveWindow(address)) return e.SaveByte(address) * 0x01010101u;
    return e.core_->original.load32(cpu, address, cycles);
  }
  static void Store8(ARMCore* cpu, std::uint32_t address, std::int8_t value, int* cycles) {
    Emulator& e = Of(cpu);
    if (InSaveWindow(address)) {
      e.SaveByte(address) = static_cast<std::uint8_t>(value);
      return;
    }
    e.core_->original.store8(cpu, address, value, cycles);
  }
  static void Store16(ARMCore* cpu, std::uint32_t address, std::int16_t value, int* cycles) {
    Emulator& e = Of(cpu);
    if (InCartWindow(address)) {
      e.CartStore(address, static_cast<std::uint16_t>(value));
      return;
    }
    if (InSaveWindow(address)) {
      e.SaveByte(address) = static_cast<std::uint8_t>(value);
      return;
    }
    e.core_->original.store16(cpu, address, value, cycles);
  }
  static void Store32(ARMCore* cpu, std::uint32_t address, std::int32_t value, int* cycles) {
    Emulator& e = Of(cpu);
    if (InCartWindow(address)) {  // the 16-bit bus takes a word as two halves
      e.CartStore(address & ~3u, static_cast<std::uint16_t>(value));
      e.CartStore((address & ~3u) + 2, static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) >> 16));
      return;
    }
    if (InSaveWindow(address)) {
      e.SaveByte(address) = static_cast<std::uint8_t>(value);
      return;
    }
    e.core_->original.store32(cpu, address, value, cycles);
  }
};

Emulator::Emulator(std::vector<std::uint8_t> flash, std::vector<std::uint8_t> saveRam, CartModel model)
    : core_(std::make_unique<Core>()),
      flash_(std::move(flash)),
      saveRam_(std::move(saveRam)),
      registerBase_(static_cast<std::uint32_t>(model == CartModel::kSecond
                                                   ? QZ_UNLOCK_ADDR_A - QZ_MODEL2_REG_SHIFT
                                                   : QZ_UNLOCK_ADDR_A)),
      frame_(static_cast<std::size_t>(kWidth) * kHeight) {
  saveRam_.resize(kSaveRamSize, 0xFF);
  // Short images read as erased flash up to the end of the GBA's window, as on a cartridge.
  if (flash_.size() < kRomWindow) flash_.resize(kRomWindow, 0xFF);
}

Result<std::unique_ptr<Emulator>> Emulator::Boot(std::vector<std::uint8_t> flash,
                                                 std::vector<std::uint8_t> saveRam, CartModel model) {
  std::unique_ptr<Emulator> emulator(new Emulator(std::move(flash), std::move(saveRam), model));
  Core& c = *emulator->core_;
  mLogSetDefaultLogger(&quietLogger);
  c.core = GBACoreCreate();
  if (!c.core || !c.core->init(c.core)) return Status::Fail("the GBA emulator core did not start");
  mCoreInitConfig(c.core, nullptr);
  c.core->setVideoBuffer(c.core, emulator->frame_.data(), kWidth);
  std::size_t visible = std::min<std::size_t>(emulator->flash_.size(), kRomWindow);
  VFile* rom = VFileFromConstMemory(emulator->flash_.data(), visible);
  if (!rom || !c.core->loadROM(c.core, rom)) {
    c.core->deinit(c.core);
    c.core = nullptr;
    return Status::Fail("the GBA emulator did not accept the cartridge image");
  }
  c.gba = static_cast<GBA*>(c.core->board);
  c.core->reset(c.core);
  c.romAsLoaded = c.gba->memory.rom;
  c.romSizeAsLoaded = c.gba->memory.romSize;
  c.romMaskAsLoaded = c.gba->memory.romMask;
  emulator->InstallHooks();
  emulator->MapRom();
  return emulator;
}

Emulator::~Emulator() {
  if (!core_->core) return;
  Hooks::Registry().erase(core_->gba->cpu);
  // Give mGBA back the mapping it made, so that it releases what it owns.
  core_->gba->memory.rom = core_->romAsLoaded;
  core_->gba->memory.romSize = core_->romSizeAsLoaded;
  core_->gba->memory.romMask = core_->romMaskAsLoaded;
  ARMMemory& bus = core_->gba->cpu->memory;
  bus.load8 = core_->original.load8;
  bus.load16 = core_->original.load16;
  bus.load32 = core_->original.load32;
  bus.store8 = core_->original.store8;
  bus.store16 = core_->original.store16;
  bus.store32 = core_->original.store32;
  core_->core->deinit(core_->core);
}

void Emulator::InstallHooks() {
  ARMCore* cpu = core_->gba->cpu;
  if (Hooks::Registry().count(cpu) == 0) core_->original = cpu->memory;
  Hooks::Registry()[cpu] = this;
  cpu->memory.load8 = Hooks::Load8;
  cpu->memory.load16 = Hooks::Load16;
  cpu->memory.load32 = Hooks::Load32;
  cpu->memory.store8 = Hooks::Store8;
  cpu->memory.store16 = Hooks::Store16;
  cpu->memory.store32 = Hooks::Store32;
}

// Points mGBA's cartridge window at the flash from the ROM base register's block on.
void Emulator::MapRom() {
  GBAMemory& memory = core_->gba->memory;
  std::size_t offset = static_cast<std::size_t>(romBase_) * kBlock;
  if (offset < flash_.size()) {
    memory.rom = reinterpret_cast<std::uint32_t*>(flash_.data() + offset);
    memory.romSize = std::min<std::size_t>(flash_.size() - offset, kRomWindow);
  } else {
    memory.rom = reinterpret_cast<std::uint32_t*>(core_->erased.data());
    memory.romSize = core_->erased.size();
  }
  std::uint32_t mask = 1;
  while (mask < memory.romSize) mask <<= 1;
  memory.romMask = mask - 1;
}

void Emulator::CartStore(std::uint32_t address, std::uint16_t value) {
  std::uint32_t word = ((address - 0x08000000) & (kRomWindow - 1)) / 2;
  busWrites_.push_back({word, value});
  if (unlocked_) {
    std::uint32_t reg = word - registerBase_;
    if (reg == QZ_REG_CLOSE - QZ_UNLOCK_ADDR_A) {
      unlocked_ = false;
    } else if (reg == QZ_REG_FLASH_ACCESS - QZ_UNLOCK_ADDR_A) {
      flashAccess_ = value;
    } else if (reg == QZ_REG_SRAM_BANK - QZ_UNLOCK_ADDR_A) {
      saveBank_ = value;
    } else if (reg == QZ_REG_ROM_BASE - QZ_UNLOCK_ADDR_A) {
      romBase_ = value;
      MapRom();
    }
    return;
  }
  static constexpr std::array<std::pair<std::uint32_t, std::uint16_t>, 4> kUnlock = {{
      {QZ_UNLOCK_ADDR_A - QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_1},
      {QZ_UNLOCK_ADDR_B - QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_2},
      {QZ_UNLOCK_ADDR_A - QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_3},
      {QZ_UNLOCK_ADDR_B - QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_4},
  }};
  auto matches = [&](int step) {
    return word - registerBase_ == kUnlock[static_cast<std::size_t>(step)].first &&
           value == kUnlock[static_cast<std::size_t>(step)].second;
  };
  if (matches(unlockStep_)) {
    ++unlockStep_;
  } else {
    unlockStep_ = matches(0) ? 1 : 0;
  }
  if (unlockStep_ == static_cast<int>(kUnlock.size())) {
    unlocked_ = true;
    unlockStep_ = 0;
  }
}

std::uint8_t& Emulator::SaveByte(std::uint32_t address) {
  std::size_t offset = static_cast<std::size_t>(saveBank_) * QZ_SRAM_BANK_SIZE + (address & (kSaveWindow - 1));
  return saveRam_[offset % kSaveRamSize];
}

void Emulator::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) core_->core->runFrame(core_->core);
}

void Emulator::Press(std::uint32_t keys, int frames) {
  core_->core->setKeys(core_->core, keys);
  RunFrames(frames);
  core_->core->setKeys(core_->core, 0);
  RunFrames(frames);
}

bool Emulator::RunUntilText(std::string_view text, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    RunFrames(1);
    if (ScreenShows(text)) return true;
  }
  return false;
}

std::vector<std::string> Emulator::ScreenText() const {
  std::vector<std::string> lines(kRows, std::string(kColumns, ' '));
  for (int row = 0; row < kRows; ++row) {
    for (int col = 0; col < kColumns; ++col) {
      auto pixel = [&](int x, int y) {
        return frame_[static_cast<std::size_t>(row * 8 + y) * kWidth + static_cast<std::size_t>(col * 8 + x)];
      };
      std::uint32_t background = pixel(7, 0);  // the font never uses a cell's right column
      std::array<std::uint8_t, 8> bits{};
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          if (pixel(x, y) != background) bits[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
        }
      }
      char found = '?';
      for (int g = 0; g < QZ_FONT_GLYPHS; ++g) {
        if (std::equal(bits.begin(), bits.end(), qz_font[g])) {
          found = static_cast<char>(QZ_FONT_FIRST + g);
          break;
        }
      }
      lines[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = found;
    }
  }
  return lines;
}

bool Emulator::ScreenShows(std::string_view text) const {
  for (const std::string& line : ScreenText()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

Status Emulator::WritePng(const std::string& path, int scale) const {
  scale = std::max(scale, 1);
  const int width = kWidth * scale;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(frame_.size() * 3 * static_cast<std::size_t>(scale * scale));
  for (int y = 0; y < kHeight * scale; ++y) {
    for (int x = 0; x < width; ++x) {
      // mGBA's 32-bit colour: red in the low byte
      std::uint32_t pixel = frame_[static_cast<std::size_t>(y / scale) * kWidth + static_cast<std::size_t>(x / scale)];
      rgb.push_back(static_cast<std::uint8_t>(pixel));
      rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
      rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(kHeight * scale);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
    return Status::Fail("cannot write the screenshot " + path + ": " + image.message);
  }
  return Status::Ok();
}

void Emulator::PowerCycle() {
  unlocked_ = false;
  unlockStep_ = 0;
  romBase_ = 0;
  saveBank_ = 0;
  flashAccess_ = 0;
  MapRom();
  core_->core->reset(core_->core);
  InstallHooks();
  MapRom();
}

}  // namespace qz::gba
