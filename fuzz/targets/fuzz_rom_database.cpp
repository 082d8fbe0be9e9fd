// The ROM database reader (Logiqx XML through pugixml, with our refusals of entities and
// internal subsets), and matching dumps against what it read.
#include <cstdint>
#include <string_view>

#include "qz/dat/checksums.h"
#include "qz/dat/match.h"
#include "qz/dat/rom_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qz::dat;
  const qz::Result<RomDatabase> database =
      ParseRomDatabase(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!database) {
    if (database.message().empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  if (database->roms.empty()) __builtin_trap();
  for (const DatRom& rom : database->roms) {
    if (!rom.crc32 && !rom.sha1) __builtin_trap();  // nothing to compare a dump with
  }
  // An entry's own checksums are a known dump: that entry (the first of the file).
  const DatRom& first = database->roms.front();
  const Checksums own{first.size, first.crc32.value_or(0), first.sha1.value_or(Sha1{})};
  const Match known = MatchDump(*database, own, {first.name});
  if (known.entry != &first || (known.verdict != Verdict::kKnown && known.verdict != Verdict::kBadDump)) {
    __builtin_trap();
  }
  // The input itself as a dump under the first entry's names: a nearest entry exactly when
  // the verdict says so, and a sentence either way.
  const Checksums input = ChecksumsOf({data, size});
  const Match match = MatchDump(*database, input, {first.name, first.game});
  if ((match.entry == nullptr) != (match.verdict == Verdict::kUnknown)) __builtin_trap();
  if (VerdictText(match, input).empty()) __builtin_trap();
  return 0;
}
