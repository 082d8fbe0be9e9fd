// Where a game's cheat file lies: the index "Roms.Txt" of a cheat folder maps a game's title,
// game code and maker code to a record number, which names the file.
//
// Two folders hold cheat files: the user's own and the one shipped in the program's data
// folder. An installed program's folder is read-only (and may hold none), so the user's
// folder is looked in first and every edit is saved there; the shipped files are read only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qz {

struct CheatFolders {
  CheatFolders() = default;
  // One folder that is both read and written (tests, tools).
  CheatFolders(std::filesystem::path folder) : own(std::move(folder)) {}  // NOLINT: implicit
  CheatFolders(std::filesystem::path ownFolder, std::filesystem::path shippedFolder)
      : own(std::move(ownFolder)), shipped(std::move(shippedFolder)) {}

  std::filesystem::path own;      // looked in first; edited cheats are saved here
  std::filesystem::path shipped;  // looked in when `own` has no such file; never written
};

// The user's cheat folder: $XDG_DATA_HOME/QZClient/QZ_GH, or ~/.local/share/QZClient/QZ_GH
// when XDG_DATA_HOME is unset or not absolute. Not made until a cheat file is saved into it.
std::filesystem::path UserCheatFolder();

// The user's cheat folder, then the "QZ_GH" folder below the program's data folder.
CheatFolders CheatFolder(const std::filesystem::path& programFolder);

// The record number of the first index record whose title, game code and maker code equal the
// given header bytes (12, 4 and 2 bytes, NUL-padded), or -1 when none does or the index cannot
// be read. Keys missing from a record take the values of the last record that had them.
std::int32_t FindIndexRecord(const std::filesystem::path& indexFile, std::string_view title12,
                             std::string_view gameCode4, std::string_view makerCode2);

}  // namespace qz
