// A ROM database in the Logiqx XML format that preservation groups publish for their sets:
// <datafile> with an optional <header> (name, description, version) and <game> (or <machine>)
// elements, each with <rom name size crc sha1 [status]> entries. The database is the user's
// own file; nothing here ships one.
//
// It is read with pugixml, which never fetches a document type nor expands entities of its
// own; a file that would need either is refused all the same, with a reason a user can act on:
// a DOCTYPE with an internal subset (the place entities are declared), a reference to any
// entity but XML's five. The file's length is capped before it is read.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qz/platform/result.h"

namespace qz::dat {

// A database file is read whole; this caps it (the largest published sets are a few MB).
inline constexpr std::uint64_t kMaxDatabaseBytes = 64ull << 20;

using Sha1 = std::array<std::uint8_t, 20>;

// One <rom> of a game, with at least one checksum (an entry with neither, "nodump", is left
// out: there is nothing to compare a file with).
struct DatRom {
  std::string game;  // the <game>'s name attribute
  std::string name;  // the <rom>'s name attribute (a file name)
  std::uint64_t size = 0;
  std::optional<std::uint32_t> crc32;
  std::optional<Sha1> sha1;
  bool badDump = false;  // status="baddump": the group knows this dump to be faulty
};

struct RomDatabase {
  std::string name;         // <header><name>, empty without one
  std::string description;  // <header><description>
  std::string version;      // <header><version>
  std::vector<DatRom> roms;  // in the file's order
};

// The database in `xml`. Fails with the reason alone (the string table's words, e.g. "it is
// not well-formed XML (...)"), for the caller to put behind the file's name.
Result<RomDatabase> ParseRomDatabase(std::string_view xml);

// The database in the regular file at `path`, at most kMaxDatabaseBytes long. Fails with one
// line naming the file and why it cannot be used.
Result<RomDatabase> LoadRomDatabase(const std::filesystem::path& path);

// 40 lower-case hex digits; 8 for a CRC32.
std::string HexText(const Sha1& sha1);
std::string HexText(std::uint32_t crc32);

}  // namespace qz::dat
