#include "qz/dat/match.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "qz/resources/strings.h"

namespace qz::dat {

namespace {

using namespace qz::resources;

bool Matches(const DatRom& rom, const Checksums& dump) {
  return rom.size == dump.size && (!rom.crc32 || *rom.crc32 == dump.crc32) &&
         (!rom.sha1 || *rom.sha1 == dump.sha1);
}

// The words of a name: runs of letters and digits, lower-cased (bytes past ASCII, the UTF-8 of
// other scripts, are letters), outside brackets, without the folders of a path and without a
// file's extension (up to four letters and digits after the last dot, one of them a letter).
std::set<std::string> Words(std::string_view name) {
  if (const std::size_t slash = name.rfind('/'); slash != std::string_view::npos) {
    name = name.substr(slash + 1);
  }
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
    const std::string_view extension = name.substr(dot + 1);
    const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    const auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (!extension.empty() && extension.size() <= 4 &&
        std::all_of(extension.begin(), extension.end(), alnum) &&
        std::any_of(extension.begin(), extension.end(), alpha)) {
      name = name.substr(0, dot);
    }
  }
  std::set<std::string> words;
  std::string word;
  int depth = 0;
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '(' || c == '[') ++depth;
    if ((c == ')' || c == ']') && depth > 0) --depth;
    const bool letter = depth == 0 && (b >= 0x80 || std::isalnum(b));
    if (letter) {
      word += static_cast<char>(b < 0x80 ? std::tolower(b) : b);
    } else if (!word.empty()) {
      words.insert(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.insert(std::move(word));
  return words;
}

std::uint64_t Distance(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : b - a; }

}  // namespace

Match MatchDump(const RomDatabase& database, const Checksums& dump,
                const std::vector<std::string>& names) {
  for (const DatRom& rom : database.roms) {
    if (Matches(rom, dump)) return {rom.badDump ? Verdict::kBadDump : Verdict::kKnown, &rom};
  }
  std::set<std::string> dumpWords;
  for (const std::string& name : names) dumpWords.merge(Words(name));
  const DatRom* nearest = nullptr;
  std::size_t nearestShared = 0;
  for (const DatRom& rom : database.roms) {
    std::set<std::string> words = Words(rom.name);
    words.merge(Words(rom.game));
    const auto shared = static_cast<std::size_t>(std::count_if(
        words.begin(), words.end(), [&](const std::string& word) { return dumpWords.contains(word); }));
    if (shared == 0) continue;
    if (nearest == nullptr || shared > nearestShared ||
        (shared == nearestShared && Distance(rom.size, dump.size) < Distance(nearest->size, dump.size))) {
      nearest = &rom;
      nearestShared = shared;
    }
  }
  if (nearest == nullptr) return {Verdict::kUnknown, nullptr};
  return {Verdict::kDiffers, nearest};
}

std::string VerdictText(const Match& match, const Checksums& dump) {
  const auto name = [&] { return (match.entry->name.empty() ? match.entry->game : match.entry->name); };
  switch (match.verdict) {
    case Verdict::kKnown: return Format(kStrDatKnown, name().c_str());
    case Verdict::kBadDump: return Format(kStrDatKnownBad, name().c_str());
    case Verdict::kDiffers:
      if (match.entry->size != dump.size) {
        return Format(kStrDatSizeDiffers, name().c_str(),
                      static_cast<unsigned long long>(match.entry->size),
                      static_cast<unsigned long long>(dump.size));
      }
      return Format(kStrDatChecksumDiffers, name().c_str(),
                    static_cast<unsigned long long>(match.entry->size));
    case Verdict::kUnknown: break;
  }
  return Text(kStrDatNoEntry);
}

std::string VerdictMark(Verdict verdict) {
  switch (verdict) {
    case Verdict::kKnown: return Text(kStrDatVerified);
    case Verdict::kBadDump: return Text(kStrDatBadDumpMark);
    case Verdict::kDiffers: return Text(kStrDatDiffersMark);
    case Verdict::kUnknown: break;
  }
  return Text(kStrDatUnknownMark);
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::kKnown: return "known";
    case Verdict::kBadDump: return "bad-dump";
    case Verdict::kDiffers: return "differs";
    case Verdict::kUnknown: break;
  }
  return "unknown";
}

Result<DumpChecker::Checked> DumpChecker::Check(const std::filesystem::path& path,
                                                const std::vector<std::string>& names,
                                                std::uint64_t maxBytes) {
  std::error_code error;
  Key key{path, std::filesystem::file_size(path, error), std::filesystem::last_write_time(path, error),
          names};
  if (!error) {
    if (const auto found = checked_.find(key); found != checked_.end()) return found->second;
  }
  Result<Checksums> sums = ChecksumsOfFile(path, maxBytes);
  if (!sums) return Status::Fail(sums.message());
  Checked checked{MatchDump(*database_, *sums, names), *sums};
  if (!error) checked_.emplace(std::move(key), checked);
  return checked;
}

}  // namespace qz::dat
