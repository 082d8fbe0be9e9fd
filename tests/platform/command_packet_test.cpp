#include <cstddef>

#include <gtest/gtest.h>

#include "qz/platform/device_io.h"

namespace qz {
namespace {

// The driver reads the packet as raw bytes: the fields must sit at fixed offsets.
TEST(CommandPacket, LayoutMatchesTheWireFormat) {
  EXPECT_EQ(offsetof(CommandPacket, pipe), 0u);
  EXPECT_EQ(offsetof(CommandPacket, length), 4u);
  EXPECT_EQ(offsetof(CommandPacket, payload), 8u);
  EXPECT_EQ(sizeof(CommandPacket), 65544u);
}

}  // namespace
}  // namespace qz
