// What qz prints about ROM images and the cartridge's games (qz info's description, qz list's
// table and array, qz write's lines) and how every command prints JSON. Kept apart from the
// commands so that the fuzzers drive them with arbitrary headers and file names.
//
// Header texts (titles, game and maker codes) are bytes in whatever encoding the image's maker
// used; every output shows them through ShownText, and so the cheat file's name, which is
// made of them. File names the user gave are printed in text output as given; in JSON, bytes
// of a name that are not UTF-8 show as U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "qz/rom/rom_entry.h"

namespace qz::cli {

// A header text as every output shows it: DisplayText's decoding (UTF-8, else GB18030, as the
// manager's list), with control characters shown as U+FFFD so that a title can neither break
// a line nor steer the terminal.
std::string ShownText(std::string_view bytes);

// JSON as qz prints it (`indent` as nlohmann's dump). Never throws: bytes that are not UTF-8
// show as U+FFFD.
std::string JsonText(const nlohmann::ordered_json& json, int indent = -1);

// A flash address as the commands print it: "0x" and six hex digits.
std::string AddressText(std::uint32_t address);

// qz info's description of one image: `path` as the user gave it, `image` and `entry` as
// LoadRomImage and FillRomEntry made them from that file.
struct RomDescription {
  nlohmann::ordered_json json;
  std::string text;  // lines, each ending in "\n"; the first is `path`
};
RomDescription DescribeRom(const std::string& path, const RomImage& image, const RomEntry& entry);

// qz cheats: a game's cheat options as the manager's cheat list shows them (group, option,
// address and data in hex, enabled), with the game's title and codes, its cheat file and the
// file's author. `path` as the user gave it; `entry` as FillRomEntry made it.
RomDescription DescribeCheats(const std::string& path, const RomEntry& entry);

// The room a cartridge offers and how much of it its games use, for qz list's last line.
struct CartRoom {
  std::uint32_t romUsed = 0;
  std::uint32_t romCapacity = 0;
  std::uint32_t saveUsed = 0;
  std::uint32_t saveCapacity = 0;
};

// qz list: the array of {slot, title, address, size, save_offset, save_units}, and the table
// with its summary line ("No games on the cartridge." alone when `games` is empty).
nlohmann::ordered_json GameListJson(const std::vector<RomEntry>& games);
std::string GameListText(const std::vector<RomEntry>& games, const CartRoom& room);

// qz write's line for a game written to `slot`; `notes` follow the slot's parenthesis.
std::string WrittenLine(const RomEntry& game, std::size_t slot, std::string_view notes = {});

}  // namespace qz::cli
