// Files for fuzz inputs: the readers under test take paths.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "qz/platform/temp_folder.h"

namespace qz::fuzz {

// A folder of this process, removed when it exits.
inline const std::filesystem::path& Scratch() {
  static PrivateTempFolder folder;
  return folder.Path();
}

inline std::filesystem::path WriteInput(const char* name, const std::uint8_t* data,
                                        std::size_t size) {
  const auto path = Scratch() / name;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return path;
}

}  // namespace qz::fuzz
