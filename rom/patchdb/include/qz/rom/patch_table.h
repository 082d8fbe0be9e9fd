// The game patch database: exact byte patches per game title.
//
// File layout, a sequence of records with no header and no gaps:
//   "GameName" (8 bytes), title (12 bytes), then one or more sections:
//   "SECTION" (7 bytes), offset (u32 LE), length (u32 LE, at most 1,024),
//   expected bytes (length), replacement bytes (length).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace qz {

inline constexpr std::uint32_t kMaxPatchSectionLength = 1024;

struct PatchSection {
  std::uint32_t offset = 0;            // image offset of the patched bytes
  std::vector<std::uint8_t> expected;  // what the image must hold there
  std::vector<std::uint8_t> replacement;  // same length as `expected`
};

struct PatchRecord {
  std::array<std::uint8_t, 12> title{};  // compared with header bytes 0xA0..0xAB
  std::vector<PatchSection> sections;    // in file order; may be empty
};

using PatchTable = std::vector<PatchRecord>;

// Reads the records of a database held in memory. Reading stops silently, keeping the records
// read so far, at a record whose tag is not "GameName", and drops the record being read when
// a section is longer than 1,024 bytes or the data end inside the record's title or a section.
// A title followed by anything but "SECTION" gives a record without sections, and reading goes
// on behind those 7 bytes.
PatchTable ParsePatchDatabase(std::span<const std::uint8_t> bytes);

// The most bytes a database file may hold: a larger file is taken for no database and is not
// read.
inline constexpr std::uint64_t kMaxPatchDatabaseBytes = 16ull * 1024 * 1024;

// The database in `file`; empty when the file cannot be read or is longer than
// kMaxPatchDatabaseBytes.
PatchTable LoadPatchDatabase(const std::filesystem::path& file);

}  // namespace qz
