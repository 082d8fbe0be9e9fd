#include "edit_flash.h"

#include <zlib.h>

#include <algorithm>
#include <array>

#include "edit_layout.h"
#include "qz/jobs/layout.h"
#include "qz/link/session_scope.h"
#include "qz/rom/rom_image.h"

namespace qz::edit {
namespace {

constexpr std::uint32_t kPacket = 64;
constexpr std::uint32_t kTries = 3;  // the first program and two more

bool Erased(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
}

// Programs the packets of `target` that are not erased and, when `skipEqual`, differ from
// `now`; runs of packets go in one transfer inside a 64 KB unit.
void ProgramPackets(DeviceSession& device, std::uint32_t block, std::span<const std::uint8_t> now,
                    std::span<const std::uint8_t> target, bool skipEqual) {
  const auto needed = [&](std::uint32_t at) {
    const auto packet = target.subspan(at, kPacket);
    return !Erased(packet) && !(skipEqual && std::equal(packet.begin(), packet.end(), now.begin() + at));
  };
  device.WaitReady();
  for (std::uint32_t at = 0; at < kEraseBlockSize && device.IsOpen();) {
    if (!needed(at)) {
      at += kPacket;
      continue;
    }
    std::uint32_t end = at + kPacket;
    while (end < kEraseBlockSize && end % kTransferUnit != 0 && needed(end)) end += kPacket;
    device.SetWriteAddress((block + at) / 2);
    device.WriteRomData(target.data() + at, end - at);
    at = end;
  }
}

}  // namespace

std::vector<std::uint8_t> ReadFlash(DeviceSession& device, std::uint32_t address, std::uint32_t n) {
  std::vector<std::uint8_t> bytes(n);
  device.WaitReady();
  device.SetReadMode();
  for (std::uint32_t done = 0; done < n && device.IsOpen();) {
    const std::uint32_t at = address + done;
    const std::uint32_t chunk = std::min(n - done, kTransferUnit - (at & (kTransferUnit - 1)));
    device.ReadRomBlock(bytes.data() + done, chunk, at);
    done += chunk;
  }
  return bytes;
}

std::uint32_t StartCrc() { return static_cast<std::uint32_t>(crc32(0, nullptr, 0)); }

std::uint32_t AddEntry(std::uint32_t crc, std::uint32_t address, std::span<const std::uint8_t> header) {
  const std::array<std::uint8_t, 4> where = {
      static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
      static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24)};
  uLong next = crc32(crc, where.data(), static_cast<uInt>(where.size()));
  next = crc32(next, header.data(), static_cast<uInt>(header.size()));
  return static_cast<std::uint32_t>(next);
}

Walk WalkDirectory(DeviceSession& device, std::uint32_t limit) {
  Walk walk{StartCrc(), 0, 0};
  const std::uint64_t end = WritableBytes(device.CartCapacity());
  while (walk.images < limit && walk.end < end && device.IsOpen()) {
    const std::vector<std::uint8_t> header = ReadFlash(device, walk.end, kDirectoryReadSize);
    const std::uint32_t size = DirectoryImageSize(header);
    if (size == 0) break;
    walk.crc = AddEntry(walk.crc, walk.end, header);
    ++walk.images;
    walk.end += size;
  }
  return walk;
}

BlockWrite WriteBlock(DeviceSession& device, std::uint32_t block, std::span<const std::uint8_t> now,
                      std::span<const std::uint8_t> target) {
  BlockWrite result;
  if (std::equal(now.begin(), now.end(), target.begin())) return result;
  result.touched = true;
  bool clearsOnly = true;
  for (std::size_t i = 0; i < now.size() && clearsOnly; ++i) {
    clearsOnly = (now[i] & target[i]) == target[i];
  }
  for (std::uint32_t attempt = 0; attempt < kTries && device.IsOpen(); ++attempt) {
    const bool erase = attempt > 0 || !clearsOnly;
    if (erase) {
      device.WaitReady();
      device.EraseBlock(block);
      device.WaitReady();
      result.erased = true;
    }
    if (attempt > 0) ++result.retries;
    ProgramPackets(device, block, now, target, !erase);
    const std::vector<std::uint8_t> back = ReadFlash(device, block, kEraseBlockSize);
    if (!device.IsOpen()) return result;
    const auto differs = std::mismatch(back.begin(), back.end(), target.begin());
    if (differs.first == back.end()) {
      result.differs.reset();
      return result;
    }
    result.differs = block + static_cast<std::uint32_t>(differs.first - back.begin());
  }
  return result;
}

