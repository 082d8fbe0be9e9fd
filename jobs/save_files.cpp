#include "qz/jobs/save_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "qz/jobs/command.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/link/session_scope.h"
#include "qz/platform/regular_file.h"
#include "qz/rom/rom_image.h"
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
  Result<std::uint64_t> size = RegularFileSize(file);
  if (!size) return Fail(job, size.message());
  // An empty file is no save, not an erased one; a longer one loses its end only if asked.
  if (*size == 0) return Fail(job, Format(kStrSaveFileEmpty, file.c_str()));
  const std::uint64_t area = std::uint64_t{selected->saveUnits} * kSaveUnitSize;
  if (area == 0) return Fail(job, Format(kStrNoSaveArea, selected->title.c_str()));
  if (*size > area && job.host().MessageBox(DroppedBytesText(file, *size, area), Text(kStrWarningCaption),
                                          Buttons::kYesNo, Icon::kWarning) != Answer::kYes) {
    return {SaveFileOutcome::kDeclined, {}};
  }
  Status restored = RestoreSramFromFile(job, file, static_cast<std::uint8_t>(selected->saveOffset),
                                        selected->saveUnits);
  if (!restored) return Fail(job, restored.message());
  if (!job.session().IsOpen()) return Fail(job, Format(kStrWriterLostRestore, file.c_str()));
  return {};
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
  return commands;
}

}  // namespace qz
