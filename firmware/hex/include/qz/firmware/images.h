// The two 8051 programs the loader downloads into a bare controller, as firmware tables in
// the order of their hex files. Every data record lies at or below kLastInternalAddress.
#pragma once

#include <cstdint>
#include <span>

#include "qz/firmware/hex_record.h"

namespace qz::firmware {

// Last address of the controller's internal program and data memory.
inline constexpr std::uint16_t kLastInternalAddress = 0x1B3F;

// The loader program: answers vendor request 0xA3 (load and read back any memory).
std::span<const HexRecord> LoaderImage();

// The writer firmware: re-enumerates as the writer and runs its command set.
std::span<const HexRecord> WriterImage();

// The Intel-hex checksum of each record of the two tables, in table order.
std::span<const std::uint8_t> LoaderImageChecksums();
std::span<const std::uint8_t> WriterImageChecksums();

}  // namespace qz::firmware
