// The flash cartridge at bus level: what a writer sees on its 24-bit word address bus and on
// the 16-bit save RAM window. Three clients drive it: the virtual writer, the EZ-USB emulator
// (word by word through its I/O ports) and tests.
//
// Flash: two chips side by side, chip A on the low byte lane, chip B on the high byte lane;
// a bus word carries one command byte per chip (0x7070 reaches both). Each chip is a command
// state machine (read array, identifier, status, clear status, block erase, buffered write,
// lock, unlock all). A buffered write is: 0xE8 to the block, the count (units of 16 bits per
// chip, less one: 0x0F0F for 32 bus words), the bus words at their addresses, 0xD0. Each chip
// takes one byte per bus word, so a unit is two bus words. Programming only clears bits; an
// erase sets the 256 KB block (128 KB per chip) to 0xFF. Blocks come up locked at power-on.
//
// Control registers answer after the unlock sequence (see qz_protocol.h): one register write,
// then the closing write. Flash commands reach the chips only while the flash access register
// holds QZ_FLASH_ACCESS_ON. The second model answers QZ_MODEL2_REG_SHIFT words lower.
//
// Save RAM: 256 KB in sixteen 16 KB units. Save window address a shows unit
// (bank + a / 16 KB) mod 16 at offset a mod 16 KB: the bank register picks the unit at the
// window's start and the next units follow, so a game's run of units is one contiguous area.
//
// No cartridge inserted: reads float high (0xFFFF, 0xFF) and writes are lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "qz/sim/memory.h"
#include "qz_protocol.h"

namespace qz::sim {

enum class CartridgeModel : std::uint8_t { kFirst = 1, kSecond = 2 };

// Device code of each capacity (both chips together), and back; nullopt when unknown.
std::optional<std::uint8_t> DeviceCodeForCapacity(std::uint32_t capacityBytes);
std::optional<std::uint32_t> CapacityForDeviceCode(std::uint8_t deviceCode);

// Work the flash chips did, for the modelled time. Both chips work in parallel, so an erase
// or a buffered write that reaches both counts once.
struct FlashWork {
  std::uint64_t blockErases = 0;
  std::uint64_t bufferPrograms = 0;
};

class Cartridge {
 public:
  static constexpr std::uint32_t kBusWords = 0x1000000;        // 24-bit word address bus
  static constexpr std::uint32_t kBlockWords = QZ_ERASE_BLOCK_SIZE / 2;  // one erase block
  static constexpr std::uint32_t kBufferWords = 32;            // one buffered write, both chips
  static constexpr std::uint32_t kCorruptUnitSize = 0x20000;   // 128 KB units of the image

  // capacityBytes must be 16, 32 or 64 MB (one with a device code; see DeviceCodeForCapacity).
  // A cartridge on heap memory: flash erased, save RAM in its factory state.
  Cartridge(std::uint32_t capacityBytes, CartridgeModel model);
  // A cartridge on given storage (flash: capacityBytes, save RAM: QZ_SRAM_SIZE), kept as is.
  Cartridge(std::uint32_t capacityBytes, CartridgeModel model, std::unique_ptr<Memory> flash,
            std::unique_ptr<Memory> sram);

  std::uint32_t capacity() const { return capacity_; }
  CartridgeModel model() const { return model_; }

  // --- Bus ---------------------------------------------------------------------------------
  // Addresses beyond the flash mirror it (upper address lines are not connected).
  std::uint16_t ReadRom(std::uint32_t wordAddress);
  void WriteRom(std::uint32_t wordAddress, std::uint16_t value);
  std::uint8_t ReadSram(std::uint16_t address);
  void WriteSram(std::uint16_t address, std::uint8_t value);

  // --- Bulk paths: the same end state as the bus sequences they stand for -----------------
  // `words` ReadRom calls from `wordAddress` on; out gets 2 x words bytes, low byte first.
  void ReadRomWords(std::uint32_t wordAddress, std::uint8_t* out, std::size_t words);
  // One buffered write of 32 words (64 bytes, low byte first) at `wordAddress`:
  // 0xE8E8, 0x0F0F, the 32 words at wordAddress.., 0xD0D0.
  void ProgramBuffer(std::uint32_t wordAddress, const std::uint8_t* bytes);
  // ReadSram / WriteSram of n bytes from `address` on (the 16-bit window address wraps).
  void ReadSramBytes(std::uint16_t address, std::uint8_t* out, std::size_t n);
  void WriteSramBytes(std::uint16_t address, const std::uint8_t* bytes, std::size_t n);

