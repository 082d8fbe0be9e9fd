// Cheat text files: groups "[name]" of options "name=ADDRESS,BB,BB...", and a "[GameInfo]"
// section with the author.
#include <cstdio>
#include <string>
#include <system_error>

#include "line_reader.h"
#include "qz/platform/atomic_file.h"
#include "qz/cheats/gold_finger.h"
#include "qz/cheats/scanner.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

void StripBlanksAndTabs(std::string& line) {
  std::size_t n = 0;
  while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
  line.erase(0, n);
}

std::string Render(const GoldFingerGame& game) {
  std::string out = "\r\n";
  char hex[16];
  for (const auto& group : game.groups) {
    if (!group) continue;
    out += "[" + group->name + "]\r\n";
    for (const auto& code : group->codes) {
      if (!code) continue;
      out += code->name + "=";
      std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(code->address));
      out += hex;
      for (std::uint8_t byte : code->data) {
        std::snprintf(hex, sizeof hex, ",%.2X", static_cast<unsigned>(byte));
        out += hex;
      }
      out += "\r\n";
    }
    out += "\r\n";
  }
  out += "[GameInfo]\r\n";
  out += "Author='" + game.author + "'\r\n";
  return out;
}

}  // namespace

bool GoldFingerSet::LoadCheatFile(const std::filesystem::path& path, bool setPath) {
  if (!game) return false;
  if (setPath) {
    game->filePath = path;
    game->saveFile.clear();
  }
  LineReader reader(path);
  if (!reader.is_open()) return false;

  TextScanner scanner;
  scanner.SetDelimiters("[]");
  std::string line;
  while (reader.Next(line)) {
    std::string name = scanner.TakeBetween(line);
    if (name.empty()) continue;
    if (name == "GameInfo") {
      if (!reader.Next(line)) break;
      scanner.SetDelimiters("''");
      game->author = scanner.TakeBetween(line);
      continue;
    }
    auto group = std::make_unique<GoldFingerGroup>();
    group->name = std::move(name);
    while (reader.Next(line)) {
      StripBlanksAndTabs(line);
      const std::size_t equals = line.find('=');
      if (equals == std::string::npos) break;  // ends the group; the line is consumed
      auto code = std::make_unique<GoldFingerCode>();
      code->name = line.substr(0, equals);
      std::string rest = line.substr(equals + 1);
      code->address = ParseHex(NextToken(rest));
      for (std::string token = NextToken(rest); !token.empty(); token = NextToken(rest)) {
        code->data.push_back(static_cast<std::uint8_t>(ParseHex(token) & 0xFF));
      }
      group->codes.push_back(std::move(code));
      ++group->liveCount;
    }
    game->groups.push_back(std::move(group));
  }
  state = GoldFingerState::kAllDisabled;
  return true;
}

Status GoldFingerSet::SaveCheatFile(const std::filesystem::path& path) const {
  if (!game) return Status::Fail(resources::Text(resources::kStrNoCheatsToSave));
  const std::filesystem::path target =
      !path.empty() ? path : (!game->saveFile.empty() ? game->saveFile : game->filePath);
  if (target.empty()) return Status::Fail(resources::Text(resources::kStrCheatsHaveNoFile));
  if (path.empty()) {
    // The game's own file lies in the user's cheat folder, which the first save makes.
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) {
      return Status::Fail(resources::Format(resources::kStrCheatFolderNotMade, target.parent_path().c_str(),
                                            target.c_str(), error.message()));
    }
  }
  // Replaced as a whole: an interrupted write-back never leaves a cut cheat file.
  return WriteFileAtomically(target, Render(*game));
}

}  // namespace qz
