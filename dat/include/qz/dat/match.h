// Whether a dump is one a ROM database knows, and what to call it when it is not.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qz/dat/checksums.h"
#include "qz/dat/rom_database.h"

namespace qz::dat {

enum class Verdict {
  kKnown,    // an entry has its size and every checksum the entry lists
  kBadDump,  // as kKnown, but the entry is marked as a bad dump
  kDiffers,  // no entry matches; `entry` is the nearest one
  kUnknown,  // no entry matches and none is near
};

struct Match {
  Verdict verdict = Verdict::kUnknown;
  // The matching entry (kKnown, kBadDump) or the nearest one (kDiffers); null for kUnknown.
  // Points into the database matched against.
  const DatRom* entry = nullptr;
};

// Matches `dump` against `database`. Without a matching entry the nearest one is the entry
// sharing the most words of its name with `names` (the dump's own names: its file name, the
// title in its header; bracketed tags such as "(USA)" and the file's extension are no words),
// then the one closest in size, then the first in the file; no entry shares a word: kUnknown.
Match MatchDump(const RomDatabase& database, const Checksums& dump,
                const std::vector<std::string>& names);

// One sentence in the language set (the string table): "Known dump: NAME", "Known bad dump:
// NAME", the nearest entry's name and size with what differs, or "Matches no entry of the
// database".
std::string VerdictText(const Match& match, const Checksums& dump);
// The short mark of a verdict, for a list's cell: "Verified", "Bad dump", "Differs", "Unknown".
std::string VerdictMark(Verdict verdict);
// "known", "bad-dump", "differs", "unknown": the verdict in JSON outputs.
const char* VerdictName(Verdict verdict);

// The verdicts of image files against one database, each file checksummed once while its
// size and modification time stay the same (a list asks for every row whenever it is drawn).
class DumpChecker {
 public:
  explicit DumpChecker(std::shared_ptr<const RomDatabase> database) : database_(std::move(database)) {}

  struct Checked {
    Match match;  // points into database()
    Checksums checksums;
  };
  // The verdict of the image file at `path` (up to `maxBytes` long) with the dump's `names`
  // (as MatchDump takes them); fails as ChecksumsOfFile.
  Result<Checked> Check(const std::filesystem::path& path, const std::vector<std::string>& names,
                        std::uint64_t maxBytes);
  const RomDatabase& database() const { return *database_; }

 private:
  struct Key {
    std::filesystem::path path;
    std::uint64_t size = 0;
    std::filesystem::file_time_type modified;
    std::vector<std::string> names;
    auto operator<=>(const Key&) const = default;
  };
  std::shared_ptr<const RomDatabase> database_;
  std::map<Key, Checked> checked_;
};

}  // namespace qz::dat
