#include "qz/rom/rom_image.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "qz/platform/utf8_text.h"
#include "qz/rom/rom_entry.h"

namespace qz {
namespace {

struct LibraryName {
  std::string_view name;
  int code;
};

// Tested in this order at each position; the first name that matches is the only one tried.
constexpr LibraryName kLibraryNames[] = {
    {"EEPROM", kSaveEeprom}, {"FLASH1M", kSaveFlash1M}, {"FLASH", kSaveFlash}, {"SRAM", kSaveSram}};

constexpr std::size_t kIdentWindow = 32;

bool MatchesAt(std::span<const std::uint8_t> image, std::size_t at, std::string_view text) {
  return at + text.size() <= image.size() &&
         std::memcmp(image.data() + at, text.data(), text.size()) == 0;
}

bool LastBlockIs(std::span<const std::uint8_t> padded, std::uint64_t size, std::uint8_t value) {
  const auto end = padded.begin() + static_cast<std::ptrdiff_t>(size);
  return std::all_of(end - kBlockSize, end, [value](std::uint8_t b) { return b == value; });
}

}  // namespace

std::string BaseFileName(const std::filesystem::path& path) {
  const std::string text = path.string();
  const std::size_t slash = text.rfind('/');
  std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
  return base.substr(0, base.find('.'));
}

std::uint32_t TrimmedSize(std::span<const std::uint8_t> padded) {
  std::uint64_t size = padded.size();
  // Trailing blank blocks: first those of 0xFF, then those of zeros; the passes do not alternate.
  while (size > kBlockSize && LastBlockIs(padded, size, 0xFF)) size -= kBlockSize;
  while (size > kBlockSize && LastBlockIs(padded, size, 0x00)) size -= kBlockSize;
  return static_cast<std::uint32_t>(size);
}

int DetectSaveLibrary(std::span<const std::uint8_t> image) {
  if (image.size() <= kIdentWindow) return kSaveNone;
  const std::size_t end = image.size() - kIdentWindow;
  for (std::size_t i = 0; i < end; ++i) {
    const std::uint8_t first = image[i];
    if (first != 'E' && first != 'F' && first != 'S') continue;
    for (const auto& library : kLibraryNames) {
      if (!MatchesAt(image, i, library.name)) continue;
      // The identification string: from here up to a zero byte, at most 32 bytes.
      auto window = image.subspan(i, kIdentWindow);
      window = window.first(static_cast<std::size_t>(
          std::find(window.begin(), window.end(), 0) - window.begin()));
      static constexpr std::uint8_t kVersionMark[] = {'_', 'V'};
      if (std::search(window.begin(), window.end(), std::begin(kVersionMark),
                      std::end(kVersionMark)) != window.end()) {
        return library.code;
      }
      break;
    }
  }
  return kSaveNone;
}

std::uint32_t SaveUnitsFor(int code) {
  switch (code) {
    case kSaveEeprom: return 1;
    case kSaveFlash1M: return 8;
    case kSaveFlash512: return 4;
    case kSaveFlash: return 4;
    case kSaveSram: return 2;
    default: return 0;
  }
}

std::uint8_t HeaderComplement(std::span<const std::uint8_t> image) {
  std::uint8_t sum = 0;
  for (std::size_t at = kTitleOffset; at < kComplementOffset; ++at) sum += image[at];
  return static_cast<std::uint8_t>(QZ_HEADER_COMPLEMENT_BASE - sum);
}

std::string HeaderText(std::span<const std::uint8_t> image, std::size_t offset,
                       std::size_t width) {
  if (image.size() < offset + width) return {};
  std::string text(reinterpret_cast<const char*>(image.data() + offset), width);
  return text.substr(0, text.find('\0'));
}

void StampHeader(std::span<std::uint8_t> image, std::uint64_t imageSize, const RomEntry& entry,
                 std::uint16_t kind, std::uint8_t slot, std::uint8_t cheatState) {
  // A title longer than the field keeps the whole characters that fit: a split character
  // would make the cartridge's directory show the title as garbage.
  const std::string title = CutToCharacters(entry.title, std::string::npos, QZ_HEADER_TITLE_LENGTH);
  for (std::size_t k = 0; k < QZ_HEADER_TITLE_LENGTH; ++k) {
    image[kTitleOffset + k] = k < title.size() ? static_cast<std::uint8_t>(title[k]) : 0;
  }
  const std::uint16_t blocks = static_cast<std::uint16_t>(BlocksOf(imageSize));
  const std::uint16_t units = static_cast<std::uint16_t>(entry.saveUnits);
  image[kSlotOffset] = slot;
  image[kKindOffset] = static_cast<std::uint8_t>(kind);
  image[kKindOffset + 1] = static_cast<std::uint8_t>(kind >> 8);
  image[kBlocksOffset] = static_cast<std::uint8_t>(blocks);
  image[kBlocksOffset + 1] = static_cast<std::uint8_t>(blocks >> 8);
  image[kSaveUnitsOffset] = static_cast<std::uint8_t>(units);
  image[kSaveUnitsOffset + 1] = static_cast<std::uint8_t>(units >> 8);
  image[kCheatStateOffset] = cheatState;
  image[kComplementOffset] = HeaderComplement(image);
}

}  // namespace qz
