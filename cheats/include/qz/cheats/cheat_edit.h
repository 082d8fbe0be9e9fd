// What the cheat dialogs do to a game's set: the rows they show, an option found by its item
// key, deleting options, switching all of them on or off, and an option edited from the texts
// of the editor. The dialogs only present these; `qz cheats` lists the same rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "qz/cheats/gold_finger.h"

namespace qz {

// One present option as the cheat list shows it. Names are shown as DisplayText makes them.
struct CheatRow {
  std::int32_t itemKey = 0;  // group index × 65,536 + option index
  std::string description;   // the group's name
  std::string option;        // the option's name
  std::string address;       // "%X": upper-case hex without leading zeros
  std::string data;          // DataText of the bytes
  bool enabled = false;
};

// Every present option, group by group and option by option; empty slots give no row, and a
// set without a game gives none.
std::vector<CheatRow> CheatRows(const GoldFingerSet& set);

// The address as the list and the cheat file write it: "%X".
std::string AddressText(std::uint32_t address);
// The bytes as two upper-case hex digits each, separated by ","; empty for no bytes.
std::string DataText(std::span<const std::uint8_t> data);
// The bytes of a data text: tokens separated by blanks, tabs, commas or periods, each giving
// the low 8 bits of its leading hex digits; the first empty token ends the data.
std::vector<std::uint8_t> ParseDataText(std::string text);

// The group and option an item key names; null for a key that names no present one.
const GoldFingerGroup* FindGroup(const GoldFingerSet& set, std::int32_t itemKey);
const GoldFingerCode* FindCode(const GoldFingerSet& set, std::int32_t itemKey);
GoldFingerGroup* FindGroup(GoldFingerSet& set, std::int32_t itemKey);
GoldFingerCode* FindCode(GoldFingerSet& set, std::int32_t itemKey);

// Deletes the options of `itemKeys` (any order): each leaves an empty slot, and a group whose
// last option goes is deleted too. Marks the set modified when anything was deleted.
void DeleteCodes(GoldFingerSet& set, std::vector<std::int32_t> itemKeys);

// Switches every present option on or off. Enable flags are never stored, so the set is not
// marked modified.
void EnableAllCodes(GoldFingerSet& set, bool enabled);

// The editor's fields, as the user typed them (UTF-8).
struct CodeEdit {
  std::string description;
  std::string option;
  std::string address;  // parsed whole: a leading blank gives address 0
  std::string data;     // ParseDataText
  bool enabled = false;
};

// The editor's fields for an option (names shown as DisplayText makes them).
CodeEdit EditOf(const GoldFingerSet& set, std::int32_t itemKey);

// The editor's OK: the option takes the name, address, data and enable flag, and for a new
// option its group takes the description too; marks the set modified. Nothing is validated:
// text that is not hexadecimal gives 0 or the value of its leading digits. A name left as it
// was shown keeps its original bytes (a name in another 8-bit encoding is not re-encoded).
// Does nothing for a key that names no present option.
void ApplyCodeEdit(GoldFingerSet& set, std::int32_t itemKey, const CodeEdit& edit, bool isNew);

}  // namespace qz
