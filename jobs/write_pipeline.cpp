#include "qz/jobs/write_pipeline.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "qz/jobs/command.h"
#include "qz/jobs/game_image.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/save_files.h"
#include "qz/jobs/save_safety.h"
#include "qz/jobs/shared_game_images.h"
#include "qz/jobs/sram_banks.h"
#include "qz/platform/file_reader.h"
#include "qz/rom/prepare.h"
#include "qz/rom/rom_image.h"
#include "qz/rom/save_patch.h"
#include "qz/jobs/write_recovery.h"
#include "qz/link/session_scope.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

// Before a write from address 0: the save RAM of the games on the cartridge, when it holds
// any, is kept as a snapshot first. False when it could not be (the report says why).
bool KeepSavesBeforeFreshWrite(WriteContext& context, WriteReport& report) {
  if (!context.job.keepSnapshots() ||
      ReadCartDirectory(context.job, context.system).games.empty()) {
    return true;
  }
  Result<std::optional<SnapshotInfo>> kept =
      KeepSnapshot(context.job, context.system, snapshot_job::kWrite);
  if (!kept) {
    report.outcome = WriteOutcome::kSnapshotNotKept;
    report.message = kept.message();
    return false;
  }
  report.snapshot = std::move(*kept);
  return true;
}


// The header packet is one program buffer, holding every stamped field, and starts before the
// end of the logo the directory walk compares.
static_assert(kHeaderPacketSize == kSpanUnit && kHeaderPacketOffset % kSpanUnit == 0);
static_assert(kSlotOffset >= kHeaderPacketOffset && kTitleOffset >= kHeaderPacketOffset &&
              kComplementOffset < kHeaderPacketOffset + kHeaderPacketSize);
static_assert(kHeaderPacketOffset < kLogoOffset + kLogoCompareLength);

// How many more times a block that reads back different is erased and programmed again.
constexpr int kRewrites = 2;

// Verify after write. Bytes are read back once the session says they are programmed
// (ProgrammedBelow): what is programmed is compared at once, and what may still wait in the
// session's write cache is kept and compared once the session says it is programmed too. The
// reads report their progress under the name of the image they check. An erase block that
// reads back different is written again (RewriteBlock) before the difference fails the job.
class WriteVerifier {
 public:
  explicit WriteVerifier(bool on) : on_(on) {}

