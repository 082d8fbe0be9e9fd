// Whole-file reads and writes of image files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "qz/platform/result.h"

namespace qz {

// The bytes of `file`; fails, naming the file, when it cannot be read, is not a regular file
// or exceeds `maxSize`.
Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                std::uint64_t maxSize);

// Creates or truncates `file` and writes `bytes` to it.
Status WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace qz
