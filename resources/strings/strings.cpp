#include "qz/resources/strings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qz::resources {
namespace {

// Sorted by id.
constexpr std::pair<std::uint32_t, std::string_view> kTable[] = {
    {kStrColumnIcon, " "},
    {kStrColumnFileName, "File Name"},
    {kStrColumnRomName, "ROM Name"},
    {kStrColumnRomSize, "ROM Size"},
    {kStrColumnSaverSize, "Saver Size"},
    {kStrColumnGoldenFinger, "Golden Finger"},
    {kStrCheatsDisabled, "Disabled"},
    {kStrCheatsPartEnabled, "Part Enabled"},
    {kStrCheatsAllEnabled, "All Enabled"},
    {kStrNoGoldenFinger, "No Golden Finger"},
    {kStrCantSupport, "Can't Support"},
};

static_assert(std::is_sorted(std::begin(kTable), std::end(kTable),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

}  // namespace

std::string_view Text(std::uint32_t id) {
  auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                             [](const auto& entry, std::uint32_t key) { return entry.first < key; });
  if (it == std::end(kTable) || it->first != id) return {};
  return it->second;
}

}  // namespace qz::resources