  // --- Slot --------------------------------------------------------------------------------
  bool inserted() const { return inserted_; }
  // Power-on: registers to their defaults (read only, bank 0, base 0), chips in read array
  // with clear status, every block locked.
  void Insert();
  // Power-off. With a dead battery the save RAM returns to its factory state.
  void Remove();

  // --- Faults ------------------------------------------------------------------------------
  bool batteryDead() const { return batteryDead_; }
  void SetBatteryDead(bool dead) { batteryDead_ = dead; }
  // 128 KB units of the image that do not hold what is programmed: each programmed byte
  // loses bit (byte address mod 8).
  const std::set<std::uint32_t>& corruptUnits() const { return corruptUnits_; }
  void SetCorruptUnits(std::set<std::uint32_t> units) { corruptUnits_ = std::move(units); }
  // Chips stuck busy: their status register never shows the ready bit (a cartridge with a
  // failing chip or a bad contact), whatever they do meanwhile.
  bool flashNeverReady() const { return flashNeverReady_; }
  void SetFlashNeverReady(bool never) { flashNeverReady_ = never; }

  // --- Registers and facts -----------------------------------------------------------------
  std::uint8_t flashAccess() const { return flashAccess_; }
  std::uint8_t sramBank() const { return sramBank_; }
  std::uint16_t romBase() const { return romBase_; }  // 32 KB block the GBA sees at 0x08000000
  std::uint32_t registerBase() const;                  // word address of the first unlock write
  FlashWork work() const { return work_; }

  // Raw content, not through the bus (tests, persistence).
  std::span<const std::uint8_t> flashImage() const;
  std::span<const std::uint8_t> sramImage() const;

  // Save RAM content of a new cartridge (and of one whose battery died): 0xFF, the second
  // model beginning with its signature BF D4.
  static void FillFactorySram(CartridgeModel model, std::span<std::uint8_t> sram);

 private:
  enum class ChipMode : std::uint8_t {
    kReadArray, kReadStatus, kReadId, kEraseSetup, kLockSetup, kBufferCount, kBufferData,
    kBufferConfirm
  };
  struct Chip {
    ChipMode mode = ChipMode::kReadArray;
    std::uint8_t status = QZ_FLASH_STATUS_READY;
    std::uint32_t setupAddress = 0;  // block of the 0xE8 that opened a buffered write
    std::uint8_t expected = 0;       // bytes the buffer still waits for
    std::uint8_t filled = 0;
    std::uint32_t addresses[kBufferWords] = {};
    std::uint8_t bytes[kBufferWords] = {};
  };
  enum class ChipEffect : std::uint8_t { kNone, kErased, kProgrammed };

  std::uint32_t Mirror(std::uint32_t wordAddress) const { return wordAddress % words_; }
  bool TakeRegisterWrite(std::uint32_t wordAddress, std::uint16_t value);
  std::uint8_t ReadLane(int lane, std::uint32_t word);
  ChipEffect WriteLane(int lane, std::uint32_t word, std::uint8_t value);
  ChipEffect ConfirmBuffer(int lane, Chip& chip);
  bool Locked(int lane, std::uint32_t word) const { return locks_[lane][word / kBlockWords]; }
  void Program(int lane, std::uint32_t word, std::uint8_t value);
  void Touch(std::uint32_t word);
  bool ChipsIdle() const;
  std::uint8_t* SramAt(std::uint16_t address);

  std::uint32_t capacity_;
  std::uint32_t words_;
  CartridgeModel model_;
  std::unique_ptr<Memory> flash_;
  std::unique_ptr<Memory> sram_;

  bool inserted_ = true;
  bool batteryDead_ = false;
  std::set<std::uint32_t> corruptUnits_;
  bool flashNeverReady_ = false;

  Chip chips_[2];
  std::vector<bool> locks_[2];  // per chip, per block
  std::uint8_t unlockStage_ = 0;  // 0-3 unlock writes seen, 4 unlocked, 5 waiting to close
  std::uint8_t flashAccess_ = QZ_FLASH_ACCESS_OFF;
  std::uint8_t sramBank_ = 0;
  std::uint16_t romBase_ = 0;
  std::uint32_t touchedBlock_ = UINT32_MAX;  // erase block whose pages are mapped in
  FlashWork work_;
};

}  // namespace qz::sim
