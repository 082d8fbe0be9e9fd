// The checksums a ROM database lists of a dump: its size, CRC32 (zlib) and SHA-1 (nettle).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "qz/dat/rom_database.h"
#include "qz/platform/result.h"

namespace qz::dat {

struct Checksums {
  std::uint64_t size = 0;
  std::uint32_t crc32 = 0;
  Sha1 sha1{};
};

Checksums ChecksumsOf(std::span<const std::uint8_t> bytes);

// The checksums of the regular file at `path`, read in pieces (never whole), at most
// `maxBytes` long (FileReader). Fails with the sentence that says why it cannot be read
// (resources::UnreadableFileText).
Result<Checksums> ChecksumsOfFile(const std::filesystem::path& path, std::uint64_t maxBytes);

}  // namespace qz::dat