  // `bytes` of list entry `index` (or VerifyMismatch::kBootLoader), named `name` in the
  // progress, were just sent to `address`.
  void Sent(CartJob& job, std::size_t index, const std::string& name, std::uint32_t address,
            std::span<const std::uint8_t> bytes, WriteReport& report) {
    if (!on_) return;
    const std::uint64_t programmed = job.session().ProgrammedBelow();
    const std::size_t ready = static_cast<std::size_t>(
        std::clamp<std::uint64_t>(programmed, address, address + bytes.size()) - address);
    if (ready < bytes.size()) {
      waiting_.push_back({index, name, static_cast<std::uint32_t>(address + ready),
                          std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(ready),
                                                    bytes.end())});
    }
    Compare(job, {index, name, address, {}}, bytes.first(ready), report);
  }

  // Compares the kept bytes that are programmed by now.
  void CheckProgrammed(CartJob& job, WriteReport& report) {
    if (!on_) return;
    const std::uint64_t programmed = job.session().ProgrammedBelow();
    for (auto piece = waiting_.begin(); piece != waiting_.end();) {
      if (piece->address + std::uint64_t{piece->bytes.size()} > programmed) {
        ++piece;
        continue;
      }
      Compare(job, *piece, piece->bytes, report);
      piece = waiting_.erase(piece);
    }
  }

  // `bytes`, programmed at `address` past the write cache, are compared at once.
  void Programmed(CartJob& job, std::size_t index, const std::string& name,
                  std::uint32_t address, std::span<const std::uint8_t> bytes,
                  WriteReport& report) {
    if (on_) Compare(job, {index, name, address, {}}, bytes, report);
  }

 private:
  struct Piece {
    std::size_t index;
    std::string name;
    std::uint32_t address;
    std::vector<std::uint8_t> bytes;  // what was sent, while it may wait in the cache
  };

  // Reads `expected.size()` bytes from the piece's address back (transfers within 64 KB
  // boundaries, as the writer's address counter needs) and records the first difference.
  void Compare(CartJob& job, const Piece& piece, std::span<const std::uint8_t> expected,
               WriteReport& report) {
    if (expected.empty() || report.mismatch || !job.session().IsOpen()) return;
    const std::string text = job.progressText();
    job.SetProgressText(piece.name);
    ReadBackAndCompare(job, piece, expected, report);
    job.SetProgressText(text);
  }

  static void ReadBackAndCompare(CartJob& job, const Piece& piece,
                                 std::span<const std::uint8_t> expected, WriteReport& report) {
    DeviceSession& device = job.session();
    device.WaitReady();
    device.SetReadMode();
    const auto total = static_cast<std::uint32_t>(expected.size());
    std::vector<std::uint8_t> read(kTransferUnit);
    for (std::size_t done = 0; done < expected.size();) {
      const std::uint32_t at = static_cast<std::uint32_t>(piece.address + done);
      const std::size_t chunk =
          std::min<std::size_t>(expected.size() - done, kTransferUnit - (at & (kTransferUnit - 1)));
      device.ReadRomBlock(read.data(), static_cast<std::uint32_t>(chunk), at);
      if (!device.IsOpen()) return;  // a lost writer is reported as such
      const auto differs =
          std::mismatch(read.begin(), read.begin() + static_cast<std::ptrdiff_t>(chunk),
                        expected.begin() + static_cast<std::ptrdiff_t>(done));
      if (differs.first != read.begin() + static_cast<std::ptrdiff_t>(chunk)) {
        const auto bad = static_cast<std::uint32_t>(at + (differs.first - read.begin()));
        const std::optional<std::uint32_t> still = RewriteBlock(device, piece, expected, bad, report);
        if (!device.IsOpen()) return;
        if (still) {
          report.mismatch = VerifyMismatch{piece.index, *still};
          return;
        }
        // The block was read back whole after it was written again: go on behind it.
        const std::uint64_t blockEnd = (bad & ~(kEraseBlockSize - 1)) + std::uint64_t{kEraseBlockSize};
        done = static_cast<std::size_t>(std::min<std::uint64_t>(blockEnd - piece.address, total));
        device.SetReadMode();
      } else {
        done += chunk;
      }
      job.Report(ProgressRead, static_cast<double>(done) / total, total);
      device.PumpOneMessage();
    }
  }

  // The erase block holding `bad` read back different from the piece's `expected` bytes: it is
  // written again, as it reads now with the piece's bytes put in (the other images' bytes in it
  // are compared against what was sent for them on their own), erased and programmed, then read
  // back whole; up to kRewrites times. Each time counts in WriteReport::retries. Returns the
  // first address that still differs, none when the block is right (or the writer went away).
  static std::optional<std::uint32_t> RewriteBlock(DeviceSession& device, const Piece& piece,
                                                   std::span<const std::uint8_t> expected,
                                                   std::uint32_t bad, WriteReport& report) {
    const std::uint32_t block = bad & ~(kEraseBlockSize - 1);
    device.WaitReady();
    std::vector<std::uint8_t> content = device.ReadEraseBlock(block);
    const std::uint64_t from = std::max<std::uint64_t>(block, piece.address);
    const std::uint64_t to =
        std::min<std::uint64_t>(block + std::uint64_t{kEraseBlockSize}, piece.address + expected.size());
    std::copy(expected.begin() + static_cast<std::ptrdiff_t>(from - piece.address),
              expected.begin() + static_cast<std::ptrdiff_t>(to - piece.address),
              content.begin() + static_cast<std::ptrdiff_t>(from - block));
    // Erased bytes at the end need no programming.
    const auto last = std::find_if(content.rbegin(), content.rend(),
                                   [](std::uint8_t b) { return b != 0xFF; });
    const auto used = static_cast<std::uint32_t>(content.rend() - last);
    const std::uint32_t length = (used + kSpanUnit - 1) / kSpanUnit * kSpanUnit;
    for (int attempt = 0; attempt < kRewrites && device.IsOpen(); ++attempt) {
      ++report.retries;
      device.ProgramBlock(content.data(), length, block / kEraseBlockSize);
      device.WaitReady();
      const std::vector<std::uint8_t> now = device.ReadEraseBlock(block);
      if (!device.IsOpen()) return std::nullopt;
      const auto differs = std::mismatch(now.begin(), now.end(), content.begin());
      if (differs.first == now.end()) return std::nullopt;
      bad = static_cast<std::uint32_t>(block + (differs.first - now.begin()));
    }
    return device.IsOpen() ? std::optional<std::uint32_t>(bad) : std::nullopt;
  }

  bool on_;
  std::vector<Piece> waiting_;
};

