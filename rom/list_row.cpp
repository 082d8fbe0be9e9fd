#include "qz/rom/list_row.h"

#include <cstdio>

#include "qz/cheats/display_text.h"
#include "qz/resources/strings.h"

namespace qz {

std::string ColumnTitle(int column) {
  if (column < kColumnIcon || column > kColumnGoldenFinger) return {};
  return std::string(resources::Text(resources::kStrColumnIcon + static_cast<std::uint32_t>(column)));
}

std::string MegabitText(std::uint32_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fM", bytes / 131072.0);
  return text;
}

std::string SaveSizeText(std::uint32_t saveUnits) {
  char text[32];
  std::snprintf(text, sizeof text, "%uK", saveUnits * 128u);
  return text;
}

std::string RowText(RomEntry& entry, int column, std::uint32_t cartSignature) {
  switch (column) {
    case kColumnFileName: return DisplayText(entry.fileName);
    case kColumnRomName: return DisplayText(entry.title);
    case kColumnRomSize: return MegabitText(entry.size);
    case kColumnSaverSize: return SaveSizeText(entry.saveUnits);
    case kColumnGoldenFinger: {
      const GoldFingerState state = entry.cheats.UpdateState();
      if (cartSignature != kSecondModelSignature) {
        return std::string(resources::Text(resources::kStrCantSupport));
      }
      switch (state) {
        case GoldFingerState::kNoGoldenFinger:
          return std::string(resources::Text(resources::kStrNoGoldenFinger));
        case GoldFingerState::kAllDisabled:
          return std::string(resources::Text(resources::kStrCheatsDisabled));
        case GoldFingerState::kPartEnabled:
          return std::string(resources::Text(resources::kStrCheatsPartEnabled));
        case GoldFingerState::kAllEnabled:
          return std::string(resources::Text(resources::kStrCheatsAllEnabled));
      }
      return {};
    }
    default: return {};
  }
}

}  // namespace qz
