// Where a game's cheat file lies: the index "Roms.Txt" of the cheat folder maps a game's
// title, game code and maker code to a record number.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace qz {

// The cheat folder below the program's data folder.
std::filesystem::path CheatFolder(const std::filesystem::path& programFolder);

// The record number of the first index record whose title, game code and maker code equal the
// given header bytes (12, 4 and 2 bytes, NUL-padded), or -1 when none does or the index cannot
// be read. Keys missing from a record take the values of the last record that had them.
std::int32_t FindIndexRecord(const std::filesystem::path& indexFile, std::string_view title12,
                             std::string_view gameCode4, std::string_view makerCode2);

}  // namespace qz
