/*
 * Moves save RAM between a cartridge, save folders and the user's snapshot store, and reads every
 * game image into a folder. The jobs that touch the cartridge read its directory, turn it into
 * CartGame records with CartGames, talk to the writer inside a BusyScope or FlashJobScope, and
 * check IsOpen afterwards to detect a lost link. Restores go through PutSavesBack, which matches
 * kept saves to the cartridge's games and, before the first write, keeps a snapshot of the current
 * save RAM through KeepSnapshot. The save set jobs return a SaveSetReport whose lines describe
 * each game, and Stopped marks one that was cut short.
 */
#include "qz/jobs/save_safety.h"

#include <algorithm>
#include <cstring>

#include "qz/jobs/layout.h"
#include "qz/jobs/sram_banks.h"
#include "qz/link/session_scope.h"
#include "qz/link/status.h"
#include "qz/resources/strings.h"
#include "qz/saves/save_match.h"

namespace qz {

namespace {

using resources::Format;
using resources::Text;

constexpr std::uint32_t kReadAllPause = 200;  // ms before the read-back takes the link

// Identifies the inserted cartridge by its id and capacity; snapshots and save folders are tagged
// with it, and RestoreSnapshot compares it before writing the whole save RAM back.
CartridgeKey KeyOf(const DeviceSession& session) {
  return {session.cartId(), session.CartCapacity()};
}

bool SaveAreaInRam(const CartGame& game) {
  // The offset is checked first so that the size is compared with the room left, kSaveRamBytes -
  // saveOffset, which cannot wrap; an area ending exactly at the end of save RAM passes, as does
  // an empty area at offset kSaveRamBytes.
  return game.saveOffset <= kSaveRamBytes && game.saveSize <= kSaveRamBytes - game.saveOffset;
}

// Keeps whatever lines and snapshot the passed report already holds, so a job stopped after taking
// a snapshot still reports it.
SaveSetReport Stopped(std::string message, SaveSetReport report = {}) {
  report.ok = false;
  report.message = std::move(message);
  return report;
}

std::string SkippedLine(const CartGame& game, SkipReason reason) {
  switch (reason) {
    case SkipReason::kGameGone:
      return Format(resources::kStrSaveSkippedGone, game.slot, game.title.c_str());
    case SkipReason::kNoSaveArea:
      return Format(resources::kStrSaveSkippedNoArea, game.slot, game.title.c_str());
    case SkipReason::kAreaTooSmall:
      return Format(resources::kStrSaveSkippedTooSmall, game.slot, game.title.c_str());
    case SkipReason::kDamaged:
      break;
  }
  // kDamaged, and any value outside the listed cases, ends here with the damaged-area text.
  return Format(resources::kStrSaveAreaDamaged, game.slot, game.title.c_str());
}

// Writes `bytes` into the save area of `target`, padded as erased save RAM. False when the
// writer was lost.
bool PutSave(CartJob& job, const CartGame& target, std::span<const std::uint8_t> bytes) {
  // Bytes past the given save stay at the pad byte and bytes past saveSize are dropped: a 10-byte
  // save for a 16-byte area leaves 6 pad bytes at the end.
  std::vector<std::uint8_t> area(target.saveSize, kSramPadByte);
  std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), area.size()), area.begin());
  BusyScope busy(job.session());
  job.SetProgressText(target.title);
  // The first bank is saveOffset divided by the bank size, so the write starts at the start of
  // that bank.
  WriteSram(job, area.data(), target.saveSize, static_cast<std::uint8_t>(target.saveOffset / kSramBankSize));
  // WriteSram returns nothing; a closed session after it is the only sign that the writer went
  // away.
  return job.session().IsOpen();
}

// A kept save and where it comes from, for the restores.
struct KeptSave {
  CartGame game;
  // Called only for matched saves, so a file or snapshot slice is read just before it is written;
  // when it fails, that save is reported as damaged.
  std::function<Result<std::vector<std::uint8_t>>()> load;
};

