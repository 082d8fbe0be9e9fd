#include "output_texts.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>

#include "qz/cheats/cheat_edit.h"
#include "qz/cheats/display_text.h"
#include "qz/rom/list_row.h"
#include "qz/rom/rom_image.h"
#include "qz/rom/save_patch.h"

namespace qz::cli {

namespace {

const char* const kLibraryNames[] = {"none", "EEPROM", "FLASH1M", "FLASH512", "FLASH", "SRAM"};
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::size_t CountCodes(const GoldFingerSet& cheats) {
  std::size_t count = 0;
  if (!cheats.game) return 0;
  for (const auto& group : cheats.game->groups) {
    if (!group) continue;
    for (const auto& code : group->codes) count += code ? 1 : 0;
  }
  return count;
}

// Whether a code point takes two terminal columns: the East Asian wide and full-width blocks
// (CJK, Hangul, full-width forms), which the titles and cheat names of these games use.
bool IsWide(std::uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF && cp != 0x303F) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

// The terminal columns a UTF-8 text takes, for lining up a table.
std::size_t Columns(const std::string& text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    std::uint32_t cp = length == 1 ? b : b & (0x7F >> length);
    for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    width += IsWide(cp) ? 2 : 1;
    i += length;
  }
  return width;
}

// `text` and the blanks that fill it to `width` columns.
std::string Padded(const std::string& text, std::size_t width) {
  const std::size_t length = Columns(text);
  return text + std::string(width > length ? width - length : 0, ' ');
}

}  // namespace

std::string ShownText(std::string_view bytes) {
  const std::string decoded = DisplayText(bytes);
  std::string shown;
  shown.reserve(decoded.size());
  for (std::size_t i = 0; i < decoded.size(); ++i) {
    const auto c = static_cast<unsigned char>(decoded[i]);
    if (c < 0x20 || c == 0x7F) {
      shown += kReplacement;
    } else if (c == 0xC2 && i + 1 < decoded.size() &&
               static_cast<unsigned char>(decoded[i + 1]) < 0xA0) {
      shown += kReplacement;  // U+0080 to U+009F, the C1 controls
      ++i;
    } else {
      shown += decoded[i];
    }
  }
  return shown;
}