// The running position of a write job.
struct Cursor {
  std::uint64_t address = 0;
  std::uint8_t slot = 0;
  std::uint32_t saveUnit = 0;
};

// Where an entry stood before the job wrote it, to put back when the game did not get there.
struct Placement {
  bool onCard;
  std::uint32_t size;
  std::uint32_t flashOffset;
  std::uint32_t saveOffset;
};

Placement PlacementOf(const RomEntry& entry) {
  return {entry.onCard, entry.size, entry.flashOffset, entry.saveOffset};
}

// The images a job sends, whose header packets are held back until every block of them is
// programmed (and verified): then Commit programs them into the erased flash, highest address
// first, so that the lowest, programmed last, makes the job's images visible all at once. A
// game counts as written only then; a job cut off before leaves the directory as it was (an
// append's shared block is put back from its recovery file, the rest of its bytes lie behind
// the directory's end).
class HeadersLast {
 public:
  HeadersLast(std::span<RomEntry> list, WriteReport& report) : list_(list), report_(report) {}

  // Takes the header packet out of `image` (left erased), which is about to be sent to
  // `address` for list entry `index` (VerifyMismatch::kBootLoader: the boot loader, which is no
  // entry), named `name`; `before` is where the entry stood.
  void Hold(std::size_t index, const std::string& name, std::uint32_t address,
            std::span<std::uint8_t> image, Placement before = {}) {
    HoldPacket(index, name, address, image, before);
    const auto packet = image.subspan(kHeaderPacketOffset, kHeaderPacketSize);
    std::fill(packet.begin(), packet.end(), 0xFF);
  }
  // The same for an image whose bytes to send have the packet erased already: `head` holds
  // its stamped first bytes.
  void HoldPacket(std::size_t index, const std::string& name, std::uint32_t address,
                  std::span<const std::uint8_t> head, Placement before) {
    Held& held = held_.emplace_back(Held{index, name, address, {}, before});
    const auto packet = head.subspan(kHeaderPacketOffset, kHeaderPacketSize);
    std::copy(packet.begin(), packet.end(), held.header.begin());
  }

  // Every block is programmed: programs the held headers, highest address first, and reports
  // the games as written once the lowest is in with the writer still there. An image that did
  // not verify (WriteReport::mismatch) and every image behind it keep their header erased.
  // Each header is read back (with `verifier` on) before the next; one that differs even after
  // its block was written again stops the commit: no header below it is programmed.
  void Commit(CartJob& job, WriteVerifier& verifier) {
    DeviceSession& device = job.session();
    // The image that did not verify, if any, is set aside while the headers are compared.
    const std::optional<VerifyMismatch> earlier = std::exchange(report_.mismatch, std::nullopt);
    std::uint64_t end = UINT64_MAX;  // images from here on stay hidden
    for (const Held& held : held_) {
      if (earlier && held.index == earlier->index) end = held.address;
    }
    std::vector<const Held*> order;
    for (const Held& held : held_) {
      if (held.address < end) order.push_back(&held);
    }
    std::sort(order.begin(), order.end(),
              [](const Held* a, const Held* b) { return a->address > b->address; });
    for (const Held* held : order) {
      if (!device.IsOpen() || report_.mismatch) break;
      const std::uint32_t at = held->address + kHeaderPacketOffset;
      device.ProgramPacket(held->header.data(), at);
      verifier.Programmed(job, held->index, held->name, at, held->header, report_);
    }
    if (report_.mismatch) return;  // a header that did not verify: nothing is visible
    report_.mismatch = earlier;
    if (!device.IsOpen()) return;
    committed_ = true;
    for (const Held& held : held_) {
      if (held.address < end && held.index != VerifyMismatch::kBootLoader) {
        report_.written.push_back(held.index);
      }
    }
  }
  bool committed() const { return committed_; }

