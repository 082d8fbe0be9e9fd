#include "qz/cheats/cheat_edit.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "qz/cheats/display_text.h"
#include "qz/cheats/scanner.h"

namespace qz {
namespace {

std::size_t GroupIndex(std::int32_t itemKey) { return static_cast<std::uint32_t>(itemKey) >> 16; }
std::size_t CodeIndex(std::int32_t itemKey) { return static_cast<std::uint32_t>(itemKey) & 0xFFFF; }

// `text` as the name's bytes: the original bytes when the user left the name as it was shown.
std::string EditedName(const std::string& original, const std::string& text) {
  return text == DisplayText(original) ? original : text;
}

}  // namespace

std::vector<CheatRow> CheatRows(const GoldFingerSet& set) {
  std::vector<CheatRow> rows;
  if (!set.game) return rows;
  const auto& groups = set.game->groups;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!groups[g]) continue;
    const auto& codes = groups[g]->codes;
    for (std::size_t c = 0; c < codes.size(); ++c) {
      if (!codes[c]) continue;
      rows.push_back({ItemKey(g, c), DisplayText(groups[g]->name), DisplayText(codes[c]->name),
                      AddressText(codes[c]->address), DataText(codes[c]->data), codes[c]->enabled});
    }
  }
  return rows;
}

std::string AddressText(std::uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(address));
  return text;
}

std::string DataText(std::span<const std::uint8_t> data) {
  std::string text;
  char hex[8];
  for (std::size_t i = 0; i < data.size(); ++i) {
    std::snprintf(hex, sizeof hex, i + 1 < data.size() ? "%.2X," : "%.2X",
                  static_cast<unsigned>(data[i]));
    text += hex;
  }
  return text;
}

std::vector<std::uint8_t> ParseDataText(std::string text) {
  std::vector<std::uint8_t> data;
  for (std::string token = NextToken(text); !token.empty(); token = NextToken(text)) {
    data.push_back(static_cast<std::uint8_t>(ParseHex(token) & 0xFF));
  }
  return data;
}

const GoldFingerGroup* FindGroup(const GoldFingerSet& set, std::int32_t itemKey) {
  if (!set.game || itemKey < 0) return nullptr;
  const std::size_t g = GroupIndex(itemKey);
  return g < set.game->groups.size() ? set.game->groups[g].get() : nullptr;
}

const GoldFingerCode* FindCode(const GoldFingerSet& set, std::int32_t itemKey) {
  const GoldFingerGroup* group = FindGroup(set, itemKey);
  if (!group) return nullptr;
  const std::size_t c = CodeIndex(itemKey);
  return c < group->codes.size() ? group->codes[c].get() : nullptr;
}

GoldFingerGroup* FindGroup(GoldFingerSet& set, std::int32_t itemKey) {
  return const_cast<GoldFingerGroup*>(FindGroup(std::as_const(set), itemKey));
}

GoldFingerCode* FindCode(GoldFingerSet& set, std::int32_t itemKey) {
  return const_cast<GoldFingerCode*>(FindCode(std::as_const(set), itemKey));
}

void DeleteCodes(GoldFingerSet& set, std::vector<std::int32_t> itemKeys) {
  // From the last to the first, as the list deletes its rows; slots keep the other keys valid.
  std::sort(itemKeys.begin(), itemKeys.end());
  itemKeys.erase(std::unique(itemKeys.begin(), itemKeys.end()), itemKeys.end());
  for (auto key = itemKeys.rbegin(); key != itemKeys.rend(); ++key) {
    GoldFingerGroup* group = FindGroup(set, *key);
    if (!group || !FindCode(set, *key)) continue;
    group->codes[CodeIndex(*key)].reset();
    set.modified = true;
    if (--group->liveCount <= 0) set.game->groups[GroupIndex(*key)].reset();
  }
}

void EnableAllCodes(GoldFingerSet& set, bool enabled) {
  if (!set.game) return;
  for (const auto& group : set.game->groups) {
    if (!group) continue;
    for (const auto& code : group->codes) {
      if (code) code->enabled = enabled;
    }
  }
}

CodeEdit EditOf(const GoldFingerSet& set, std::int32_t itemKey) {
  const GoldFingerGroup* group = FindGroup(set, itemKey);
  const GoldFingerCode* code = FindCode(set, itemKey);
  if (!group || !code) return {};
  return {DisplayText(group->name), DisplayText(code->name), AddressText(code->address),
          DataText(code->data), code->enabled};
}

void ApplyCodeEdit(GoldFingerSet& set, std::int32_t itemKey, const CodeEdit& edit, bool isNew) {
  GoldFingerGroup* group = FindGroup(set, itemKey);
  GoldFingerCode* code = FindCode(set, itemKey);
  if (!group || !code) return;
  code->name = EditedName(code->name, edit.option);
  code->address = ParseHex(edit.address);
  code->enabled = edit.enabled;
  code->data = ParseDataText(edit.data);
  if (isNew) group->name = EditedName(group->name, edit.description);
  set.modified = true;
}

}  // namespace qz
