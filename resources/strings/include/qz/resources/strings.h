// The string table: user-visible texts by numeric id (the English texts).
#pragma once

#include <cstdint>
#include <string_view>

namespace qz::resources {

// Ids of the texts the core uses.
inline constexpr std::uint32_t kStrColumnIcon = 59168;          // " "
inline constexpr std::uint32_t kStrColumnFileName = 59169;      // "File Name"
inline constexpr std::uint32_t kStrColumnRomName = 59170;       // "ROM Name"
inline constexpr std::uint32_t kStrColumnRomSize = 59171;       // "ROM Size"
inline constexpr std::uint32_t kStrColumnSaverSize = 59172;     // "Saver Size"
inline constexpr std::uint32_t kStrColumnGoldenFinger = 59173;  // "Golden Finger"
inline constexpr std::uint32_t kStrCheatsDisabled = 59231;      // "Disabled"
inline constexpr std::uint32_t kStrCheatsPartEnabled = 59232;   // "Part Enabled"
inline constexpr std::uint32_t kStrCheatsAllEnabled = 59233;    // "All Enabled"
inline constexpr std::uint32_t kStrNoGoldenFinger = 59235;      // "No Golden Finger"
inline constexpr std::uint32_t kStrCantSupport = 59237;         // "Can't Support"

// The text of `id`; empty when the table has none.
std::string_view Text(std::uint32_t id);

}  // namespace qz::resources