  // The job is over: the entries not written are put back where they stood.
  void PutBackTheRest() {
    for (const Held& held : held_) {
      if (held.index == VerifyMismatch::kBootLoader ||
          std::find(report_.written.begin(), report_.written.end(), held.index) !=
              report_.written.end()) {
        continue;
      }
      RomEntry& entry = list_[held.index];
      entry.onCard = held.before.onCard;
      entry.size = held.before.size;
      entry.flashOffset = held.before.flashOffset;
      entry.saveOffset = held.before.saveOffset;
    }
    held_.clear();
  }

 private:
  struct Held {
    std::size_t index;
    std::string name;
    std::uint32_t address;
    std::array<std::uint8_t, kHeaderPacketSize> header;
    Placement before;
  };
  std::span<RomEntry> list_;
  WriteReport& report_;
  std::vector<Held> held_;
  bool committed_ = false;
};

// Prepares and writes one game at the cursor, which moves on behind it, its header held back.
// Returns false when the game was skipped (reported in `report`).
bool WriteGame(WriteContext& context, RomEntry& entry, std::size_t index, Cursor& cursor,
               WriteVerifier& verifier, HeadersLast& headers, WriteReport& report) {
  CartJob& job = context.job;
  DeviceSession& device = job.session();
  const Placement before = PlacementOf(entry);
  job.SetProgressRange(0.0, 1.0);
  job.SetProgressText(entry.title.empty() ? entry.path.string() : entry.title);

  // A game past the end of the flash, or past what the writer's addresses reach, would wrap
  // around onto the loader and the first games; a save area past the save RAM would be
  // another game's (the bank number wraps); a game behind the menu's last entry would never be
  // listed. A capacity of 0 is unknown: the
  // addresses' reach is the limit then.
  const std::uint32_t capacity = device.CartCapacity();
  const std::uint64_t flashEnd = capacity == 0 ? QZ_ADDRESS_REACH : WritableBytes(capacity);
  const bool menuFull = cursor.slot > kMaxMenuGames;
  const auto fits = [&](std::uint64_t writeSize) {
    return cursor.address + writeSize <= flashEnd &&
           cursor.saveUnit + entry.saveUnits <= kSaveRamUnits && !menuFull;
  };
  // A write of its own prepares the image for its slot; writers that share the images take
  // the one prepared for all and stamp only their own copy of its header.
  std::shared_ptr<const SharedGameImage> shared;
  GameImage own;
  if (context.shared != nullptr) {
    shared = context.shared->Take(context, entry);
    if (shared->image.trouble == GameImageTrouble::kNone && !fits(shared->image.bytes.size())) {
      report.noRoom.push_back(index);
      return false;
    }
  } else {
    own = PrepareGameImage(context, entry, cursor.slot, fits);
  }
  const GameImage& prepared = shared ? shared->image : own;
  switch (prepared.trouble) {
    case GameImageTrouble::kUnreadable:
      report.unreadable.push_back({entry.path.string(), prepared.error});
      return false;
    case GameImageTrouble::kNoRoom:
      report.noRoom.push_back(index);
      return false;
    case GameImageTrouble::kNotGba:
      report.notGbaImage.push_back(index);
      return false;
    case GameImageTrouble::kNone:
      break;
  }
  if (prepared.logoPut) report.logoPut.push_back(index);
  const std::uint64_t writeSize = prepared.bytes.size();
  if (shared) {
    std::array<std::uint8_t, std::tuple_size_v<decltype(shared->head)>> head = shared->head;
    StampGameHeader(head, writeSize, entry, cursor.slot);
    headers.HoldPacket(index, job.progressText(), static_cast<std::uint32_t>(cursor.address), head,
                       before);
  } else {
    headers.Hold(index, job.progressText(), static_cast<std::uint32_t>(cursor.address), own.bytes,
                 before);
  }
  const std::span<const std::uint8_t> buffer = prepared.bytes;
  device.WriteRom(buffer.data(), static_cast<std::uint32_t>(writeSize),
                  static_cast<std::uint32_t>(cursor.address), job);
  verifier.CheckProgrammed(job, report);
  verifier.Sent(job, index, job.progressText(), static_cast<std::uint32_t>(cursor.address), buffer,
                report);
  if (!device.IsOpen()) {
    report.writerLost = true;
    return false;
  }

  entry.onCard = true;
  entry.size = static_cast<std::uint32_t>(writeSize);
  entry.flashOffset = static_cast<std::uint32_t>(cursor.address);
  entry.saveOffset = cursor.saveUnit;
  cursor.address += writeSize;
  cursor.slot = static_cast<std::uint8_t>(cursor.slot + 1);
  cursor.saveUnit += entry.saveUnits;
  return true;
}

