#include "qz/rom/prepare.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <ostream>

#include "file_bytes.h"
#include "qz/platform/file_reader.h"
#include "qz/rom/list_row.h"
#include "qz/rom/rom_entry.h"
#include "qz/rom/rom_image.h"
#include "qz/rom/save_patch.h"

namespace qz {
namespace {

// Applies every section of `record` to `image`; each section sees the changes of those before.
bool ApplyRecord(const PatchRecord& record, std::vector<std::uint8_t>& image) {
  for (const auto& section : record.sections) {
    const std::size_t length = section.expected.size();
    if (length > kMaxPatchSectionLength || length > image.size() ||
        section.offset > image.size() - length) {
      return false;
    }
    const auto at = image.begin() + section.offset;
    if (!std::equal(section.expected.begin(), section.expected.end(), at)) return false;
    std::copy(section.replacement.begin(), section.replacement.end(), at);
  }
  return true;
}

}  // namespace

bool ApplyPatchDatabase(const PatchTable& table, const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
  auto read = ReadFileBytes(source, kMaxImageFileSize);
  if (!read) return false;
  std::vector<std::uint8_t>& image = *read;
  if (image.size() < kTitleOffset + 12) return false;
  const auto title = image.begin() + kTitleOffset;
  for (const auto& record : table) {
    if (!std::equal(record.title.begin(), record.title.end(), title)) continue;
    // Worked on a copy: a record whose later section fails leaves no trace.
    std::vector<std::uint8_t> copy = image;
    if (!ApplyRecord(record, copy)) continue;
    return WriteFileBytes(destination, copy);
  }
  return false;
}

PatchMethod PatchImageFile(const PatchTable& table, std::uint32_t cartSignature,
                           const std::filesystem::path& source,
                           const std::filesystem::path& destination, std::ostream& diagnostics) {
  if (ApplyPatchDatabase(table, source, destination)) return PatchMethod::kDatabase;
  if (cartSignature != kSecondModelSignature &&
      PatchSaveLibrary(source, destination, diagnostics)) {
    return PatchMethod::kLibrary;
  }
  return PatchMethod::kNone;
}

std::optional<EepromPatchResult> PatchImageAtWrite(std::span<std::uint8_t> image,
                                                   PatchMethod filePatch, Host& host) {
  if (filePatch != PatchMethod::kNone || DetectSaveLibrary(image) != kSaveEeprom) return std::nullopt;
  return PatchEepromInImage(image, host);
}

std::string PatchSummary(PatchMethod filePatch, std::optional<EepromPatchResult> inImage) {
  switch (filePatch) {
    case PatchMethod::kDatabase: return "patched from the patch database";
    case PatchMethod::kLibrary: return "save library patched";
    case PatchMethod::kNone: break;
  }
  if (!inImage) return "no patch applies; the image is unchanged";
  switch (*inImage) {
    case EepromPatchResult::kPatched: return "EEPROM patched in the image";
    case EepromPatchResult::kPatternMissing:
      return "the EEPROM patch found no code to change; the image is unchanged";
    case EepromPatchResult::kVersionNotHandled:
      return "the EEPROM patch does not handle this library version; the image is unchanged";
    case EepromPatchResult::kNoRoom:
      return "no room at the image's end for the EEPROM routine; the image is unchanged";
    case EepromPatchResult::kDeclined: return "EEPROM patch declined; the image is unchanged";
  }
  return "no patch applies; the image is unchanged";
}

PreparedImage PrepareImageFile(const PatchTable& table, std::uint32_t cartSignature,
                               const std::filesystem::path& game,
                               const std::filesystem::path& tempFolder, std::ostream& diagnostics) {
  // A fresh, unique name made by the system, not a guessed random number.
  std::string name = (tempFolder / "QZXXXXXX.tmp").string();
  const int fd = ::mkstemps(name.data(), 4);
  if (fd < 0) {
    diagnostics << "Prob with the file : " << name << "\n";
    return {game, PatchMethod::kNone};
  }
  ::close(fd);
  const PatchMethod method = PatchImageFile(table, cartSignature, game, name, diagnostics);
  if (method == PatchMethod::kNone) {
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
    return {game, PatchMethod::kNone};
  }
  return {name, method};
}

}  // namespace qz
