// Writing image files whole (they are read through qz/platform/file_reader.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace qz {

// Creates or truncates `file` and writes `bytes` to it; false when it cannot.
bool WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace qz