// Matches `kept` to the cartridge's `games`, keeps a snapshot, then puts each matched save
// onto its game.
SaveSetReport PutSavesBack(CartJob& job, System& system, const std::vector<KeptSave>& kept,
                           const std::vector<CartGame>& games,
                           std::span<const std::uint32_t> chosenSlots, std::string_view jobName) {
  SaveSetReport report;
  std::vector<CartGame> keptGames;
  for (const KeptSave& save : kept) keptGames.push_back(save.game);
  const SaveMatchPlan plan = MatchSaves(keptGames, games, chosenSlots);
  // Slots asked for that match no game are listed first, ahead of the per-save lines.
  for (const std::uint32_t slot : plan.unknownSlots) {
    report.lines.push_back(Format(resources::kStrUnknownSlot, slot));
  }
  struct Move {
    std::size_t kept;
    // Points into `games`, which outlives the moves.
    const CartGame* to;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Move> moves;
  std::vector<std::pair<std::size_t, std::string>> lines;  // by kept save, sorted at the end
  for (const SkippedSave& skipped : plan.skipped) {
    lines.emplace_back(skipped.kept, SkippedLine(kept[skipped.kept].game, skipped.reason));
  }
  for (const SaveMatch& match : plan.matches) {
    const CartGame& from = kept[match.kept].game;
    Result<std::vector<std::uint8_t>> bytes = kept[match.kept].load();
    // A save that fails to load is skipped with its load error, and the other saves still go on.
    if (!bytes) {
      lines.emplace_back(match.kept, Format(resources::kStrSaveSkippedDamaged, from.slot,
                                            from.title.c_str(), bytes.message().c_str()));
      continue;
    }
    moves.push_back({match.kept, &games[match.target], std::move(*bytes)});
  }
  // The snapshot is taken only when at least one save will be written, and before the first write;
  // a failure here stops the job with nothing written.
  if (!moves.empty()) {
    Result<std::optional<SnapshotInfo>> snapshot = KeepSnapshot(job, system, jobName);
    // On this stop, and on the writer loss below, the report holds only the unknown-slot lines and
    // any snapshot: the lines gathered in `lines` are not added.
    if (!snapshot) return Stopped(snapshot.message(), std::move(report));
    report.snapshot = std::move(*snapshot);
  }
  for (const Move& move : moves) {
    if (!PutSave(job, *move.to, move.bytes)) {
      return Stopped(Format(resources::kStrWriterLostRestore, move.to->title.c_str()), std::move(report));
    }
    lines.emplace_back(move.kept, Format(resources::kStrSaveRestoredLine, move.to->slot,
                                         move.to->title.c_str(), kept[move.kept].game.slot));
  }
  // Sorting by kept index puts the lines in kept-save order whatever stage produced them; being
  // stable, it keeps the order of lines that share an index.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& line : lines) report.lines.push_back(std::move(line.second));
  return report;
}

}  // namespace

std::vector<CartGame> CartGames(std::span<const RomEntry> directory) {
  std::vector<CartGame> games;
  for (std::size_t i = 0; i < directory.size(); ++i) {
    const RomEntry& entry = directory[i];
    // Slots are numbered from 1 by directory position, and save offset and size are turned from
    // save units into bytes: an entry at index 0 with saveUnits 2 becomes slot 1 with 2 ×
    // kSaveUnitSize save bytes.
    games.push_back({static_cast<std::uint32_t>(i + 1), entry.title, entry.gameCode, entry.flashOffset,
                     entry.size, entry.saveOffset * kSaveUnitSize, entry.saveUnits * kSaveUnitSize});
  }
  return games;
}

SnapshotStore UserSnapshots(System& system) { return SnapshotStore(system.StateFolder() / "snapshots"); }

Result<std::optional<SnapshotInfo>> KeepSnapshot(CartJob& job, System& system,
                                                 std::string_view jobName) {
  // With snapshots off the result is a success that holds no snapshot, so callers go on as if one
  // had been kept.
  if (!job.keepSnapshots()) return std::optional<SnapshotInfo>{};
  DeviceSession& device = job.session();
  // The directory is read first, so the snapshot records which games the saved RAM belonged to.
  const std::vector<RomEntry> directory = ReadCartDirectory(job, system).games;
  std::vector<std::uint8_t> ram(kSaveRamBytes);
  {
    BusyScope busy(device);
    job.SetProgressText(Text(resources::kStrSnapshotProgress));
    ReadSram(job, ram.data(), kSaveRamBytes, 0);
  }
  // A closed session after the read means the RAM image may be incomplete, so nothing is stored.
  if (!device.IsOpen()) return Status::Fail(Text(resources::kStrSnapshotWriterLost));
  Result<SnapshotInfo> kept =
      UserSnapshots(system).Keep(KeyOf(device), jobName, system.UnixTime(), CartGames(directory), ram);
  if (!kept) return Status::Fail(kept.message() + "\n" + Text(resources::kStrSnapshotStopped));
  return std::optional<SnapshotInfo>(std::move(*kept));
}

// Returns false with a kFileError result ready to hand back; on success result.snapshot can still
// be empty when snapshots are off.
bool KeepSnapshotFor(CartJob& job, std::string_view jobName, CommandResult& result) {
  Result<std::optional<SnapshotInfo>> kept = KeepSnapshot(job, job.session().system(), jobName);
  if (!kept) {
    result.outcome = JobOutcome::kFileError;
    result.message = kept.message();
    return false;
  }
  result.snapshot = std::move(*kept);
  return true;
}

