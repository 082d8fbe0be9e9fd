// Preparing a game file for writing: the game patch database first, then (not on the second
// cartridge model) the save-library patch, each into a patched copy.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "qz/platform/host.h"
#include "qz/rom/patch_table.h"
#include "qz/rom/save_patch.h"

namespace qz {

enum class PatchMethod { kNone, kDatabase, kLibrary };

// Applies the first record of `table` whose title equals the image's header title and whose
// sections all match (each section sees the changes of those before it), and writes the patched
// image to `destination`. Returns whether a record applied and the destination was written.
bool ApplyPatchDatabase(const PatchTable& table, const std::filesystem::path& source,
                        const std::filesystem::path& destination);

// The database patch, else (unless `cartSignature` names the second model) the save-library
// patch, from `source` into `destination`. With kNone the destination is not written.
PatchMethod PatchImageFile(const PatchTable& table, std::uint32_t cartSignature,
                           const std::filesystem::path& source,
                           const std::filesystem::path& destination, std::ostream& diagnostics);

struct PreparedImage {
  std::filesystem::path path;  // the file to write: a patched copy or the game file itself
  PatchMethod method = PatchMethod::kNone;
  bool patched() const { return method != PatchMethod::kNone; }
};

// The patch the write makes in the bytes it read of a prepared game (`image`: as many bytes as
// the write puts on the flash, at most the file's): a game that no file patch changed
// (`filePatch` kNone) and whose save library is EEPROM gets the in-image EEPROM patch, which
// may ask through `host`. Returns its result; nullopt when it does not apply.
std::optional<EepromPatchResult> PatchImageAtWrite(std::span<std::uint8_t> image,
                                                   PatchMethod filePatch, Host& host);

// Which patch made the image, for the user: "patched from the patch database", "save library
// patched", "EEPROM patched in the image", or why it is unchanged.
std::string PatchSummary(PatchMethod filePatch, std::optional<EepromPatchResult> inImage);

// PatchImageFile into a new "QZxxxxxx.tmp" file of `tempFolder`; without a patch the copy is
// removed and the game file itself is returned.
PreparedImage PrepareImageFile(const PatchTable& table, std::uint32_t cartSignature,
                               const std::filesystem::path& game,
                               const std::filesystem::path& tempFolder, std::ostream& diagnostics);

}  // namespace qz
