// Binary resources by type and number.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qz::resources {

inline constexpr std::uint32_t kLogo = 137;             // type "LOGO": the 156-byte header logo
inline constexpr std::uint32_t kBootLoaderModel1 = 132; // type "BL": first cartridge model
inline constexpr std::uint32_t kBootLoaderModel2 = 144; // type "BL": second cartridge model

// The bytes of resource `id` of `type`; empty when there is none.
std::span<const std::uint8_t> Find(std::string_view type, std::uint32_t id);

}  // namespace qz::resources