// Programs what the cache holds, then the held headers; with the writer still there the games
// are written, and an append's recovery file goes. Then the lock and the end of the job
// (`flash` closed).
void CloseFlashSession(WriteContext& context, FlashJobScope& flash, HeadersLast& headers,
                       WriteVerifier& verifier, bool recoveryKept, WriteReport& report) {
  DeviceSession& device = context.job.session();
  device.FlushWriteCache();
  verifier.CheckProgrammed(context.job, report);
  headers.Commit(context.job, verifier);
  // Kept until the headers are in: a header whose block is written again erases the block the
  // append shares with the earlier games. A cut after the commit leaves the file; the next
  // connection finds the first new header in place and only removes it.
  if (device.IsOpen() && recoveryKept) {
    if (Status dropped = DropBlockRecovery(device, context.system); dropped) {
      recoveryKept = false;
    } else {
      report.recovery = RecoveryTrouble::kNotRemoved;
      report.message = dropped.message();
    }
  }
  device.LockRange(0, report.lockedBytes);
  flash.Close();
  report.writerLost = !device.IsOpen();
  report.flashNeverReady = report.writerLost && device.FlashNeverReady();
  report.undoPending = report.writerLost && recoveryKept && !headers.committed();
  headers.PutBackTheRest();
}

// Puts each written game's save file (RomEntry::saveFile) into its save area, once the games
// are whole on the cartridge and verified: a save never lands beside a game that is not there.
void PutSavesWithGames(WriteContext& context, std::span<RomEntry> list, WriteReport& report) {
  CartJob& job = context.job;
  DeviceSession& device = job.session();
  if (!device.IsOpen() || report.mismatch) return;
  for (const std::size_t index : report.written) {
    const RomEntry& entry = list[index];
    if (entry.saveFile.empty() || entry.saveUnits == 0) continue;
    SaveWithGame& save = report.saves.emplace_back();
    save.index = index;
    Result<FittedSave> fitted = FitSaveFile(entry.saveFile, entry.saveUnits * kSaveUnitSize);
    if (!fitted) {
      save.message = fitted.message();
      continue;
    }
    BusyScope busy(device);
    job.SetProgressText(entry.saveFile.string());
    WriteSram(job, fitted->bytes.data(), static_cast<std::uint32_t>(fitted->bytes.size()),
              static_cast<std::uint8_t>(entry.saveOffset));
    if (!device.IsOpen()) {
      save.message = resources::Format(resources::kStrWriterLostRestore, entry.saveFile.c_str());
      report.writerLost = true;
      return;
    }
    save.written = true;
    save.clockDropped = fitted->clockDropped;
  }
}

