// Adapting a game's save code to the cartridge's battery-backed save RAM: the library-version
// driven patch of an image file, and the in-memory EEPROM patch done at write time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <vector>

#include "qz/platform/host.h"

namespace qz {

// Save library classes as the patcher sees them.
enum class SaveClass : int { kNone = 0, kSram = 1, kFlash = 2, kEeprom = 3 };

struct SaveLibraryInfo {
  SaveClass saveClass = SaveClass::kNone;
  int version = 0;  // 100 × d1 + 10 × d2 + d3 of the digits behind the marker; 0 without them
};

// The first of the markers "EEPROM_V", "FLASH_V", "SRAM_V", "SRAM_F_V", "FLASH1M_V",
// "FLASH512_V" (in that order) found anywhere in the image, with the version behind its first
// occurrence.
SaveLibraryInfo IdentifySaveLibrary(std::span<const std::uint8_t> image);

// Patches an EEPROM or flash save library in memory so that it saves to SRAM. The image may
// grow (the relocation patch appends a routine). Diagnostic lines go to `diagnostics`.
// Returns whether the image was patched.
bool PatchSaveLibraryImage(std::vector<std::uint8_t>& image, std::ostream& diagnostics);

// Reads `source`, patches its save library and writes the result to `destination` (created or
// truncated) only when patched. Returns whether the destination holds a patched image.
bool PatchSaveLibrary(const std::filesystem::path& source, const std::filesystem::path& destination,
                      std::ostream& diagnostics);

// Results of PatchEepromInImage.
enum class EepromPatchResult : int {
  kPatched = 0,
  kPatternMissing = 3,
  kVersionNotHandled = 4,
  kNoRoom = 5,
  kDeclined = 6,
};

// Rewrites the EEPROM routines of an image buffer in place (its length never changes), placing
// the new routine in the run of 0xFF bytes at its end. When the image names no EEPROM library
// the user is asked through `host` whether to go on. The image is left unchanged unless the
// result is kPatched.
EepromPatchResult PatchEepromInImage(std::span<std::uint8_t> image, Host& host);

}  // namespace qz
