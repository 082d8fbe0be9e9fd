// The checksum that save folders and snapshots keep of every file they hold.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qz {

// SHA-256 of `bytes` as 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::span<const std::uint8_t> bytes);

}  // namespace qz