// What a job that ran to its end left used of the flash and the save RAM: the cartridge's games
// up to the end of the last one (`before`: where the cartridge's directory ended before the
// job), and the list's games still to write, counted as the list counts them when they are
// added.
CartUsage CountWhatIsLeft(std::span<const RomEntry> list, const CartUsage& before,
                          bool useBootLoader) {
  std::uint64_t cartEnd = before.romBytes;
  std::uint64_t cartSaveEnd = before.saveBytes;
  std::uint64_t pending = 0;
  std::uint64_t pendingSave = 0;
  for (const RomEntry& entry : list) {
    if (entry.onCard) {
      cartEnd = std::max<std::uint64_t>(cartEnd, std::uint64_t{entry.flashOffset} + entry.size);
      cartSaveEnd = std::max<std::uint64_t>(
          cartSaveEnd, (std::uint64_t{entry.saveOffset} + entry.saveUnits) * kSaveUnitSize);
    } else {
      pending += entry.size;
      pendingSave += std::uint64_t{entry.saveUnits} * kSaveUnitSize;
    }
  }
  if (useBootLoader && cartEnd == 0 && pending != 0) pending += kBootLoaderSize;
  return CartUsage{static_cast<std::uint32_t>(cartEnd + pending),
                   static_cast<std::uint32_t>(cartSaveEnd + pendingSave)};
}

// A recovery file left by an append that was cut off is dealt with before anything is
// written; a job refuses to run while it stays (another cartridge, a damaged file).
bool ResolvePendingRecovery(WriteContext& context, WriteReport& report) {
  DeviceSession& device = context.job.session();
  Status resolved = ResolvePendingRecovery(device, context.system, context.job.host());
  if (resolved) return true;
  report.outcome = WriteOutcome::kRecoveryBlocked;
  report.recovery = RecoveryTrouble::kNotUndone;
  report.message = resolved.message();
  report.flashNeverReady = !device.IsOpen() && device.FlashNeverReady();
  return false;
}

}  // namespace

WriteReport WriteAllGames(WriteContext& context, std::span<RomEntry> list, bool useBootLoader) {
  CartJob& job = context.job;
  job.MarkStarted();
  job.SetProgressRange(0.0, 1.0);
  std::uint64_t total = 0;
  for (const RomEntry& entry : list) total += entry.size;
  if (WritableBytes(job.session().CartCapacity()) < total &&
      job.host().MessageBox(resources::Text(resources::kStrOverCapacity),
                              resources::Text(resources::kStrErrorCaption), Buttons::kYesNo,
                              Icon::kQuestion) != Answer::kYes) {
    WriteReport declined;
    declined.outcome = WriteOutcome::kDeclined;
    return declined;
  }
  if (useBootLoader) return WriteGamesWithLoader(context, list);
  if (list.empty()) return {};
  return WriteSingleGame(context, list.front());
}