std::string JsonText(const nlohmann::ordered_json& json, int indent) {
  return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string AddressText(std::uint32_t address) { return Format("0x%06X", address); }

RomDescription DescribeRom(const std::string& path, const RomImage& image, const RomEntry& entry) {
  const auto bytes = image.image();
  const int library = DetectSaveLibrary(bytes);
  const SaveLibraryInfo identified = IdentifySaveLibrary(bytes);
  const bool complementOk = image.bytes.size() > kComplementOffset &&
                            HeaderComplement(image.bytes) == image.bytes[kComplementOffset];
  const std::string title = ShownText(entry.title);
  const std::string gameCode = ShownText(HeaderText(image.bytes, kGameCodeOffset, 4));
  const std::string makerCode = ShownText(HeaderText(image.bytes, kMakerCodeOffset, 2));
  // The cheat file's name is made of the title and codes when no index record names it.
  const std::string cheatFile =
      entry.cheats.game ? ShownText(entry.cheats.game->filePath.string()) : "";
  const std::size_t codes = CountCodes(entry.cheats);

  RomDescription description;
  auto& j = description.json;
  j["file"] = path;
  j["title"] = title;
  j["game_code"] = gameCode;
  j["maker_code"] = makerCode;
  j["file_size"] = image.fileSize;
  j["size"] = entry.size;
  j["save_library"] = library;
  if (identified.saveClass == SaveClass::kNone) {
    j["save_version"] = nullptr;
  } else {
    j["save_version"] = identified.version;
  }
  j["save_units"] = entry.saveUnits;
  j["complement_ok"] = complementOk;
  j["cheat_file"] = cheatFile.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(cheatFile);
  j["cheat_codes"] = codes;

  // Homebrew often leaves the codes blank: say so rather than print nothing.
  const auto shown = [](const std::string& code) {
    return code.find_first_not_of(' ') == std::string::npos ? std::string("(none)") : code;
  };
  std::string& t = description.text;
  t = path + "\n";
  t += "  title:        " + title + "\n";
  t += "  game code:    " + shown(gameCode) + "   maker code: " + shown(makerCode) + "\n";
  t += Format("  size:         %llu bytes in the file, %u bytes loaded (%s)\n",
              static_cast<unsigned long long>(image.fileSize), entry.size,
              MegabitText(entry.size).c_str());
  t += std::string("  save library: ") + kLibraryNames[library];
  if (identified.saveClass != SaveClass::kNone) t += Format(", version %d", identified.version);
  t += Format("; %u save unit%s (%s)\n", entry.saveUnits, entry.saveUnits == 1 ? "" : "s",
              SaveSizeText(entry.saveUnits).c_str());
  t += std::string("  header check: ") + (complementOk ? "valid" : "invalid") + "\n";
  t += "  cheats:       " + (cheatFile.empty() ? std::string("none") : cheatFile) +
       Format(" (%zu code%s)\n", codes, codes == 1 ? "" : "s");
  return description;
}

RomDescription DescribeCheats(const std::string& path, const RomEntry& entry) {
  const GoldFingerGame* game = entry.cheats.game.get();
  const std::vector<CheatRow> rows = CheatRows(entry.cheats);
  const std::string cheatFile = game ? ShownText(game->filePath.string()) : "";
  const std::string author = game ? ShownText(game->author) : "";

  RomDescription description;
  auto& j = description.json;
  j["file"] = path;
  j["title"] = ShownText(entry.title);
  j["game_code"] = game ? ShownText(game->gameCode) : "";
  j["maker_code"] = game ? ShownText(game->makerCode) : "";
  j["cheat_file"] = cheatFile.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(cheatFile);
  j["author"] = author;
  j["options"] = nlohmann::ordered_json::array();

  // The list's columns: Description, Option, Address, Data, Enable.
  std::vector<std::array<std::string, 5>> table;
  table.push_back({"Description", "Option", "Address", "Data", "Enable"});
  for (const CheatRow& row : rows) {
    j["options"].push_back({{"group", ShownText(row.description)},
                            {"option", ShownText(row.option)},
                            {"address", row.address},
                            {"data", row.data},
                            {"enabled", row.enabled}});
    table.push_back({ShownText(row.description), ShownText(row.option), row.address, row.data,
                     row.enabled ? "Enable" : "Disable"});
  }

  std::string& t = description.text;
  t = path + "\n";
  t += "  title:        " + ShownText(entry.title) + "\n";
  t += "  cheat file:   " + (cheatFile.empty() ? std::string("none") : cheatFile) + "\n";
  if (!author.empty()) t += "  author:       " + author + "\n";
  if (rows.empty()) {
    t += "  no cheat codes\n";
    return description;
  }
  std::array<std::size_t, 5> widths{};
  for (const auto& line : table) {
    for (std::size_t c = 0; c < widths.size(); ++c) widths[c] = std::max(widths[c], Columns(line[c]));
  }
  for (const auto& line : table) {
    std::string shown = "  ";
    for (std::size_t c = 0; c + 1 < widths.size(); ++c) shown += Padded(line[c], widths[c]) + "  ";
    t += shown + line.back() + "\n";
  }
  return description;
}

nlohmann::ordered_json GameListJson(const std::vector<RomEntry>& games) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < games.size(); ++i) {
    out.push_back({{"slot", i + 1},
                   {"title", ShownText(games[i].title)},
                   {"address", games[i].flashOffset},
                   {"size", games[i].size},
                   {"save_offset", games[i].saveOffset},
                   {"save_units", games[i].saveUnits}});
  }
  return out;
}

std::string GameListText(const std::vector<RomEntry>& games, const CartRoom& room) {
  if (games.empty()) return "No games on the cartridge.\n";
  std::string text =
      Format("%-4s  %-8s  %-8s  %-6s  %-5s  %s\n", "SLOT", "ADDRESS", "SIZE", "SAVE", "AT", "TITLE");
  for (std::size_t i = 0; i < games.size(); ++i) {
    const RomEntry& game = games[i];
    text += Format("%4zu  %-8s  %-8s  %-6s  %5u  ", i + 1, AddressText(game.flashOffset).c_str(),
                   MegabitText(game.size).c_str(), SaveSizeText(game.saveUnits).c_str(),
                   game.saveOffset);
    text += ShownText(game.title) + "\n";
  }
  text += Format("%zu game%s, %u of %u bytes of flash and %u of %u bytes of save RAM used.\n",
                 games.size(), games.size() == 1 ? "" : "s", room.romUsed, room.romCapacity,
                 room.saveUsed, room.saveCapacity);
  return text;
}

std::string WrittenLine(const RomEntry& game, std::size_t slot, std::string_view notes) {
  return "Wrote " + ShownText(game.title) +
         Format(" at %s (%u bytes, slot %zu)", AddressText(game.flashOffset).c_str(), game.size,
                slot) +
         std::string(notes) + "\n";
}

}  // namespace qz::cli