std::string SnapshotKeptText(const SnapshotInfo& snapshot) {
  return Format(resources::kStrSnapshotKept, snapshot.id.c_str(), snapshot.id.c_str());
}

SaveSetReport BackupAllSaves(CartJob& job, System& system, const std::filesystem::path& folder) {
  DeviceSession& device = job.session();
  const std::vector<CartGame> games = CartGames(ReadCartDirectory(job, system).games);
  std::vector<std::uint8_t> ram(kSaveRamBytes);
  // When reading the directory already lost the writer, the read is skipped and the check below
  // stops the job.
  if (device.IsOpen()) {
    BusyScope busy(device);
    job.SetProgressText(folder.string());
    ReadSram(job, ram.data(), kSaveRamBytes, 0);
  }
  if (!device.IsOpen()) return Stopped(Format(resources::kStrReadCutFileKept, folder.c_str()));

  SaveSetReport report;
  std::vector<FolderItem> items;
  for (const CartGame& game : games) {
    // Games without a save area are left out silently; areas outside save RAM are listed as
    // damaged.
    if (game.saveSize == 0) continue;
    if (!SaveAreaInRam(game)) {
      report.lines.push_back(SkippedLine(game, SkipReason::kDamaged));
      continue;
    }
    // The items are views into `ram`, which stays alive until WriteSaveFolder returns.
    items.push_back({game, std::span<const std::uint8_t>(ram).subspan(game.saveOffset, game.saveSize)});
  }
  if (items.empty()) return Stopped(Text(resources::kStrNoSavesToKeep), std::move(report));
  Result<SaveFolder> written = WriteSaveFolder(folder, FolderKind::kSaves, KeyOf(device), items);
  if (!written) return Stopped(written.message(), std::move(report));
  for (const FolderFile& file : written->files) {
    report.lines.push_back(Format(resources::kStrSaveKeptLine, file.game.slot, file.game.title.c_str(),
                                  file.file.c_str()));
  }
  return report;
}

SaveSetReport ReadAllGames(CartJob& job, System& system, const std::filesystem::path& folder) {
  DeviceSession& device = job.session();
  const std::vector<RomEntry> directory = ReadCartDirectory(job, system).games;
  const std::uint32_t capacity = device.CartCapacity();
  SaveSetReport report;
  std::vector<CartGame> games;
  std::vector<std::vector<std::uint8_t>> images;
  {
    // The read scope holds the flash for every image and is closed before the folder is written.
    FlashJobScope flash = FlashJobScope::ForRead(device, system, kReadAllPause);
    const std::vector<CartGame> all = CartGames(directory);
    for (std::size_t i = 0; i < directory.size() && device.IsOpen(); ++i) {
      if (Status area = CheckGameArea(directory[i], capacity, GamePart::kImage); !area) {
        report.lines.push_back(area.message());
        continue;
      }
      // `games` and `images` grow together only for areas that pass the check, so index i of one
      // matches index i of the other when the folder items are built.
      std::vector<std::uint8_t>& image = images.emplace_back(all[i].romSize);
      job.SetProgressText(all[i].title);
      device.ReadRom(image.data(), all[i].romSize, all[i].flashOffset, job);
      games.push_back(all[i]);
    }
  }
  // This stop starts a fresh report, so the area lines collected above are not returned.
  if (!device.IsOpen()) return Stopped(Format(resources::kStrReadCutFileKept, folder.c_str()));
  std::vector<FolderItem> items;
  for (std::size_t i = 0; i < games.size(); ++i) items.push_back({games[i], images[i]});
  Result<SaveFolder> written = WriteSaveFolder(folder, FolderKind::kGames, KeyOf(device), items);
  if (!written) return Stopped(written.message(), std::move(report));
  for (const FolderFile& file : written->files) {
    report.lines.push_back(Format(resources::kStrGameReadLine, file.game.slot, file.game.title.c_str(),
                                  file.file.c_str()));
  }
  return report;
}

SaveSetReport RestoreAllSaves(CartJob& job, System& system, const std::filesystem::path& folder,
                              std::span<const std::uint32_t> chosenSlots) {
  // The folder is read before the cartridge, so a bad folder stops the job without touching the
  // writer.
  Result<SaveFolder> set = ReadSaveFolder(folder, FolderKind::kSaves);
  if (!set) return Stopped(set.message());
  const std::vector<CartGame> games = CartGames(ReadCartDirectory(job, system).games);
  if (!job.session().IsOpen()) return Stopped(Text(resources::kStrSnapshotWriterLost));
  std::vector<KeptSave> kept;
  for (const FolderFile& file : set->files) {
    // The loaders hold references to `folder` and to elements of set->files; both live until
    // PutSavesBack returns, and only PutSavesBack calls the loaders.
    kept.push_back({file.game, [&folder, &file] { return ReadFolderFile(folder, file); }});
  }
  return PutSavesBack(job, system, kept, games, chosenSlots, snapshot_job::kRestoreSaves);
}

