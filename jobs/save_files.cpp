#include "qz/jobs/save_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "qz/jobs/command.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/save_safety.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/link/session_scope.h"
#include "qz/platform/file_reader.h"
#include "qz/rom/rom_image.h"
#include "qz/resources/file_reasons.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

using namespace resources;

constexpr std::uint32_t kReadBackPause = 200;  // ms before a read-back takes the writer

// The folder the file goes into must exist and take new files, so that a read-back that
// cannot be stored fails before the cartridge is read.
Status CheckWritableFolder(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error) || ::access(folder.c_str(), W_OK) != 0) {
    return Status::Fail(Format(kStrFolderNotWritable, file.c_str(), folder.c_str()));
  }
  return Status::Ok();
}

SaveFileResult Fail(CartJob& job, std::string message) {
  job.host().MessageBox(message, Text(kStrErrorCaption), Buttons::kOk, Icon::kError);
  return {SaveFileOutcome::kFailed, std::move(message)};
}

SaveFileResult NoSelection(CartJob& job) {
  job.host().MessageBox(Text(kStrNoRomSelected), Text(kStrErrorCaption), Buttons::kOk, Icon::kError);
  return {SaveFileOutcome::kNoSelection, {}};
}

// Why a command cannot act on `part` of `entry` on a cartridge of `capacity`: nothing when it
// can.
std::optional<std::string> RefusalOf(const RomEntry& entry, std::uint32_t capacity, GamePart part) {
  // A file not yet written has a placeholder flash address and save unit (0): they are the
  // first game's, whose save a restore would overwrite.
  if (!entry.onCard) {
    const std::string name = entry.path.empty() ? entry.title : entry.path.string();
    return Format(kStrNotOnCartridge, name.c_str());
  }
  if (Status fits = CheckGameArea(entry, capacity, part); !fits) return fits.message();
  return std::nullopt;
}

std::optional<std::string> RefusalOf(const RomEntry& entry, const DeviceSession& device,
                                     GamePart part) {
  return RefusalOf(entry, device.CartCapacity(), part);
}

SaveFileResult Refuse(CartJob& job, std::string message) {
  job.host().MessageBox(message, Text(kStrErrorCaption), Buttons::kOk, Icon::kError);
  return {SaveFileOutcome::kRefused, std::move(message)};
}

std::string DroppedBytesText(const std::filesystem::path& file, std::uint64_t size,
                             std::uint64_t area) {
  using ull = unsigned long long;
  return Format(kStrSaveFileTooLong, file.c_str(), static_cast<ull>(size), static_cast<ull>(area),
                static_cast<ull>(size - area), static_cast<ull>(area));
}

}  // namespace

Status ReadGameToFile(CartJob& job, System& system, const std::filesystem::path& file,
                      std::uint32_t flashAddress, std::uint32_t length) {
  if (Status folder = CheckWritableFolder(file); !folder) return folder;
  FlashJobScope flash = FlashJobScope::ForRead(job.session(), system, kReadBackPause);
  std::vector<std::uint8_t> buffer(length);
  job.SetProgressText(file.string());
  job.session().ReadRom(buffer.data(), length, flashAddress, job);
  flash.Close();
  return StoreReadBack(job.session(), file, buffer);
}

SaveFileResult SaveCurrentGame(CartJob& job, System& system, const RomEntry* selected,
                               const std::filesystem::path& file) {
  job.MarkStarted();
  if (selected == nullptr) return NoSelection(job);
  if (auto refusal = RefusalOf(*selected, job.session(), GamePart::kImage)) {
    return Refuse(job, std::move(*refusal));
  }
  Status read = ReadGameToFile(job, system, file, selected->flashOffset, selected->size);
  if (!read) return Fail(job, read.message());
  return {};
}

SaveFileResult BackupCurrentSram(CartJob& job, const RomEntry* selected,
                                 const std::filesystem::path& file) {
  job.MarkStarted();
  if (selected == nullptr) return NoSelection(job);
  if (auto refusal = RefusalOf(*selected, job.session(), GamePart::kSave)) {
    return Refuse(job, std::move(*refusal));
  }
  Status saved = BackupSramToFile(job, file, static_cast<std::uint8_t>(selected->saveOffset),
                                  selected->saveUnits);
  if (!saved) return Fail(job, saved.message());
  return {};
}

