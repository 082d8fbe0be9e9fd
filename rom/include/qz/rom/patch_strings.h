// The byte strings the save patches search for and put in place.
#pragma once

#include <cstdint>
#include <span>

namespace qz::patch_strings {

// The 27 strings of the save-library patch, by number. Searched for: 0, 3, 5, 6, 9, 11, 13,
// 15, 17, 19, 21, 23, 24, 26; replacement code: the others. String 2 is the SRAM-backed EEPROM
// routine (return literal in bytes 184..187); string 4 the jump stub (literal in bytes 4..7).
extern const std::span<const std::uint8_t> kStrings[27];

// Strings of the in-image EEPROM patch that the table above does not hold.
extern const std::span<const std::uint8_t> kProbe1;       // 8 bytes
extern const std::span<const std::uint8_t> kProbe2;       // 8 bytes
extern const std::span<const std::uint8_t> kProbe5;       // 16 bytes
extern const std::span<const std::uint8_t> kStub2;        // 10 bytes, literal in bytes 6..9
extern const std::span<const std::uint8_t> kNewAddress2;  // 24 bytes
extern const std::span<const std::uint8_t> kRoutine2;     // 168 bytes, literal in bytes 164..167

}  // namespace qz::patch_strings