SaveSetReport RestoreSnapshot(CartJob& job, System& system, std::string_view id,
                              std::span<const std::uint32_t> chosenSlots) {
  const SnapshotStore store = UserSnapshots(system);
  Result<SnapshotInfo> snapshot = store.Find(id);
  if (!snapshot) return Stopped(snapshot.message());
  Result<std::vector<std::uint8_t>> ram = store.LoadSaveRam(*snapshot);
  if (!ram) return Stopped(ram.message());
  const std::vector<CartGame> games = CartGames(ReadCartDirectory(job, system).games);
  if (!job.session().IsOpen()) return Stopped(Text(resources::kStrSnapshotWriterLost));

  // The whole save RAM is written back in one pass only when no slots were chosen, the cartridge
  // holds the same games, has the same id and capacity, and the stored image is full size;
  // otherwise each game's save is matched and written on its own.
  if (chosenSlots.empty() && games == snapshot->games && KeyOf(job.session()) == snapshot->cart &&
      ram->size() == kSaveRamBytes) {
    SaveSetReport report;
    // The current RAM is kept first, so this restore can itself be undone.
    Result<std::optional<SnapshotInfo>> before = KeepSnapshot(job, system, snapshot_job::kRestoreSnapshot);
    if (!before) return Stopped(before.message());
    report.snapshot = std::move(*before);
    BusyScope busy(job.session());
    job.SetProgressText(snapshot->id);
    WriteSram(job, ram->data(), kSaveRamBytes, 0);
    if (!job.session().IsOpen()) {
      return Stopped(Format(resources::kStrWriterLostRestore, snapshot->id.c_str()), std::move(report));
    }
    report.lines.push_back(Format(resources::kStrWholeSaveRamRestored, snapshot->id.c_str()));
    return report;
  }
  std::vector<KeptSave> kept;
  const std::vector<std::uint8_t>& bytes = *ram;
  for (const CartGame& game : snapshot->games) {
    // Each loader slices the game's area out of the snapshot's RAM; `bytes` and `game` refer to
    // data owned by `ram` and `snapshot`, which live until PutSavesBack returns.
    kept.push_back({game, [&bytes, &game]() -> Result<std::vector<std::uint8_t>> {
                      // An area outside save RAM, or one that runs past a short stored image, is
                      // refused.
                      if (!SaveAreaInRam(game) || game.saveOffset + game.saveSize > bytes.size()) {
                        return Status::Fail(Text(resources::kStrManifestNotOurs));
                      }
                      return std::vector<std::uint8_t>(bytes.begin() + game.saveOffset,
                                                       bytes.begin() + game.saveOffset + game.saveSize);
                    }});
  }
  return PutSavesBack(job, system, kept, games, chosenSlots, snapshot_job::kRestoreSnapshot);
}

SaveSetReport ExportSnapshot(System& system, std::string_view id, const std::filesystem::path& folder) {
  const SnapshotStore store = UserSnapshots(system);
  Result<SnapshotInfo> snapshot = store.Find(id);
  if (!snapshot) return Stopped(snapshot.message());
  Result<std::vector<std::uint8_t>> ram = store.LoadSaveRam(*snapshot);
  if (!ram) return Stopped(ram.message());
  SaveSetReport report;
  std::vector<FolderItem> items;
  for (const CartGame& game : snapshot->games) {
    if (game.saveSize == 0) continue;
    if (!SaveAreaInRam(game) || game.saveOffset + game.saveSize > ram->size()) {
      report.lines.push_back(SkippedLine(game, SkipReason::kDamaged));
      continue;
    }
    items.push_back({game, std::span<const std::uint8_t>(*ram).subspan(game.saveOffset, game.saveSize)});
  }
  if (items.empty()) return Stopped(Text(resources::kStrNoSavesToKeep), std::move(report));
  // Tagged with the cartridge key stored in the snapshot, not with the key of any inserted
  // cartridge.
  Result<SaveFolder> written = WriteSaveFolder(folder, FolderKind::kSaves, snapshot->cart, items);
  if (!written) return Stopped(written.message(), std::move(report));
  for (const FolderFile& file : written->files) {
    report.lines.push_back(Format(resources::kStrSaveKeptLine, file.game.slot, file.game.title.c_str(),
                                  file.file.c_str()));
  }
  return report;
}

}  // namespace qz
