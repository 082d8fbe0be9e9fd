// Facts of the command transport shared by the link's operations and its users.
#pragma once

#include <cstdint>

#include "qz_protocol.h"

namespace qz {

inline constexpr std::uint32_t kMaxTransfer = QZ_PACKET_PAYLOAD_SIZE;  // bytes per request
inline constexpr std::uint32_t kReplyLength = 64;     // reply and information block reads
inline constexpr std::uint32_t kBusyWaitMs = 300;     // AcquireBusy's single wait
inline constexpr std::uint32_t kReadyPollMs = 10;     // WaitReady's poll period
// WaitReady gives up after this long: far beyond the longest block erase of the chips (about
// 1 s typical, 5 s at worst), so only chips that will never answer reach it.
inline constexpr std::uint32_t kReadyTimeoutMs = 10000;

// Status bit 7 set in both bytes: both flash chips have finished (only the low 16 bits
// carry the chips' status).
inline constexpr bool IsFlashReady(std::uint32_t status) {
  return (status & 0xFFFF) == 0x8080;
}

}  // namespace qz
