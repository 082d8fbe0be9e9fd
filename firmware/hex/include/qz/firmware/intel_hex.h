// Intel-hex reading, kept apart from USB: the parser hands each data record to its caller,
// so it is tested without a device.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "qz/firmware/hex_record.h"
#include "qz/platform/result.h"

namespace qz::firmware {

// Receives each data record in file order: its load address and bytes.
using HexRecordSink = std::function<void(std::uint16_t address, std::span<const std::uint8_t>)>;

// Reads Intel-hex text with 16-bit addresses (record types 00 and 01 only). Fails, naming
// `source` and the line, on a malformed line, a bad checksum, a record past 0xFFFF, another
// record type, a missing end record or anything but blank lines after it.
Status ParseIntelHex(std::string_view text, std::string_view source, const HexRecordSink& sink);

// Turns Intel-hex text into a firmware table in file order: data records of at most 16 bytes
// (longer ones are split), then one end record. Fails as ParseIntelHex does, and when a byte
// lies above `last_address`.
Result<std::vector<HexRecord>> ToHexRecords(std::string_view text, std::string_view source,
                                            std::uint16_t last_address);

// The Intel-hex checksum byte of `record`: the two's complement of the sum of its length,
// address, type and data bytes, so that the whole line sums to 0.
std::uint8_t HexRecordChecksum(const HexRecord& record);

}  // namespace qz::firmware
