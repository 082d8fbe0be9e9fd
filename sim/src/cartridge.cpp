#include "qz/sim/cartridge.h"

#include <algorithm>
#include <cstring>

namespace qz::sim {
namespace {

constexpr std::uint8_t kSequenceError = QZ_FLASH_STATUS_ERASE_ERROR | QZ_FLASH_STATUS_PROGRAM_ERROR;
constexpr std::uint32_t kBusMask = Cartridge::kBusWords - 1;

// The unlock sequence, as offsets from the first unlock address and values.
struct UnlockWrite {
  std::uint32_t offset;
  std::uint16_t value;
};
constexpr UnlockWrite kUnlock[4] = {
    {0, QZ_UNLOCK_WORD_1},
    {QZ_UNLOCK_ADDR_B - QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_2},
    {0, QZ_UNLOCK_WORD_3},
    {QZ_UNLOCK_ADDR_B - QZ_UNLOCK_ADDR_A, QZ_UNLOCK_WORD_4},
};
constexpr std::uint32_t kCloseOffset = QZ_REG_CLOSE - QZ_UNLOCK_ADDR_A;
constexpr std::uint32_t kAccessOffset = QZ_REG_FLASH_ACCESS - QZ_UNLOCK_ADDR_A;
constexpr std::uint32_t kBankOffset = QZ_REG_SRAM_BANK - QZ_UNLOCK_ADDR_A;
constexpr std::uint32_t kRomBaseOffset = QZ_REG_ROM_BASE - QZ_UNLOCK_ADDR_A;

}  // namespace

std::optional<std::uint8_t> DeviceCodeForCapacity(std::uint32_t capacityBytes) {
  switch (capacityBytes) {
    case 0x1000000: return QZ_FLASH_DEVICE_16MB;
    case 0x2000000: return QZ_FLASH_DEVICE_32MB;
    case 0x4000000: return QZ_FLASH_DEVICE_64MB;
    default: return std::nullopt;
  }
}

std::optional<std::uint32_t> CapacityForDeviceCode(std::uint8_t deviceCode) {
  switch (deviceCode) {
    case QZ_FLASH_DEVICE_16MB: return 0x1000000;
    case QZ_FLASH_DEVICE_32MB: return 0x2000000;
    case QZ_FLASH_DEVICE_64MB: return 0x4000000;
    default: return std::nullopt;
  }
}

void Cartridge::FillFactorySram(CartridgeModel model, std::span<std::uint8_t> sram) {
  std::fill(sram.begin(), sram.end(), 0xFF);
  if (model == CartridgeModel::kSecond && sram.size() >= 2) {
    sram[0] = QZ_MODEL2_SIGNATURE_0;
    sram[1] = QZ_MODEL2_SIGNATURE_1;
  }
}

Cartridge::Cartridge(std::uint32_t capacityBytes, CartridgeModel model)
    : Cartridge(capacityBytes, model, MakeHeapMemory(capacityBytes, 0xFF),
                MakeHeapMemory(QZ_SRAM_SIZE, 0xFF)) {
  FillFactorySram(model, {sram_->data(), sram_->size()});
}

Cartridge::Cartridge(std::uint32_t capacityBytes, CartridgeModel model,
                     std::unique_ptr<Memory> flash, std::unique_ptr<Memory> sram)
    : capacity_(capacityBytes),
      words_(capacityBytes / 2),
      model_(model),
      flash_(std::move(flash)),
      sram_(std::move(sram)) {
  Insert();
}

std::uint32_t Cartridge::registerBase() const {
  return model_ == CartridgeModel::kSecond ? QZ_UNLOCK_ADDR_A - QZ_MODEL2_REG_SHIFT
                                           : QZ_UNLOCK_ADDR_A;
}

std::span<const std::uint8_t> Cartridge::flashImage() const {
  return {flash_->data(), flash_->size()};
}

std::span<const std::uint8_t> Cartridge::sramImage() const {
  return {sram_->data(), sram_->size()};
}

void Cartridge::Insert() {
  inserted_ = true;
  chips_[0] = Chip{};
  chips_[1] = Chip{};
  for (auto& locks : locks_) locks.assign(words_ / kBlockWords, true);
  unlockStage_ = 0;
  flashAccess_ = QZ_FLASH_ACCESS_OFF;
  sramBank_ = 0;
  romBase_ = 0;
}

void Cartridge::Remove() {
  inserted_ = false;
  if (batteryDead_) FillFactorySram(model_, {sram_->data(), sram_->size()});
}

// --- Flash --------------------------------------------------------------------------------

void Cartridge::Touch(std::uint32_t word) {
  const std::uint32_t block = word / kBlockWords;
  if (block == touchedBlock_) return;
  if (touchedBlock_ != UINT32_MAX) {
    flash_->Release(std::size_t{touchedBlock_} * QZ_ERASE_BLOCK_SIZE, QZ_ERASE_BLOCK_SIZE);
  }
  touchedBlock_ = block;
}

bool Cartridge::ChipsIdle() const {
  for (const Chip& chip : chips_) {
    if (chip.mode != ChipMode::kReadArray && chip.mode != ChipMode::kReadStatus &&
        chip.mode != ChipMode::kReadId) {
      return false;
    }
  }
  return true;
}

std::uint8_t Cartridge::ReadLane(int lane, std::uint32_t word) {
  const Chip& chip = chips_[lane];
  switch (chip.mode) {
    case ChipMode::kReadArray:
      Touch(word);
      return flash_->data()[2 * std::size_t{word} + lane];
    case ChipMode::kReadId:
      // Identifier space of each block: maker, device, then the block's lock bit.
      switch (word % kBlockWords) {
        case 0: return QZ_FLASH_MAKER_CODE;
        case 1: return DeviceCodeForCapacity(capacity_).value_or(0);
        case 2: return Locked(lane, word) ? 1 : 0;
        default: return 0;
      }
    default:
      return flashNeverReady_ ? static_cast<std::uint8_t>(chip.status & ~QZ_FLASH_STATUS_READY)
                              : chip.status;
  }
}

std::uint16_t Cartridge::ReadRom(std::uint32_t wordAddress) {
  if (!inserted_) return 0xFFFF;
  const std::uint32_t word = Mirror(wordAddress & kBusMask);
  return static_cast<std::uint16_t>(ReadLane(0, word) | ReadLane(1, word) << 8);
}

void Cartridge::WriteRom(std::uint32_t wordAddress, std::uint16_t value) {
  if (!inserted_) return;
  wordAddress &= kBusMask;
  if (TakeRegisterWrite(wordAddress, value)) return;
  if (flashAccess_ != QZ_FLASH_ACCESS_ON) return;
  const std::uint32_t word = Mirror(wordAddress);
  const ChipEffect low = WriteLane(0, word, static_cast<std::uint8_t>(value));
  const ChipEffect high = WriteLane(1, word, static_cast<std::uint8_t>(value >> 8));
  if (low == ChipEffect::kErased || high == ChipEffect::kErased) {
    Touch(word);
    std::uint8_t* block = flash_->data() + std::size_t{word / kBlockWords} * QZ_ERASE_BLOCK_SIZE;
    if (low == high) {
      std::memset(block, 0xFF, QZ_ERASE_BLOCK_SIZE);
    } else {
      const int lane = low == ChipEffect::kErased ? 0 : 1;
      for (std::uint32_t i = 0; i < kBlockWords; ++i) block[2 * i + lane] = 0xFF;
    }
    ++work_.blockErases;
  }
  if (low == ChipEffect::kProgrammed || high == ChipEffect::kProgrammed) ++work_.bufferPrograms;
}

// The register logic watches every bus write; it swallows only the register write and the
// closing write, so the unlock writes also reach the chips (which ignore them as commands).
bool Cartridge::TakeRegisterWrite(std::uint32_t wordAddress, std::uint16_t value) {
  const std::uint32_t base = registerBase();
  const bool opensSequence = wordAddress == base + kUnlock[0].offset && value == kUnlock[0].value;
  if (unlockStage_ < 4) {
    const UnlockWrite& next = kUnlock[unlockStage_];
    if (wordAddress == base + next.offset && value == next.value) {
      ++unlockStage_;
    } else {
      unlockStage_ = opensSequence ? 1 : 0;
    }
    return false;
  }
  if (unlockStage_ == 4) {
    const std::uint32_t offset = wordAddress - base;
    if (offset == kAccessOffset) {
      flashAccess_ = static_cast<std::uint8_t>(value);
    } else if (offset == kBankOffset) {
      sramBank_ = static_cast<std::uint8_t>(value);
    } else if (offset == kRomBaseOffset) {
      romBase_ = value;
    } else {
      unlockStage_ = opensSequence ? 1 : 0;
      return false;
    }
    unlockStage_ = 5;
    return true;
  }
  if (wordAddress == base + kCloseOffset && value == 0) {
    unlockStage_ = 0;
    return true;
  }
  unlockStage_ = opensSequence ? 1 : 0;
  return false;
}

void Cartridge::Program(int lane, std::uint32_t word, std::uint8_t value) {
  Touch(word);
  const std::size_t index = 2 * std::size_t{word} + lane;
  if (!corruptUnits_.empty() && corruptUnits_.count(static_cast<std::uint32_t>(index / kCorruptUnitSize))) {
    value &= static_cast<std::uint8_t>(~(1u << (index & 7)));
  }
  flash_->data()[index] &= value;
}

Cartridge::ChipEffect Cartridge::ConfirmBuffer(int lane, Chip& chip) {
  const std::uint32_t block = chip.setupAddress / kBlockWords;
  for (std::uint8_t i = 0; i < chip.filled; ++i) {
    if (chip.addresses[i] / kBlockWords != block) {
      chip.status |= kSequenceError;
      return ChipEffect::kNone;
    }
  }
  if (Locked(lane, chip.setupAddress)) {
    chip.status |= QZ_FLASH_STATUS_PROGRAM_ERROR | QZ_FLASH_STATUS_LOCKED;
    return ChipEffect::kNone;
  }
  for (std::uint8_t i = 0; i < chip.filled; ++i) Program(lane, chip.addresses[i], chip.bytes[i]);
  return ChipEffect::kProgrammed;
}

Cartridge::ChipEffect Cartridge::WriteLane(int lane, std::uint32_t word, std::uint8_t value) {
  Chip& chip = chips_[lane];
  switch (chip.mode) {
    case ChipMode::kEraseSetup: {
      chip.mode = ChipMode::kReadStatus;
      if (value != QZ_FLASH_CONFIRM) {
        chip.status |= kSequenceError;
        return ChipEffect::kNone;
      }
      if (Locked(lane, word)) {
        chip.status |= QZ_FLASH_STATUS_ERASE_ERROR | QZ_FLASH_STATUS_LOCKED;
        return ChipEffect::kNone;
      }
      return ChipEffect::kErased;  // the caller erases, both lanes at once when it can
    }
    case ChipMode::kLockSetup:
      chip.mode = ChipMode::kReadStatus;
      if (value == QZ_FLASH_SET_LOCK) {
        locks_[lane][word / kBlockWords] = true;
      } else if (value == QZ_FLASH_CONFIRM) {
        std::fill(locks_[lane].begin(), locks_[lane].end(), false);
      } else {
        chip.status |= kSequenceError;
      }
      return ChipEffect::kNone;
    case ChipMode::kBufferCount:
      if (value > QZ_FLASH_BUFFER_COUNT) {
        chip.mode = ChipMode::kReadStatus;
        chip.status |= kSequenceError;
        return ChipEffect::kNone;
      }
      chip.expected = static_cast<std::uint8_t>((value + 1) * 2);
      chip.filled = 0;
      chip.mode = ChipMode::kBufferData;
      return ChipEffect::kNone;
    case ChipMode::kBufferData:
      chip.addresses[chip.filled] = word;
      chip.bytes[chip.filled] = value;
      if (++chip.filled == chip.expected) chip.mode = ChipMode::kBufferConfirm;
      return ChipEffect::kNone;
    case ChipMode::kBufferConfirm:
      chip.mode = ChipMode::kReadStatus;
      if (value != QZ_FLASH_CONFIRM) {
        chip.status |= kSequenceError;
        return ChipEffect::kNone;
      }
      return ConfirmBuffer(lane, chip);
    case ChipMode::kReadArray:
    case ChipMode::kReadStatus:
    case ChipMode::kReadId:
      break;
  }
  switch (value) {
    case QZ_FLASH_READ_ARRAY: chip.mode = ChipMode::kReadArray; break;
    case QZ_FLASH_READ_ID: chip.mode = ChipMode::kReadId; break;
    case QZ_FLASH_READ_STATUS: chip.mode = ChipMode::kReadStatus; break;
    case QZ_FLASH_CLEAR_STATUS: chip.status = QZ_FLASH_STATUS_READY; break;
    case QZ_FLASH_BLOCK_ERASE: chip.mode = ChipMode::kEraseSetup; break;
    case QZ_FLASH_LOCK_SETUP: chip.mode = ChipMode::kLockSetup; break;
    case QZ_FLASH_WRITE_TO_BUFFER:
      chip.mode = ChipMode::kBufferCount;
      chip.setupAddress = word;
      break;
    default: break;  // not a command: ignored
  }
  return ChipEffect::kNone;
}

void Cartridge::ReadRomWords(std::uint32_t wordAddress, std::uint8_t* out, std::size_t words) {
  if (!inserted_) {
    std::memset(out, 0xFF, 2 * words);
    return;
  }
  const bool arrays = chips_[0].mode == ChipMode::kReadArray &&
                      chips_[1].mode == ChipMode::kReadArray;
  while (words > 0) {
    const std::uint32_t bus = wordAddress & kBusMask;
    const std::uint32_t word = Mirror(bus);
    std::size_t chunk = std::min<std::size_t>({words, kBusWords - bus, kBlockWords - word % kBlockWords});
    if (arrays) {
      Touch(word);
      std::memcpy(out, flash_->data() + 2 * std::size_t{word}, 2 * chunk);
    } else {
      for (std::size_t i = 0; i < chunk; ++i) {
        const std::uint16_t value = ReadRom(bus + static_cast<std::uint32_t>(i));
        out[2 * i] = static_cast<std::uint8_t>(value);
        out[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
      }
    }
    out += 2 * chunk;
    words -= chunk;
    wordAddress = bus + static_cast<std::uint32_t>(chunk);
  }
}

void Cartridge::ProgramBuffer(std::uint32_t wordAddress, const std::uint8_t* bytes) {
  const std::uint32_t bus = wordAddress & kBusMask;
  const std::uint32_t word = Mirror(bus);
  // The direct path covers the common case; anything unusual (register sequence open, a chip
  // mid-command, access closed, a buffer across a block or the bus end) replays the bus writes.
  const bool direct = inserted_ && flashAccess_ == QZ_FLASH_ACCESS_ON && unlockStage_ < 4 &&
                      ChipsIdle() && word % kBlockWords + kBufferWords <= kBlockWords &&
                      bus + kBufferWords <= kBusWords;
  if (!direct) {
    constexpr std::uint16_t kCount = QZ_FLASH_BUFFER_COUNT << 8 | QZ_FLASH_BUFFER_COUNT;
    WriteRom(bus, QZ_FLASH_WRITE_TO_BUFFER << 8 | QZ_FLASH_WRITE_TO_BUFFER);
    WriteRom(bus, kCount);
    for (std::uint32_t i = 0; i < kBufferWords; ++i) {
      WriteRom(bus + i, static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
    }
    WriteRom(bus, QZ_FLASH_CONFIRM << 8 | QZ_FLASH_CONFIRM);
    return;
  }
  // None of these writes matches an unlock step that could follow the confirm word.
  unlockStage_ = 0;
  bool open[2];
  for (int lane = 0; lane < 2; ++lane) {
    Chip& chip = chips_[lane];
    chip.mode = ChipMode::kReadStatus;
    open[lane] = !Locked(lane, word);
    if (!open[lane]) chip.status |= QZ_FLASH_STATUS_PROGRAM_ERROR | QZ_FLASH_STATUS_LOCKED;
  }
  if (!open[0] && !open[1]) return;
  ++work_.bufferPrograms;
  const std::size_t first = 2 * std::size_t{word};
  const auto corruptAt = [&](std::size_t index) {
    return corruptUnits_.count(static_cast<std::uint32_t>(index / kCorruptUnitSize)) != 0;
  };
  const bool corrupt = !corruptUnits_.empty() && (corruptAt(first) || corruptAt(first + 2 * kBufferWords - 1));
  if (open[0] && open[1] && !corrupt) {
    Touch(word);
    std::uint8_t* target = flash_->data() + first;
    for (std::uint32_t i = 0; i < 2 * kBufferWords; ++i) target[i] &= bytes[i];
    return;
  }
  for (int lane = 0; lane < 2; ++lane) {
    if (!open[lane]) continue;
    for (std::uint32_t i = 0; i < kBufferWords; ++i) Program(lane, word + i, bytes[2 * i + lane]);
  }
}

// --- Save RAM -----------------------------------------------------------------------------

std::uint8_t* Cartridge::SramAt(std::uint16_t address) {
  const std::uint32_t unit = (sramBank_ + (address / QZ_SRAM_BANK_SIZE)) % QZ_SRAM_BANKS;
  return sram_->data() + unit * QZ_SRAM_BANK_SIZE + address % QZ_SRAM_BANK_SIZE;
}

std::uint8_t Cartridge::ReadSram(std::uint16_t address) {
  return inserted_ ? *SramAt(address) : 0xFF;
}

void Cartridge::WriteSram(std::uint16_t address, std::uint8_t value) {
  if (inserted_) *SramAt(address) = value;
}

void Cartridge::ReadSramBytes(std::uint16_t address, std::uint8_t* out, std::size_t n) {
  while (n > 0) {
    const std::size_t chunk = std::min<std::size_t>(n, QZ_SRAM_BANK_SIZE - address % QZ_SRAM_BANK_SIZE);
    if (inserted_) {
      std::memcpy(out, SramAt(address), chunk);
    } else {
      std::memset(out, 0xFF, chunk);
    }
    out += chunk;
    n -= chunk;
    address = static_cast<std::uint16_t>(address + chunk);
  }
}

void Cartridge::WriteSramBytes(std::uint16_t address, const std::uint8_t* bytes, std::size_t n) {
  if (!inserted_) return;
  while (n > 0) {
    const std::size_t chunk = std::min<std::size_t>(n, QZ_SRAM_BANK_SIZE - address % QZ_SRAM_BANK_SIZE);
    std::memcpy(SramAt(address), bytes, chunk);
    bytes += chunk;
    n -= chunk;
    address = static_cast<std::uint16_t>(address + chunk);
  }
}

}  // namespace qz::sim
