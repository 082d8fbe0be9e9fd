// One record of a firmware table, as the loader sends it to the controller: at most 16 data
// bytes at an 8051 address. A table ends with one end record (Length 0, Address 0, Type 1).
#pragma once

#include <cstdint>

namespace qz::firmware {

inline constexpr std::uint8_t kHexData = 0;
inline constexpr std::uint8_t kHexEnd = 1;
inline constexpr std::uint8_t kHexRecordBytes = 16;

struct HexRecord {
  std::uint8_t Length;   // data bytes used, 1 to 16 (0 in the end record)
  std::uint16_t Address; // 8051 address of Data[0]
  std::uint8_t Type;     // kHexData or kHexEnd
  std::uint8_t Data[kHexRecordBytes];  // bytes past Length are 0
};

}  // namespace qz::firmware
