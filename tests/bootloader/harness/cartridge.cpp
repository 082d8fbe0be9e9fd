#include "qz/gba/cartridge.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qz::gba {

void StampHeader(std::span<std::uint8_t> image, const Stamp& stamp) {
  std::uint16_t blocks = stamp.blocks != 0
                             ? stamp.blocks
                             : static_cast<std::uint16_t>((image.size() + kBlockSize - 1) / kBlockSize);
  for (std::size_t i = 0; i < 12; ++i) {
    image[0xA0 + i] = i < stamp.title.size() ? static_cast<std::uint8_t>(stamp.title[i]) : 0;
  }
  image[0xB5] = stamp.slot;
  image[0xB6] = static_cast<std::uint8_t>(stamp.kind);
  image[0xB7] = static_cast<std::uint8_t>(stamp.kind >> 8);
  image[0xB8] = static_cast<std::uint8_t>(blocks);
  image[0xB9] = static_cast<std::uint8_t>(blocks >> 8);
  image[0xBA] = static_cast<std::uint8_t>(stamp.saveUnits);
  image[0xBB] = static_cast<std::uint8_t>(stamp.saveUnits >> 8);
  image[0xBC] = 0;
  unsigned sum = 0;
  for (std::size_t i = 0xA0; i < 0xBD; ++i) sum += image[i];
  image[0xBD] = static_cast<std::uint8_t>(0xE7 - sum);
}

std::uint32_t CartridgeBuilder::Add(std::span<const std::uint8_t> image, const Stamp& stamp) {
  std::size_t address = next_;
  std::size_t blocks = stamp.blocks != 0 ? stamp.blocks : (image.size() + kBlockSize - 1) / kBlockSize;
  std::copy(image.begin(), image.end(), flash_.begin() + static_cast<std::ptrdiff_t>(address));
  Stamp stamped = stamp;
  stamped.blocks = static_cast<std::uint16_t>(blocks);
  StampHeader(std::span(flash_).subspan(address, image.size()), stamped);
  next_ = address + blocks * kBlockSize;
  return static_cast<std::uint32_t>(address);
}

Result<std::vector<std::uint8_t>> ReadImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Status::Fail("cannot read the GBA image " + path);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace qz::gba
