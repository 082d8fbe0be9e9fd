#include <gtest/gtest.h>

#include "qz/resources/binary.h"

namespace qz::resources {
namespace {

TEST(BinaryResources, LogoIsTheHeaderLogo) {
  auto logo = Find("LOGO", kLogo);
  ASSERT_EQ(logo.size(), 156u);
  EXPECT_EQ(logo[0], 0x24);  // first and last bytes of the header logo
  EXPECT_EQ(logo[155], 0x07);
}

TEST(BinaryResources, UnknownResourceIsEmpty) {
  EXPECT_TRUE(Find("LOGO", 1).empty());
  EXPECT_TRUE(Find("BL", kLogo).empty());
}

}  // namespace
}  // namespace qz::resources
