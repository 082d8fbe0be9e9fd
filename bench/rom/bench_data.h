// Data for the benchmarks: image-like bytes (code-like runs, some structure, a blank tail).
#pragma once

#include <cstdint>
#include <vector>

namespace qz_bench {

inline std::vector<std::uint8_t> ImageLikeBytes(std::size_t size) {
  std::vector<std::uint8_t> data(size, 0xFF);
  std::uint32_t x = 12345;
  const std::size_t used = size - size / 16;  // the last sixteenth stays blank
  for (std::size_t i = 0; i < used; ++i) {
    x = x * 1664525 + 1013904223;
    const std::uint32_t r = x >> 24;
    data[i] = r < 96 ? static_cast<std::uint8_t>(r) : r < 160 ? 0x00 : static_cast<std::uint8_t>(i >> 4);
  }
  return data;
}

}  // namespace qz_bench
