// Byte-exact search in images.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace qz {

// The offset of the first occurrence of `pattern` in `image` at or after `from`.
inline std::optional<std::size_t> FindBytes(std::span<const std::uint8_t> image,
                                            std::span<const std::uint8_t> pattern,
                                            std::size_t from = 0) {
  if (pattern.empty() || from > image.size()) return std::nullopt;
  const auto it = std::search(image.begin() + static_cast<std::ptrdiff_t>(from), image.end(),
                              std::boyer_moore_horspool_searcher(pattern.begin(), pattern.end()));
  if (it == image.end()) return std::nullopt;
  return static_cast<std::size_t>(it - image.begin());
}

// Copies `bytes` over `image` at `at`; the caller has checked that they fit.
inline void PutBytes(std::span<std::uint8_t> image, std::size_t at,
                     std::span<const std::uint8_t> bytes) {
  std::copy(bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace qz
