// Applying a planned edit: the new games prepared, the saves kept as a snapshot, the journal
// written, then the blocks, the moved saves, the deferred header packets (highest first, the
// lowest being the commit point), the end of the walk, and the journal removed.
#include <algorithm>
#include <cstring>
#include <map>

#include "edit_flash.h"
#include "edit_layout.h"
#include "qz/jobs/cart_edit.h"
#include "qz/jobs/edit_journal.h"
#include "qz/jobs/game_image.h"
#include "qz/jobs/save_safety.h"
#include "qz/jobs/write_recovery.h"
#include "qz/link/progress.h"
#include "qz/link/session_scope.h"
#include "qz/platform/atomic_file.h"
#include "qz/resources/strings.h"
#include "qz/rom/rom_image.h"

namespace qz {
namespace {

using namespace resources;
using namespace edit;

bool SameEntries(const std::vector<RomEntry>& a, const std::vector<RomEntry>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const RomEntry& x, const RomEntry& y) {
    return x.flashOffset == y.flashOffset && x.size == y.size && x.saveUnits == y.saveUnits &&
           x.saveOffset == y.saveOffset && x.slot == y.slot && x.title == y.title &&
           x.gameCode == y.gameCode;
  });
}

// A header packet programmed once its image is whole.
struct HeaderPacket {
  std::uint32_t address = 0;
  std::vector<std::uint8_t> bytes;
};

// A save area that moves with its game, in units.
struct SaveMove {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::uint32_t units = 0;
};

// The erase blocks the edit writes, as they were before it, by address.
using OldBlocks = std::map<std::uint32_t, std::span<const std::uint8_t>>;

// The bytes the edit puts on the cartridge, from the layout, the blocks read before anything
// was written, the flash the edit leaves alone and the prepared new games.
class NewBytes {
 public:
  NewBytes(DeviceSession& device, const Layout& layout,
           const OldBlocks& oldBlocks,
           const std::vector<std::vector<std::uint8_t>>& prepared)
      : device_(device), layout_(layout), oldBlocks_(oldBlocks), prepared_(prepared) {}

  // The cartridge's bytes before the edit.
  void Old(std::uint32_t address, std::span<std::uint8_t> out) const {
    for (std::size_t done = 0; done < out.size();) {
      const std::uint32_t at = address + static_cast<std::uint32_t>(done);
      const std::uint32_t block = BlockOf(at);
      const std::size_t n = std::min<std::size_t>(out.size() - done, block + kEraseBlockSize - at);
      if (const auto kept = oldBlocks_.find(block); kept != oldBlocks_.end()) {
        std::copy_n(kept->second.begin() + (at - block), n, out.begin() + static_cast<std::ptrdiff_t>(done));
      } else {
        const std::vector<std::uint8_t> read = ReadFlash(device_, at, static_cast<std::uint32_t>(n));
        std::copy(read.begin(), read.end(), out.begin() + static_cast<std::ptrdiff_t>(done));
      }
      done += n;
    }
  }

  // The bytes of new image `i` from `offset` on, as they end up on the cartridge.
  void Image(std::size_t i, std::uint32_t offset, std::span<std::uint8_t> out) const {
    const NewImage& image = layout_.images[i];
    if (image.placement == Placement::kNew) {
      const std::vector<std::uint8_t>& bytes = prepared_[i];
      std::copy_n(bytes.begin() + offset, out.size(), out.begin());
      return;
    }
    const std::uint32_t from = image.placement == Placement::kMoves
                                   ? layout_.old[image.oldImage].address
                                   : image.address;
    Old(from + offset, out);
    const std::uint64_t end = std::uint64_t{offset} + out.size();
    if (offset < kHeaderPacketOffset + kHeaderPacketSize && end > kHeaderPacketOffset) {
      const std::vector<std::uint8_t> header = Header(i);
      for (std::uint32_t k = 0; k < kHeaderPacketSize; ++k) {
        const std::uint32_t at = kHeaderPacketOffset + k;
        if (at >= offset && at < end) out[at - offset] = header[k];
      }
    }
  }

