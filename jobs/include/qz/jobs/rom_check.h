// The two destructive maintenance jobs on the cartridge's flash: the pattern check (complete,
// or sampling 64 bytes of every 128 KB unit) and formatting. Both leave the cartridge without
// games: a front end empties its ROM list after them (flash_jobs.h).
#pragma once

#include <cstdint>

#include "qz/jobs/cart_job.h"
#include "qz/jobs/check_outcome.h"

namespace qz {

inline constexpr std::uint32_t kRomCheckUnit = 0x20000;  // 128 KB; units count from address 0
inline constexpr std::uint32_t kRomQuickBytes = 64;      // the quick check's sample per unit
inline constexpr int kRomCheckComplete = 1;              // any other mode is the quick check
inline constexpr std::uint32_t kFormatMinCapacity = 0x8000;  // below it: no known cartridge
inline constexpr std::uint32_t kFormatBytes = 256;       // 0xFF bytes programmed at address 0

// Busy-guarded: RunRomCheck on a fresh n-byte pattern, with the progress text "QZ Rom Checker".
CheckOutcome CheckRom(CartJob& job, std::uint32_t n, int mode);
// Fills the first n bytes of flash with `pattern` and reads it back. Only the 128 KB units of
// whole 256 KB erase blocks are compared. The complete check programs and reads every byte
// (ProgressWrite, ProgressRead); the quick check erases the range (ProgressErase) and writes
// and reads 64 bytes at the start of each unit. Fails at the first unit that differs.
CheckOutcome RunRomCheck(CartJob& job, const std::uint8_t* pattern, std::uint32_t n, int mode);
// Busy-guarded: erases the first erase block and programs 256 bytes of 0xFF at address 0, so
// that the cartridge's directory is empty. The rest of the flash is left as it was.
void FormatCart(CartJob& job);

}  // namespace qz
