// Moving one game's data between the cartridge and files: reading the game back into an image
// file, backing up its save area into a save file and restoring it from one, and when the
// list's cartridge commands are available.
//
// A save file is the raw save area of one game: saveUnits x 16 KB, no header. ".qzf", ".mvf"
// and ".sav" all name this format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <utility>

#include "qz/jobs/command.h"
#include "qz/platform/result.h"
#include "qz/platform/system.h"
#include "qz/rom/rom_entry.h"
#include "qz/saves/snapshot_store.h"

namespace qz {


// Busy-guarded: reads `length` bytes of flash from `flashAddress` and replaces the file with
// them (the game as stored: stamped header, patches and cheat bytes included). Fails, naming
// the file, when its folder cannot take it (then nothing is read), when the writer is lost
// during the read (an earlier file is left as it was: StoreReadBack), or when the file cannot
// be written.
Status ReadGameToFile(CartJob& job, System& system, const std::filesystem::path& file,
                      std::uint32_t flashAddress, std::uint32_t length);

// A save file as emulators write it, fitted to a save area of `areaBytes`: raw, shorter (the
// rest is erased save RAM, 0xFF), or with a 16-byte clock trailer after the save data (a length
// 16 bytes past a multiple of 512: the trailer is dropped and `clockDropped` says so). Fails,
// naming the file, when it cannot be read or is not a regular file, is empty, or holds more
// than the area.
struct FittedSave {
  std::vector<std::uint8_t> bytes;  // areaBytes long
  bool clockDropped = false;
};
Result<FittedSave> FitSaveFile(const std::filesystem::path& file, std::uint32_t areaBytes);

enum class SaveFileOutcome {
  kDone,
  kNoSelection,  // no row was selected: nothing was transferred
  kRefused,      // the entry is no game on the cartridge (a file not yet written, whose flash
                 // address and save area are not the cartridge's), or its directory entry
                 // claims more than the cartridge holds (CheckGameArea): nothing was
                 // transferred
  kFailed,       // a file could not be read or written, or the writer was lost
  kDeclined,     // the user did not confirm: nothing was transferred
};

struct SaveFileResult {
  SaveFileResult() = default;
  SaveFileResult(SaveFileOutcome outcome, std::string message = {})  // NOLINT: {outcome, message}
      : outcome(outcome), message(std::move(message)) {}

  SaveFileOutcome outcome = SaveFileOutcome::kDone;
  std::string message;  // for kFailed: names the file or the writer
  std::optional<SnapshotInfo> snapshot;  // the save RAM kept before a restore changed it
};

// The three list commands on the selected entry (null: none selected, which shows
// "No rom was selected."). Each acts only on an entry on the cartridge whose area it moves lies
// within the cartridge (CheckGameArea): any other is refused with a message naming it, before
// anything is sent to the writer, so that a row not yet written or a damaged header can never
// read the flash at a wrong address or land in another game's save area. Failures and refusals
// are shown through the job's host and returned.
// Save Current Game: the entry's `size` bytes from its `flashOffset` into `file`.
SaveFileResult SaveCurrentGame(CartJob& job, System& system, const RomEntry* selected,
                               const std::filesystem::path& file);
// Backup Current Sram: the entry's save area into `file` (saveUnits x 16 KB; empty for 0).
SaveFileResult BackupCurrentSram(CartJob& job, const RomEntry* selected,
                                 const std::filesystem::path& file);
// Restore Sram for Current: at most the save area's size from the start of `file` into the
// entry's save area; what a short file does not cover is written as erased save RAM (0xFF).
// A file that does not exist shows "File %s can't open" and transfers nothing; so does (with its
// own message) an empty file, a file that is not a regular file, or an entry without a save
// area. A file longer than the save area is restored only once the user agrees to drop its
// end (else kDeclined).
SaveFileResult RestoreCurrentSram(CartJob& job, const RomEntry* selected,
                                  const std::filesystem::path& file);

// Which cartridge commands of the list are enabled. A cartridge command needs the writer
// open and a cartridge of non-zero capacity.
struct ListCommands {
  bool addGame = false;       // and fewer rows than the menu lists (127)
  bool removeGame = false;    // and at least one row
  bool writeAll = false;      // and some entry not on the cartridge
  bool saveCurrent = false;   // and a selected entry the job above takes
  bool backupSram = false;    // the same
  bool restoreSram = false;   // the same
  bool checks = false;        // save RAM check, battery check, ROM check, format, check files
  bool saveSets = false;      // every game's save or image at once: and a game on the cartridge
  bool dropSaveFile = false;  // and a selected entry not on it that carries a save file
  // Why the selected row's commands are off, for the status bar: a string-table id, 0 when
  // they are on or when nothing is selected.
  std::uint32_t selectionHint = 0;
};
// `selected` is the selected row's entry (null: none).
ListCommands AvailableCommands(bool writerOpen, std::uint32_t capacity,
                               std::span<const RomEntry> list, const RomEntry* selected);

}  // namespace qz