  // Image `i`'s header packet (image offsets 0x80..0xBF) as it ends up on the cartridge.
  std::vector<std::uint8_t> Header(std::size_t i) const {
    const NewImage& image = layout_.images[i];
    std::vector<std::uint8_t> packet(kHeaderPacketSize);
    if (image.placement == Placement::kNew) {
      std::copy_n(prepared_[i].begin() + kHeaderPacketOffset, kHeaderPacketSize, packet.begin());
      return packet;
    }
    const std::uint32_t from = image.placement == Placement::kMoves
                                   ? layout_.old[image.oldImage].address
                                   : image.address;
    Old(from + kHeaderPacketOffset, packet);
    const auto at = [&](std::size_t headerOffset) -> std::uint8_t& {
      return packet[headerOffset - kHeaderPacketOffset];
    };
    if (image.placement == Placement::kStays) return packet;
    if (image.placement == Placement::kHides) {
      at(kKindOffset) = static_cast<std::uint8_t>(kKindHidden);
      at(kKindOffset + 1) = static_cast<std::uint8_t>(kKindHidden >> 8);
    } else {
      at(kSlotOffset) = image.slot;
    }
    unsigned sum = 0;
    for (std::size_t k = kTitleOffset; k < kComplementOffset; ++k) sum += at(k);
    at(kComplementOffset) = static_cast<std::uint8_t>(QZ_HEADER_COMPLEMENT_BASE - sum);
    return packet;
  }

  // The erase block at `block` as the edit first programs it: the header packets of the
  // images whose headers lie in it are left erased and added to `headers`.
  std::vector<std::uint8_t> Block(std::uint32_t block, std::vector<HeaderPacket>& headers) const {
    std::vector<std::uint8_t> bytes(kEraseBlockSize, 0xFF);
    const std::uint64_t blockEnd = std::uint64_t{block} + kEraseBlockSize;
    for (std::size_t i = 0; i < layout_.images.size(); ++i) {
      const NewImage& image = layout_.images[i];
      const std::uint64_t end = std::uint64_t{image.address} + image.size;
      if (end <= block || image.address >= blockEnd) continue;
      const std::uint32_t from = std::max(block, image.address);
      const auto to = static_cast<std::uint32_t>(std::min(end, blockEnd));
      Image(i, from - image.address, std::span(bytes).subspan(from - block, to - from));
      const std::uint32_t header = image.address + kHeaderPacketOffset;
      if (BlockOf(header) == block) {
        headers.push_back({header, Header(i)});
        std::fill_n(bytes.begin() + (header - block), kHeaderPacketSize, 0xFF);
      }
    }
    return bytes;
  }

 private:
  DeviceSession& device_;
  const Layout& layout_;
  const OldBlocks& oldBlocks_;
  const std::vector<std::vector<std::uint8_t>>& prepared_;
};

// The title of the game whose image holds `address` ("" for the boot loader and hidden images).
std::string GameAt(const CartDirectory& directory, const CartEdit& edit, const Layout& layout,
                   std::uint32_t address) {
  for (const NewImage& image : layout.images) {
    if (address >= image.address && address - image.address < image.size &&
        image.editGame != kNone) {
      return TitleOf(directory, edit.games[image.editGame]);
    }
  }
  return "";
}

// Prepares the new games as the write job does; false when one cannot be (the report says why).
bool PrepareNewGames(WriteContext& context, const CartDirectory& directory, const CartEdit& edit,
                     const Layout& layout, std::vector<std::vector<std::uint8_t>>& prepared,
                     EditReport& report) {
  for (std::size_t i = 0; i < layout.images.size(); ++i) {
    const NewImage& image = layout.images[i];
    if (image.placement != Placement::kNew) continue;
    RomEntry entry = CopyRomEntry(edit.games[image.editGame].added);
    entry.saveUnits = image.saveUnits;
    const std::string title = TitleOf(directory, edit.games[image.editGame]);
    std::uint64_t needed = 0;
    GameImage game = PrepareGameImage(
        context, entry, image.slot,
        [&](std::uint64_t size) {
          needed = size;
          return size <= image.size;
        },
        image.size);
    switch (game.trouble) {
      case GameImageTrouble::kUnreadable:
        report.unreadable.push_back({entry.path.string(), game.error});
        return false;
      case GameImageTrouble::kNoRoom:
        report.message = Format(kStrEditGameGrew, title, static_cast<unsigned>(needed), image.size);
        return false;
      case GameImageTrouble::kNotGba:
        report.message = Format(kStrEditNotGba, title);
        return false;
      case GameImageTrouble::kNone:
        break;
    }
    prepared[i] = std::move(game.bytes);
  }
  return true;
}

std::vector<SaveMove> SaveMoves(const CartDirectory& directory, const CartEdit& edit,
                                const Layout& layout) {
  std::vector<SaveMove> moves;
  for (const NewImage& image : layout.images) {
    if (image.editGame == kNone || !edit.games[image.editGame].kept) continue;
    const RomEntry& old = directory.games[*edit.games[image.editGame].kept];
    if (old.saveUnits > 0 && old.saveOffset != image.saveOffset) {
      moves.push_back({old.saveOffset, image.saveOffset, old.saveUnits});
    }
  }
  return moves;
}

}  // namespace

