#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "qz/resources/binary.h"

namespace qz::resources {
namespace {

TEST(BinaryResources, LogoIsTheHeaderLogo) {
  auto logo = Find("LOGO", kLogo);
  ASSERT_EQ(logo.size(), 156u);
  EXPECT_EQ(logo[0], 0x24);  // first and last bytes of the header logo
  EXPECT_EQ(logo[155], 0x07);
}

// A boot loader image must run from one 32 KB block and pass the BIOS's header checks: the
// branch over the header, the logo, an empty title and the complement over 0xA0..0xBC.
TEST(BinaryResources, BootLoadersAreBootableOneBlockImages) {
  auto logo = Find("LOGO", kLogo);
  for (std::uint32_t id : {kBootLoaderModel1, kBootLoaderModel2}) {
    SCOPED_TRACE("BL " + std::to_string(id));
    auto image = Find("BL", id);
    ASSERT_GE(image.size(), 0xC0u);
    EXPECT_LE(image.size(), 32768u);
    EXPECT_EQ(image[3], 0xEA);  // ARM "b" at address 0
    EXPECT_TRUE(std::equal(logo.begin(), logo.end(), image.begin() + 4));
    EXPECT_TRUE(std::all_of(image.begin() + 0xA0, image.begin() + 0xAC, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(image[0xB2], 0x96);
    unsigned sum = 0;
    for (std::size_t i = 0xA0; i <= 0xBD; ++i) sum += image[i];
    EXPECT_EQ((sum + 0x19) % 256, 0u);
  }
  // The two models are driven at different register addresses.
  EXPECT_FALSE(std::ranges::equal(Find("BL", kBootLoaderModel1), Find("BL", kBootLoaderModel2)));
}

TEST(BinaryResources, UnknownResourceIsEmpty) {
  EXPECT_TRUE(Find("LOGO", 1).empty());
  EXPECT_TRUE(Find("BL", kLogo).empty());
}

}  // namespace
}  // namespace qz::resources
