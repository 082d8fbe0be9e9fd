// Record layouts of the ZIP format (little-endian).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <utility>

#include "qz/platform/result.h"
#include "qz/resources/strings.h"

namespace qz::zip {

inline constexpr std::uint32_t kEndSignature = 0x06054B50;        // end of central directory
inline constexpr std::uint32_t kCentralSignature = 0x02014B50;    // central directory header
inline constexpr std::uint32_t kLocalSignature = 0x04034B50;      // local file header
inline constexpr std::size_t kEndRecordSize = 22;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::uint64_t kMaxCommentSize = 65535;

inline constexpr std::uint16_t kFlagEncrypted = 0x0001;
inline constexpr std::uint16_t kFlagUtf8 = 0x0800;
inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;
inline constexpr std::uint8_t kHostUnix = 3;

inline std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

// The failure of archive `path`: string `id`, which names the archive first, then `more`.
template <typename... Args, typename... Given>
Status ArchiveFailure(const std::filesystem::path& path,
                      resources::TextId<std::string_view, Args...> id, Given&&... more) {
  return Status::Fail(resources::Format(id, path.c_str(), std::forward<Given>(more)...));
}

}  // namespace qz::zip