EditReport ApplyCartEdit(WriteContext& context, const CartDirectory& directory,
                         const CartEdit& edit) {
  CartJob& job = context.job;
  DeviceSession& device = job.session();
  System& system = context.system;
  EditReport report;
  job.MarkStarted();
  job.SetProgressRange(0.0, 1.0);
  const std::filesystem::path journalFile = EditJournalFileOf(system.StateFolder(), device.WriterName());

  // Whatever a cut append or edit left is dealt with first; a file that stays blocks the edit,
  // as it would be replaced.
  if (Status resolved = ResolvePendingRecovery(device, system, job.host()); !resolved) {
    report.message = resolved.message();
    return report;
  }
  Result<Layout> laid = LayOut(directory, edit, device.CartCapacity());
  if (!laid) {
    report.message = laid.message();
    return report;
  }
  const Layout& layout = *laid;
  const CartDirectory now = ReadCartDirectory(job, system);
  if (!device.IsOpen()) {
    report.writerLost = true;
    return report;
  }
  if (!SameEntries(now.games, directory.games) || !SameEntries(now.hidden, directory.hidden)) {
    report.message = Text(kStrEditDirectoryChanged);
    return report;
  }
  std::vector<std::vector<std::uint8_t>> prepared(layout.images.size());
  if (!PrepareNewGames(context, directory, edit, layout, prepared, report)) return report;
  if (job.keepSnapshots()) {
    Result<std::optional<SnapshotInfo>> kept = KeepSnapshot(job, system, snapshot_job::kEdit);
    if (!kept) {
      report.message = kept.message();
      report.writerLost = !device.IsOpen();
      return report;
    }
    report.snapshot = std::move(*kept);
  }

  // What the journal keeps: the blocks read before anything is written that hold data of the
  // cartridge, the directory before and after, what names the cartridge, and the save units
  // that move. The blocks are read once, straight into the journal's bytes (sized up front, so
  // that the views into it stay valid); blocks behind the old walk are read only to compare.
  EditJournal journal;
  journal.writer = device.WriterName();
  journal.cartId = device.cartId();
  journal.oldEnd = layout.oldEnd;
  journal.newEnd = layout.newEnd;
  journal.newImages = static_cast<std::uint32_t>(layout.images.size());
  const std::vector<SaveMove> moves = SaveMoves(directory, edit, layout);
  if (!moves.empty()) {
    std::uint32_t first = kSaveRamUnits;
    std::uint32_t end = 0;
    for (const SaveMove& move : moves) {
      first = std::min({first, move.from, move.to});
      end = std::max({end, move.from + move.units, move.to + move.units});
    }
    journal.saveFirst = first;
    journal.saveUnits = end - first;
  }
  for (const std::uint32_t block : layout.blocks) {
    if (block < layout.oldEnd) journal.blocks.push_back(block);
  }
  journal.bytes.reserve(journal.BlockBytes() + std::size_t{journal.saveUnits} * kSaveUnitSize);
  journal.bytes.resize(journal.BlockBytes());
  std::vector<std::vector<std::uint8_t>> behind;  // the blocks behind the old walk
  behind.reserve(layout.blocks.size() - journal.blocks.size());
  OldBlocks oldBlocks;
  const NewBytes bytes(device, layout, oldBlocks, prepared);
  {
    FlashJobScope flash = FlashJobScope::ForWrite(device);
    std::size_t kept = 0;
    for (const std::uint32_t block : layout.blocks) {
      std::vector<std::uint8_t> read = ReadFlash(device, block, kEraseBlockSize);
      if (block < layout.oldEnd) {
        const auto into = std::span(journal.bytes).subspan(kept++ * kEraseBlockSize, kEraseBlockSize);
        std::copy(read.begin(), read.end(), into.begin());
        oldBlocks[block] = into;
      } else {
        oldBlocks[block] = behind.emplace_back(std::move(read));
      }
    }
    std::vector<std::uint8_t> header(kDirectoryReadSize);
    journal.oldDirectory = StartCrc();
    journal.identity = StartCrc();
    for (const OldImage& image : layout.old) {
      bytes.Old(image.address, header);
      journal.oldDirectory = AddEntry(journal.oldDirectory, image.address, header);
      const bool untouched = !std::binary_search(layout.blocks.begin(), layout.blocks.end(),
                                                 BlockOf(image.address + kHeaderPacketOffset));
      if (untouched && image.address != layout.newEnd) {
        journal.identityAt.push_back(image.address);
        journal.identity = AddEntry(journal.identity, image.address, header);
      }
    }
    journal.newDirectory = StartCrc();
    for (std::size_t i = 0; i < layout.images.size(); ++i) {
      bytes.Image(i, 0, header);
      journal.newDirectory = AddEntry(journal.newDirectory, layout.images[i].address, header);
    }
  }
  if (journal.saveUnits > 0) {
    const std::vector<std::uint8_t> saves = ReadSaveUnits(device, journal.saveFirst, journal.saveUnits);
    journal.bytes.insert(journal.bytes.end(), saves.begin(), saves.end());
  }
  if (!device.IsOpen()) {
    report.writerLost = true;
    return report;
  }
  const std::span<const std::uint8_t> oldSaves = std::span(journal.bytes).subspan(journal.BlockBytes());
  const bool journaled = !journal.blocks.empty() || journal.saveUnits > 0;
  if (journaled) {
    std::error_code error;
    std::filesystem::create_directories(journalFile.parent_path(), error);
    int writeError = 0;
    if (error || !WriteFileAtomically(journalFile, EncodeEditJournal(journal), &writeError)) {
      const std::string why = error ? error.message() : std::strerror(writeError);
      report.message = Format(kStrEditJournalNotWritten, journalFile.string(), why);
      return report;
    }
  }
  // Stops the job where a block would not take its bytes: the journal puts the cartridge back.
  const auto stop = [&](std::uint32_t address) {
    report.failed = std::make_pair(GameAt(directory, edit, layout, address), address);
    if (device.IsOpen() && PutJournalBack(device, journal)) (void)RemoveFileDurably(journalFile);
    report.writerLost = !device.IsOpen();
    return report;
  };

  std::vector<HeaderPacket> headers;
  {
    FlashJobScope flash = FlashJobScope::ForWrite(device);
    const auto total = static_cast<std::uint32_t>(layout.blocks.size() * kEraseBlockSize);
    for (std::size_t k = 0; k < layout.blocks.size() && device.IsOpen(); ++k) {
      const std::uint32_t block = layout.blocks[k];
      job.SetProgressText(GameAt(directory, edit, layout, std::max(block, kBootLoaderSize)));
      const std::vector<std::uint8_t> target = bytes.Block(block, headers);
      const BlockWrite written = WriteBlock(device, block, oldBlocks[block], target);
      report.retries += written.retries;
      if (written.touched && device.IsOpen()) {
        ++(written.erased ? report.blocksErased : report.blocksProgrammedOnly);
      }
      if (written.differs && device.IsOpen()) {
        flash.Close();
        return stop(*written.differs);
      }
      job.Report(ProgressWrite, static_cast<double>(k + 1) / layout.blocks.size(), total);
      device.PumpOneMessage();
    }
  }
  if (device.IsOpen() && !moves.empty()) {
    std::vector<std::uint8_t> saves(oldSaves.begin(), oldSaves.end());
    for (const SaveMove& move : moves) {
      std::copy_n(oldSaves.begin() + std::ptrdiff_t{move.from - journal.saveFirst} * kSaveUnitSize,
                  std::size_t{move.units} * kSaveUnitSize,
                  saves.begin() + std::ptrdiff_t{move.to - journal.saveFirst} * kSaveUnitSize);
    }
    WriteSaveUnits(device, journal.saveFirst, saves, oldSaves);
  }
  if (device.IsOpen()) {
    FlashJobScope flash = FlashJobScope::ForWrite(device);
    // Highest first: the lowest header makes the whole new directory visible at once.
    std::sort(headers.begin(), headers.end(),
              [](const HeaderPacket& a, const HeaderPacket& b) { return a.address > b.address; });
    for (const HeaderPacket& header : headers) ProgramPacket(device, header.address, header.bytes);
    for (const HeaderPacket& header : headers) {
      const std::vector<std::uint8_t> back = ReadFlash(device, header.address, kHeaderPacketSize);
      if (device.IsOpen() && back != header.bytes) {
        flash.Close();
        return stop(header.address);
      }
    }
    const bool cut = CutWalkAt(device, layout.newEnd);
    if (cut && device.IsOpen()) ++report.blocksProgrammedOnly;
    // The blocks written are locked again, as a write leaves its range.
    for (const std::uint32_t block : layout.blocks) device.LockRange(block, kEraseBlockSize);
    if (cut) device.LockRange(BlockOf(layout.newEnd), kEraseBlockSize);
  }
  if (!device.IsOpen()) {
    report.writerLost = true;
    return report;
  }
  if (journaled) {
    if (Status removed = RemoveFileDurably(journalFile); !removed) {
      report.message = Format(kStrEditJournalNotRemoved, removed.message());
    }
  }
  report.done = true;
  return report;
}

}  // namespace qz