WriteReport WriteGamesWithLoader(WriteContext& context, std::span<RomEntry> list) {
  CartJob& job = context.job;
  DeviceSession& device = job.session();
  WriteReport report;
  if (!ResolvePendingRecovery(context, report)) return report;
  Cursor cursor{.address = kBootLoaderSize, .slot = 1, .saveUnit = 0};
  CartUsage before;  // where the cartridge's directory ended before the job
  bool fresh = std::none_of(list.begin(), list.end(), [](const RomEntry& e) { return e.onCard; });
  if (!fresh) {
    // New games go behind what the cartridge really holds, whatever the list still shows of
    // it: a game taken out of the list, or a failed game before written ones, must not make
    // a new game land on one that is there.
    const CartDirectory directory = ReadCartDirectory(job, context.system);
    report.usage = directory.usage;
    if (directory.games.empty()) {
      fresh = true;
    } else if (directory.games.front().flashOffset == 0) {
      report.outcome = WriteOutcome::kNoLoaderOnCart;
      return report;
    } else {
      before = directory.usage;
      cursor.address = before.romBytes;
      // Slots rise from image to image, hidden ones included: behind a game taken off in
      // place, the count of the games is no longer the last slot.
      cursor.slot = static_cast<std::uint8_t>(directory.games.back().slot + 1);
      cursor.saveUnit = before.saveBytes / kSaveUnitSize;
    }
  }
  if (fresh && !KeepSavesBeforeFreshWrite(context, report)) return report;

  FlashJobScope flash = FlashJobScope::ForWrite(device);
  // The block the first new game shares with the images before it is erased and programmed
  // again: its earlier bytes are kept on disk first (see write_recovery.h).
  std::vector<std::uint8_t> earlier;  // the shared block's bytes before the append
  if (!fresh) {
    Result<std::vector<std::uint8_t>> kept =
        KeepBlockBeforeAppend(device, context.system, static_cast<std::uint32_t>(cursor.address));
    if (!kept) {
      report.outcome = WriteOutcome::kRecoveryBlocked;
      report.recovery = RecoveryTrouble::kNotKept;
      report.message = kept.message();
      return report;
    }
    earlier = std::move(*kept);
  }
  const bool recoveryKept = !earlier.empty();
  const std::uint32_t appendAddress = static_cast<std::uint32_t>(cursor.address);
  HeadersLast headers(list, report);
  WriteVerifier verifier(context.verify);
  std::vector<std::uint8_t> loader = PrepareBootLoader(device.cartSignature());
  job.SetProgressRange(0.0, 1.0);
  job.SetProgressText(resources::Text(resources::kStrBootLoaderName));
  job.SetProgressSubText("");
  if (fresh) {
    headers.Hold(VerifyMismatch::kBootLoader, job.progressText(), 0, loader);
    device.WriteRom(loader.data(), kBootLoaderSize, 0, job);
    verifier.Sent(job, VerifyMismatch::kBootLoader, job.progressText(), 0,
                  std::span(loader.data(), kBootLoaderSize), report);
  }

  // Every request fails once the writer is gone: there is no point preparing more games; a
  // game that did not verify ends the job too.
  std::optional<std::size_t> firstNew;
  for (std::size_t i = 0; i < list.size() && device.IsOpen() && !report.mismatch; ++i) {
    if (list[i].onCard) continue;
    if (WriteGame(context, list[i], i, cursor, verifier, headers, report) && !firstNew) firstNew = i;
  }
  // The earlier games' bytes in the block the append shares with them were erased and
  // programmed again: they are compared too (a block that differs is written again), charged
  // to the first new game, whose header then stays erased with everything behind it.
  if (firstNew) {
    verifier.Sent(job, *firstNew, list[*firstNew].title,
                  appendAddress & ~(kEraseBlockSize - 1), earlier, report);
  }
  report.lockedBytes = static_cast<std::uint32_t>(cursor.address);
  CloseFlashSession(context, flash, headers, verifier, recoveryKept, report);
  PutSavesWithGames(context, list, report);
  if (device.IsOpen()) report.usage = CountWhatIsLeft(list, before, true);
  return report;
}

WriteReport WriteSingleGame(WriteContext& context, RomEntry& entry) {
  DeviceSession& device = context.job.session();
  WriteReport report;
  if (!ResolvePendingRecovery(context, report)) return report;
  if (!KeepSavesBeforeFreshWrite(context, report)) return report;
  FlashJobScope flash = FlashJobScope::ForWrite(device);
  context.job.SetProgressRange(0.0, 1.0);
  Cursor cursor;
  const std::span<RomEntry> list(&entry, 1);
  HeadersLast headers(list, report);
  WriteVerifier verifier(context.verify);
  WriteGame(context, entry, 0, cursor, verifier, headers, report);
  report.lockedBytes = static_cast<std::uint32_t>(cursor.address);
  CloseFlashSession(context, flash, headers, verifier, false, report);
  PutSavesWithGames(context, list, report);
  if (device.IsOpen()) report.usage = CountWhatIsLeft(list, {}, false);
  return report;
}

}  // namespace qz
