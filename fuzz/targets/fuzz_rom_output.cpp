// What qz info and qz list print, over arbitrary header bytes and file names: the JSON must
// always be valid (UTF-8 included), and every text line but the user's own path must be UTF-8
// without control characters, so that no title can break a line or steer the terminal.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz_files.h"
#include "output_texts.h"
#include "qz/cheats/display_text.h"
#include "qz/rom/rom_image.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  if (text.empty() || text.back() != '\n') __builtin_trap();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

void CheckShown(const std::string& line) {
  // DisplayText keeps exactly the texts that are valid UTF-8.
  if (qz::DisplayText(line) != line) __builtin_trap();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c < 0x20 || c == 0x7F) __builtin_trap();
    if (c == 0xC2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) < 0xA0) {
      __builtin_trap();
    }
  }
}

nlohmann::json Parsed(const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception&) {
    __builtin_trap();
  }
}

std::uint16_t U16At(const std::uint8_t* header, std::size_t offset) {
  return static_cast<std::uint16_t>(header[offset] | header[offset + 1] << 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte gives the length of the file name that follows; the rest is the image.
  if (size < 2) return 0;
  const std::size_t nameLength = std::min<std::size_t>(data[0], size - 2);
  const std::string name(reinterpret_cast<const char*>(data + 1), nameLength);
  const std::uint8_t* bytes = data + 1 + nameLength;
  const std::size_t length = size - 1 - nameLength;

  // qz info: the image as LoadRomImage reads it, under the name the user gave.
  const auto file = qz::fuzz::WriteInput("image.gba", bytes, length);
  auto image = qz::LoadRomImage(file);
  if (!image) __builtin_trap();
  qz::RomEntry entry;
  qz::FillRomEntry(entry, name, *image, qz::fuzz::Scratch() / "QZ_GH");
  const qz::cli::RomDescription info = qz::cli::DescribeRom(name, *image, entry);
  const nlohmann::json json = Parsed(qz::cli::JsonText(info.json, 2));
  if (!json.is_object() || json.size() != 12) __builtin_trap();
  // The path as given, then six lines of what the header says.
  if (info.text.compare(0, name.size() + 1, name + "\n") != 0) __builtin_trap();
  const std::vector<std::string> lines = Lines(info.text.substr(name.size() + 1));
  if (lines.size() != 6) __builtin_trap();
  for (const std::string& line : lines) CheckShown(line);

  // qz list and qz write: the image cut into directory headers, as a cartridge might hold.
  std::vector<qz::RomEntry> games;
  std::uint32_t address = 0, saveUnits = 0;
  for (std::size_t at = 0; at + qz::kHeaderSize <= length && games.size() < 128; at += qz::kHeaderSize) {
    const std::uint8_t* header = bytes + at;
    qz::RomEntry& game = games.emplace_back();
    game.title = qz::HeaderText(std::span(header, qz::kHeaderSize), qz::kTitleOffset, 12);
    game.size = U16At(header, qz::kBlocksOffset) * qz::kBlockSize;
    game.saveUnits = U16At(header, qz::kSaveUnitsOffset);
    game.flashOffset = address;
    game.saveOffset = saveUnits;
    address += game.size;
    saveUnits += game.saveUnits;
  }
  const nlohmann::json list = Parsed(qz::cli::JsonText(qz::cli::GameListJson(games)));
  if (!list.is_array() || list.size() != games.size()) __builtin_trap();
  const qz::cli::CartRoom room{address, 0x2000000, saveUnits * qz::kSaveUnitSize, 0x40000};
  const std::vector<std::string> table = Lines(qz::cli::GameListText(games, room));
  if (table.size() != (games.empty() ? 1 : games.size() + 2)) __builtin_trap();
  for (const std::string& line : table) CheckShown(line);
  for (std::size_t i = 0; i < games.size(); ++i) {
    const std::vector<std::string> wrote = Lines(qz::cli::WrittenLine(games[i], i + 1));
    if (wrote.size() != 1) __builtin_trap();
    CheckShown(wrote[0]);
  }
  return 0;
}
