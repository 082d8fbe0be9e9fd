// The texts of one row of the ROM list, from the string table.
#pragma once

#include <cstdint>
#include <string>

#include "qz/rom/rom_entry.h"
#include "qz_protocol.h"

namespace qz {

// Cartridge signature of the second cartridge model: the only one that takes cheat codes.
inline constexpr std::uint32_t kSecondModelSignature = QZ_MODEL2_SIGNATURE;

// Columns of the ROM list.
enum RomListColumn : int {
  kColumnIcon = 0,
  kColumnFileName = 1,
  kColumnRomName = 2,
  kColumnRomSize = 3,
  kColumnSaverSize = 4,
  kColumnGoldenFinger = 5,
};

// The title of a column.
std::string ColumnTitle(int column);

// The text of `entry` in `column` (1 to 5; empty for 0 and others). Texts are UTF-8. Column 5
// refreshes the cheat state first (UpdateState), as every showing of the row does.
std::string RowText(RomEntry& entry, int column, std::uint32_t cartSignature);

// "%.2fM" of bytes / 131,072 and "%dK" of save units × 128.
std::string MegabitText(std::uint32_t bytes);
std::string SaveSizeText(std::uint32_t saveUnits);

}  // namespace qz
