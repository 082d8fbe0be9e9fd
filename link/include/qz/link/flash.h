// Sizes the flash operations work in.
#pragma once

#include <cstdint>

#include "qz_protocol.h"

namespace qz {

inline constexpr std::uint32_t kEraseBlockSize = QZ_ERASE_BLOCK_SIZE;  // 256 KB, aligned
inline constexpr std::uint32_t kEraseBlockShift = 18;
inline constexpr std::uint32_t kTransferUnit = 0x10000;  // 64 KB per program or read transfer
inline constexpr std::uint32_t kLockUnit = 0x10000;      // LockBlock works in 64 KB units
inline constexpr std::uint32_t kSpanUnit = 64;           // unaligned reads fetch whole units

}  // namespace qz