Result<FittedSave> FitSaveFile(const std::filesystem::path& file, std::uint32_t areaBytes) {
  constexpr std::size_t kClockTrailer = 16;
  FileResult<std::string> read = ReadFileText(file, 4u << 20);
  if (!read) return Status::Fail(resources::UnreadableFileText(read.error()));
  if (read->empty()) return Status::Fail(Format(kStrSaveFileEmpty, file.c_str()));
  FittedSave fitted;
  std::size_t size = read->size();
  if (size % 512 == kClockTrailer) {
    size -= kClockTrailer;
    fitted.clockDropped = true;
  }
  if (size > areaBytes) {
    return Status::Fail(Format(kStrSaveWithGameTooLong, file.c_str(), static_cast<unsigned long long>(size),
                               static_cast<unsigned>(areaBytes)));
  }
  fitted.bytes.assign(areaBytes, kSramPadByte);
  std::copy_n(read->begin(), size, fitted.bytes.begin());
  return fitted;
}

SaveFileResult RestoreCurrentSram(CartJob& job, const RomEntry* selected,
                                  const std::filesystem::path& file) {
  job.MarkStarted();
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    std::string text = Format(kStrFileCantOpen, file.c_str());
    job.host().MessageBox(text, Text(kStrErrorCaption), Buttons::kOk, Icon::kError);
    return {SaveFileOutcome::kFailed, std::move(text)};
  }
  if (selected == nullptr) return NoSelection(job);
  if (auto refusal = RefusalOf(*selected, job.session(), GamePart::kSave)) {
    return Refuse(job, std::move(*refusal));
  }
  FileResult<std::uint64_t> size = RegularFileLength(file);
  if (!size) return Fail(job, UnreadableFileText(size.error()));
  // An empty file is no save, not an erased one; a longer one loses its end only if asked.
  if (*size == 0) return Fail(job, Format(kStrSaveFileEmpty, file.c_str()));
  const std::uint64_t area = std::uint64_t{selected->saveUnits} * kSaveUnitSize;
  if (area == 0) return Fail(job, Format(kStrNoSaveArea, selected->title.c_str()));
  if (*size > area && job.host().MessageBox(DroppedBytesText(file, *size, area), Text(kStrWarningCaption),
                                          Buttons::kYesNo, Icon::kWarning) != Answer::kYes) {
    return {SaveFileOutcome::kDeclined, {}};
  }
  CommandResult kept;
  if (!KeepSnapshotFor(job, snapshot_job::kRestore, kept)) return Fail(job, kept.message);
  Status restored = RestoreSramFromFile(job, file, static_cast<std::uint8_t>(selected->saveOffset),
                                        selected->saveUnits);
  SaveFileResult result;
  if (!restored) result = Fail(job, restored.message());
  if (restored && !job.session().IsOpen()) result = Fail(job, Format(kStrWriterLostRestore, file.c_str()));
  result.snapshot = std::move(kept.snapshot);
  return result;
}

ListCommands AvailableCommands(bool writerOpen, std::uint32_t capacity,
                               std::span<const RomEntry> list, const RomEntry* selected) {
  ListCommands commands;
  if (!writerOpen || capacity == 0) return commands;
  const bool anyNew =
      std::any_of(list.begin(), list.end(), [](const RomEntry& entry) { return !entry.onCard; });
  commands.addGame = list.size() < kMaxMenuGames;
  commands.removeGame = !list.empty();
  commands.writeAll = anyNew;
  // The same rule as the jobs': a row the jobs would refuse has their commands off.
  const auto acts = [&](GamePart part) {
    return selected != nullptr && !RefusalOf(*selected, capacity, part);
  };
  commands.saveCurrent = acts(GamePart::kImage);
  commands.backupSram = acts(GamePart::kSave);
  commands.restoreSram = commands.backupSram;
  if (selected != nullptr && !selected->onCard) {
    commands.selectionHint = kStrSelectionNotOnCartridge;
  } else if (selected != nullptr && !(commands.saveCurrent && commands.backupSram)) {
    commands.selectionHint = kStrSelectionDamaged;
  }
  commands.checks = true;
  commands.saveSets =
      std::any_of(list.begin(), list.end(), [](const RomEntry& entry) { return entry.onCard; });
  commands.dropSaveFile = selected != nullptr && !selected->onCard && !selected->saveFile.empty();
  return commands;
}

}  // namespace qz
