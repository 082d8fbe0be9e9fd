// Save RAM: reading and writing runs of 16 KB banks, the two-stage pattern test and the
// steps of the battery test.
//
// A run of banks is a first bank and a byte length: the last bank may be partly used. Bank
// numbers are one byte and wrap. A failed block counts from the run's first bank.
#pragma once

#include <cstdint>
#include <span>

#include "qz/jobs/cart_job.h"
#include "qz/jobs/check_outcome.h"
#include "qz_protocol.h"

namespace qz {

inline constexpr std::uint32_t kSramBankSize = QZ_SRAM_BANK_SIZE;  // 16 KB
inline constexpr std::uint32_t kSramQuickBytes = 64;  // the quick stage tests each bank's start
// Fill of the banks a short restore file or a short pattern file does not cover: the value
// of erased save RAM, so that no bytes of an earlier job are written by chance.
inline constexpr std::uint8_t kSramPadByte = 0xFF;

// Reads n bytes from the banks from firstBank on, one bank per request, with a
// ProgressSramBackup report per bank.
void ReadSram(CartJob& job, std::uint8_t* buffer, std::uint32_t n, std::uint8_t firstBank);
// Writes n bytes into the banks, with ProgressSramRestore reports. The writer may hand back
// different bytes in the request's buffer; they land in `data`.
void WriteSram(CartJob& job, std::uint8_t* data, std::uint32_t n, std::uint8_t firstBank);

// Writes the pattern and reads it back: first the first 64 bytes of each bank (a failure here
// ends the test without a progress report), then whole banks with ProgressSramVerify reports
// from 0 to 50 % while writing and 50 to 100 % while reading. Fails at the first bank that
// does not hold its part.
CheckOutcome VerifySram(CartJob& job, const std::uint8_t* pattern, std::uint32_t n,
                        std::uint8_t firstBank);
// The battery test's steps, inside one session the caller begins and ends (the job asks the
// user to move the cartridge between them). ProgressBattery reports: writing from 0 to 50 %,
// reading back from 50 to 100 %.
//
// Writes `pattern` into the banks from firstBank on, from a copy.
void WriteBatteryPattern(CartJob& job, std::span<const std::uint8_t> pattern,
                         std::uint8_t firstBank);
// Whether the cartridge in the slot answers with the identifier of the last detection.
bool SameCartInSlot(DeviceSession& session);
// Reads the banks back; fails at the first bank that does not hold its part of `pattern`.
CheckOutcome ReadBackBatteryPattern(CartJob& job, std::span<const std::uint8_t> pattern,
                                    std::uint8_t firstBank);

}  // namespace qz