void ProgramPacket(DeviceSession& device, std::uint32_t address, std::span<const std::uint8_t> packet) {
  device.WaitReady();
  device.SetWriteAddress(address / 2);
  device.WriteRomData(packet.data(), static_cast<std::uint32_t>(packet.size()));
}

bool CutWalkAt(DeviceSession& device, std::uint32_t address) {
  if (address >= WritableBytes(device.CartCapacity())) return false;
  const std::vector<std::uint8_t> header = ReadFlash(device, address, kDirectoryReadSize);
  if (DirectoryImageSize(header) == 0) return false;
  std::array<std::uint8_t, kHeaderPacketSize> packet{};
  packet.fill(0xFF);
  packet[kKindOffset - kHeaderPacketOffset] = 0;
  packet[kKindOffset + 1 - kHeaderPacketOffset] = 0;
  ProgramPacket(device, address + kHeaderPacketOffset, packet);
  return true;
}

std::vector<std::uint8_t> ReadSaveUnits(DeviceSession& device, std::uint32_t first, std::uint32_t count) {
  std::vector<std::uint8_t> bytes(std::size_t{count} * kSaveUnitSize);
  BusyScope busy(device);
  SessionScope session(device);
  for (std::uint32_t unit = 0; unit < count; ++unit) {
    device.SelectSramBank(static_cast<std::uint8_t>(first + unit));
    device.SetSramReadOffset(0);
    device.ReadData(bytes.data() + std::size_t{unit} * kSaveUnitSize, kSaveUnitSize);
  }
  return bytes;
}

void WriteSaveUnits(DeviceSession& device, std::uint32_t first, std::span<const std::uint8_t> bytes,
                    std::span<const std::uint8_t> now) {
  BusyScope busy(device);
  SessionScope session(device);
  for (std::size_t at = 0; at + kSaveUnitSize <= bytes.size(); at += kSaveUnitSize) {
    const auto unit = bytes.subspan(at, kSaveUnitSize);
    if (std::equal(unit.begin(), unit.end(), now.begin() + static_cast<std::ptrdiff_t>(at))) continue;
    std::vector<std::uint8_t> copy(unit.begin(), unit.end());
    device.SelectSramBank(static_cast<std::uint8_t>(first + at / kSaveUnitSize));
    device.SetSramWriteOffset(0);
    device.WriteSramData(copy.data(), kSaveUnitSize);
  }
}

bool PutJournalBack(DeviceSession& device, const EditJournal& journal) {
  {
    FlashJobScope flash = FlashJobScope::ForWrite(device);
    for (std::size_t i = 0; i < journal.blocks.size() && device.IsOpen(); ++i) {
      const std::uint32_t block = journal.blocks[i];
      const auto kept = std::span(journal.bytes).subspan(i * kEraseBlockSize, kEraseBlockSize);
      const std::vector<std::uint8_t> now = ReadFlash(device, block, kEraseBlockSize);
      if (WriteBlock(device, block, now, kept).differs) return false;
    }
    // A new header may have been programmed where the old walk ended, in a block that held
    // nothing of the cartridge.
    if (!std::binary_search(journal.blocks.begin(), journal.blocks.end(), BlockOf(journal.oldEnd))) {
      CutWalkAt(device, journal.oldEnd);
    }
  }
  if (journal.saveUnits > 0 && device.IsOpen()) {
    const auto saves = std::span(journal.bytes).subspan(journal.BlockBytes());
    const std::vector<std::uint8_t> now = ReadSaveUnits(device, journal.saveFirst, journal.saveUnits);
    WriteSaveUnits(device, journal.saveFirst, saves, now);
  }
  if (!device.IsOpen()) return false;
  FlashJobScope flash = FlashJobScope::ForWrite(device);
  const Walk walk = WalkDirectory(device, kMaxCartImages + 1);
  return device.IsOpen() && walk.crc == journal.oldDirectory;
}

}  // namespace qz::edit
