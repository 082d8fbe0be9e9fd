#include "cart_fixture.h"

#include <algorithm>

#include "qz/rom/rom_entry.h"
#include "qz/rom/rom_image.h"

namespace qz::test {

std::vector<std::uint8_t> StampedImage(const std::filesystem::path& file, std::uint32_t size,
                                       const std::string& title, std::uint8_t slot,
                                       std::uint32_t saveUnits) {
  std::vector<std::uint8_t> image = qz_test::ReadBytes(file);
  image.resize(size, 0xFF);
  RomEntry entry;
  entry.title = title;
  entry.saveUnits = saveUnits;
  StampHeader(image, size, entry, kKindGame, slot, 0);
  return image;
}

}  // namespace qz::test
