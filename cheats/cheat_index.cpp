// The cheat index "Roms.Txt": records of a "[number]" line followed by three lines
// GameTitle = '...', GameCode = '...', MakerCode = '...' in any order.
#include "qz/cheats/cheat_index.h"

#include <cstring>
#include <limits>
#include <string>

#include "line_reader.h"
#include "qz/cheats/scanner.h"
#include "qz/platform/user_folders.h"

namespace qz {
namespace {

// Decimal digits after optional leading blanks; stops at the first other character.
std::int32_t RecordNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) {
      value = std::numeric_limits<std::int32_t>::max();
    }
  }
  return static_cast<std::int32_t>(value);
}

// The first `width` bytes of `value`, NUL-padded, compared with the header bytes.
bool FieldEquals(const std::string& value, std::string_view header, std::size_t width) {
  std::string padded = value.substr(0, width);
  padded.resize(width, '\0');
  return header.size() >= width && std::memcmp(padded.data(), header.data(), width) == 0;
}

}  // namespace

std::filesystem::path UserCheatFolder() {
  return UserDataFolder() / "QZ_GH";
}

CheatFolders CheatFolder(const std::filesystem::path& programFolder) {
  return {UserCheatFolder(), programFolder / "QZ_GH"};
}

std::int32_t FindIndexRecord(const std::filesystem::path& indexFile, std::string_view title12,
                             std::string_view gameCode4, std::string_view makerCode2) {
  LineReader reader(indexFile);
  if (!reader.is_open()) return -1;
  TextScanner scanner;
  std::string title, code, maker;  // carried over from record to record
  std::string line;
  while (reader.Next(line)) {
    scanner.SetDelimiters("[]");
    const std::string header = scanner.TakeBetween(line);
    if (header.empty()) continue;
    const std::int32_t candidate = RecordNumber(header);
    scanner.SetDelimiters("''");
    for (int k = 0; k < 3 && reader.Next(line); ++k) {
      const std::string key = NextToken(line);
      if (key == "GameTitle") {
        title = scanner.TakeBetween(line);
      } else if (key == "GameCode") {
        code = scanner.TakeBetween(line);
      } else if (key == "MakerCode") {
        maker = scanner.TakeBetween(line);
      }
    }
    if (FieldEquals(title, title12, 12) && FieldEquals(code, gameCode4, 4) &&
        FieldEquals(maker, makerCode2, 2)) {
      return candidate;
    }
  }
  return -1;
}

}  // namespace qz
