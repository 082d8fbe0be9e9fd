// The text header both of the jobs' recovery files use (the append's recovery file and the
// edit journal): "key=value" lines with numbers in decimal or 0x-hexadecimal, and a CRC-32 that
// covers the header lines above it and the bytes behind.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qz::record {

// `value` as "0x" and at least `digits` upper-case hexadecimal digits.
std::string Hex(std::uint64_t value, int digits);

// `text` as one header line's value: each line break becomes '?', so that a value (a writer's
// name) can never end its line early and pass for the lines after it.
std::string OneLine(std::string text);

// A number written as decimal or "0x" hexadecimal, nothing else on the text; none otherwise.
std::optional<std::uint32_t> NumberOf(std::string_view text);

// The CRC-32 of `header` followed by `bytes`.
std::uint32_t RecordCrc(std::string_view header, std::span<const std::uint8_t> bytes);

}  // namespace qz::record
