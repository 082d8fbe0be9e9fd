// The save-library patch: finds the save library's identification string and, for the
// library versions it knows, rewrites the EEPROM or flash routines so that they save to SRAM.
#include <ostream>
#include <string_view>

#include "byte_search.h"
#include "file_bytes.h"
#include "qz/platform/file_reader.h"
#include "qz/rom/patch_strings.h"
#include "qz/rom/rom_entry.h"
#include "qz/rom/save_patch.h"

namespace qz {
namespace {

using patch_strings::kStrings;

struct Marker {
  std::string_view text;
  SaveClass saveClass;
};

constexpr Marker kMarkers[] = {
    {"EEPROM_V", SaveClass::kEeprom}, {"FLASH_V", SaveClass::kFlash},
    {"SRAM_V", SaveClass::kSram},     {"SRAM_F_V", SaveClass::kSram},
    {"FLASH1M_V", SaveClass::kFlash}, {"FLASH512_V", SaveClass::kFlash},
};

constexpr const char* kClassNames[] = {"None", "Sram", "FlashEeprom", "Eeprom"};

// The routine's literal and the stub's jump carry 24 address bits behind 0x08: code placed at
// or beyond 16 MB cannot be reached.
constexpr std::size_t kAddressRange = 0x1000000;
constexpr std::size_t kRoutineLiteral = 184;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Replaces the first occurrence of string `pattern` by string `replacement`; succeeds only when
// the pattern is found past offset 0 and the replacement fits inside the image.
bool Replace(std::vector<std::uint8_t>& image, int pattern, int replacement) {
  const auto at = FindBytes(image, kStrings[pattern]);
  if (!at || *at == 0) return false;
  if (*at + kStrings[replacement].size() > image.size()) return false;
  PutBytes(image, *at, kStrings[replacement]);
  return true;
}

// EEPROM library versions 100 to 111: the routine is too short to rewrite in place, so a new
// SRAM-backed routine is appended to the image and the library's code jumps to it.
bool RelocateEepromRoutine(std::vector<std::uint8_t>& image, std::ostream& diagnostics) {
  const auto address = FindBytes(image, kStrings[0]);
  const auto hook = FindBytes(image, kStrings[3]);
  if (!address || *address == 0 || !hook || *hook == 0) {
    diagnostics << "Motif for version V11x not found\n";
    return false;
  }
  const std::size_t routineAt = (image.size() + 0xFF) & ~std::size_t{0xFF};
  const auto& routine = kStrings[2];
  if (routineAt + routine.size() > kAddressRange) {
    diagnostics << "Image too large for the relocation patch\n";
    return false;
  }
  image.resize(routineAt, 0xFF);
  image.insert(image.end(), routine.begin(), routine.end());
  // The routine returns to Thumb code 0x20 bytes behind the hook.
  const std::size_t back = *hook + 0x21;
  image[routineAt + kRoutineLiteral] = static_cast<std::uint8_t>(back);
  image[routineAt + kRoutineLiteral + 1] = static_cast<std::uint8_t>(back >> 8);
  image[routineAt + kRoutineLiteral + 2] = static_cast<std::uint8_t>(back >> 16);
  // The EEPROM address becomes the SRAM address.
  PutBytes(image, *address, kStrings[1]);
  // The hook jumps to the routine (Thumb, at 0x08000000 + routineAt).
  PutBytes(image, *hook, kStrings[4]);
  image[*hook + 5] = static_cast<std::uint8_t>(routineAt >> 8);
  image[*hook + 6] = static_cast<std::uint8_t>(routineAt >> 16);
  return true;
}

bool PatchEeprom(std::vector<std::uint8_t>& image, int version, std::ostream& diagnostics) {
  switch (version) {
    case 100:
    case 110:
    case 111:
      return RelocateEepromRoutine(image, diagnostics);
    case 120:
    case 121:
    case 122: {
      const bool read = Replace(image, 5, 7);
      const bool write = Replace(image, 6, 8);
      if (read && write) return true;
      diagnostics << "Motif for version V12x not found\n";
      return false;
    }
    default:
      diagnostics << "Library version not known or not found\n";
      return false;
  }
}

// The flash library versions the patch knows: which strings replace which.
struct FlashPatch {
  int firstVersion;
  int lastVersion;
  int pairs[4][2];  // pattern, replacement
  const char* missing;
};

constexpr FlashPatch kFlashPatches[] = {
    {120, 121, {{9, 10}, {11, 12}, {13, 14}, {15, 16}}, "Motif for version V12x not found\n"},
    {122, 126, {{17, 18}, {19, 20}, {21, 22}, {23, 22}}, "Motif for version V12x not found\n"},
    {130, 130, {{24, 25}, {26, 20}, {21, 22}, {23, 22}}, "Motif for version V13x not found\n"},
};

bool PatchFlash(std::vector<std::uint8_t>& image, int version, std::ostream& diagnostics) {
  for (const auto& patch : kFlashPatches) {
    if (version < patch.firstVersion || version > patch.lastVersion) continue;
    // All four are attempted; the first decides whether the library counts as patched.
    bool first = false;
    for (int k = 0; k < 4; ++k) {
      const bool done = Replace(image, patch.pairs[k][0], patch.pairs[k][1]);
      if (k == 0) first = done;
    }
    if (!first) diagnostics << patch.missing;
    return first;
  }
  diagnostics << "Library version not known or not found\n";
  return false;
}

}  // namespace

SaveLibraryInfo IdentifySaveLibrary(std::span<const std::uint8_t> image) {
  for (const auto& marker : kMarkers) {
    const auto at = FindBytes(image, AsBytes(marker.text));
    if (!at) continue;
    SaveLibraryInfo info;
    info.saveClass = marker.saveClass;
    const std::size_t digits = *at + marker.text.size();
    if (digits + 3 <= image.size()) {
      int version = 0;
      for (std::size_t k = 0; k < 3; ++k) {
        const std::uint8_t c = image[digits + k];
        if (c < '0' || c > '9') {
          version = 0;
          break;
        }
        version = version * 10 + (c - '0');
      }
      info.version = version;
    }
    return info;
  }
  return {};
}

bool PatchSaveLibraryImage(std::vector<std::uint8_t>& image, std::ostream& diagnostics) {
  const SaveLibraryInfo info = IdentifySaveLibrary(image);
  diagnostics << "Type de Backup: " << kClassNames[static_cast<int>(info.saveClass)]
              << ", Version: " << info.version << "\n";
  switch (info.saveClass) {
    case SaveClass::kEeprom: return PatchEeprom(image, info.version, diagnostics);
    case SaveClass::kFlash: return PatchFlash(image, info.version, diagnostics);
    case SaveClass::kNone:
    case SaveClass::kSram: return false;
  }
  return false;
}

bool PatchSaveLibrary(const std::filesystem::path& source, const std::filesystem::path& destination,
                      std::ostream& diagnostics) {
  auto read = ReadFileBytes(source, kMaxImageFileSize);
  if (!read) {
    diagnostics << "Prob with the file : " << source.string() << "\n";
    return false;
  }
  if (!PatchSaveLibraryImage(*read, diagnostics)) return false;
  if (!WriteFileBytes(destination, *read)) {
    diagnostics << "Prob with the file : " << destination.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace qz
