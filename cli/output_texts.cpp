#include "output_texts.h"

#include <cstdarg>
#include <cstdio>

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

std::string GameListText(const std::vector<RomEntry>& games, const CartUsage& usage) {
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
                 games.size(), games.size() == 1 ? "" : "s", usage.romUsed, usage.romCapacity,
                 usage.saveUsed, usage.saveCapacity);
  return text;
}

std::string WrittenLine(const RomEntry& game, std::size_t slot, std::string_view notes) {
  return "Wrote " + ShownText(game.title) +
         Format(" at %s (%u bytes, slot %zu)", AddressText(game.flashOffset).c_str(), game.size,
                slot) +
         std::string(notes) + "\n";
}

}  // namespace qz::cli
