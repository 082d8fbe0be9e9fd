// Intel-hex reading and the firmware tables made from it, without any device.
#include "qz/firmware/intel_hex.h"

#include <gtest/gtest.h>

#include "qz/firmware/images.h"

namespace qz::firmware {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(IntelHex, HandsDataRecordsInFileOrder) {
  const char* text =
      ":0300300002337A1E\r\n"
      ":020000000102FB\n"
      "\n"
      ":00000001FF\n";
  std::vector<std::pair<std::uint16_t, Bytes>> seen;
  Status status = ParseIntelHex(text, "prog.ihx", [&](std::uint16_t address, auto bytes) {
    seen.emplace_back(address, Bytes(bytes.begin(), bytes.end()));
  });
  ASSERT_TRUE(status) << status.message();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, 0x0030);
  EXPECT_EQ(seen[0].second, (Bytes{0x02, 0x33, 0x7A}));
  EXPECT_EQ(seen[1].first, 0x0000);
  EXPECT_EQ(seen[1].second, (Bytes{0x01, 0x02}));
}

struct BadFile {
  const char* name;
  const char* text;
  const char* message;  // part of the error
};

class IntelHexRejects : public testing::TestWithParam<BadFile> {};

TEST_P(IntelHexRejects, NamesFileLineAndFault) {
  Status status = ParseIntelHex(GetParam().text, "prog.ihx", [](std::uint16_t, auto) {});
  ASSERT_FALSE(status);
  EXPECT_NE(status.message().find("prog.ihx"), std::string::npos) << status.message();
  EXPECT_NE(status.message().find(GetParam().message), std::string::npos) << status.message();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, IntelHexRejects,
    testing::Values(
        BadFile{"BadChecksum", ":0300300002337A1F\n:00000001FF\n", "line 1: bad checksum"},
        BadFile{"LengthDisagrees", ":0400300002337A1E\n:00000001FF\n", "not an Intel-hex record"},
        BadFile{"NotHex", ":03003000023G7A1E\n:00000001FF\n", "not an Intel-hex record"},
        BadFile{"NoColon", "0300300002337A1E\n:00000001FF\n", "not an Intel-hex record"},
        BadFile{"ExtendedAddress", ":020000040001F9\n:00000001FF\n", "record type 4"},
        BadFile{"PastTopOfMemory", ":02FFFF000102FD\n:00000001FF\n", "past address 0xFFFF"},
        BadFile{"NoEndRecord", ":020000000102FB\n", "no end record"},
        BadFile{"DataAfterEnd", ":00000001FF\n:020000000102FB\n", "line 2: data after"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HexRecords, SplitsLongRecordsAndEndsWithEndRecord) {
  // One 20-byte record at 0x0100, bytes 0..19.
  std::string line = ":14010000";
  unsigned sum = 0x14 + 0x01;
  char hex[3];
  for (unsigned i = 0; i < 20; ++i) {
    std::snprintf(hex, sizeof hex, "%02X", i);
    line += hex;
    sum += i;
  }
  std::snprintf(hex, sizeof hex, "%02X", (0x100 - sum % 0x100) % 0x100);
  line += hex;
  auto records = ToHexRecords(line + "\n:00000001FF\n", "prog.ihx", 0x1B3F);
  ASSERT_TRUE(records) << records.message();
  ASSERT_EQ(records->size(), 3u);
  EXPECT_EQ((*records)[0].Length, 16);
  EXPECT_EQ((*records)[0].Address, 0x0100);
  EXPECT_EQ((*records)[0].Data[15], 15);
  EXPECT_EQ((*records)[1].Length, 4);
  EXPECT_EQ((*records)[1].Address, 0x0110);
  EXPECT_EQ((*records)[1].Data[3], 19);
  EXPECT_EQ((*records)[1].Data[4], 0) << "bytes past Length are 0";
  EXPECT_EQ((*records)[2].Type, kHexEnd);
  EXPECT_EQ((*records)[2].Length, 0);
}

TEST(HexRecords, RejectsBytesAboveTheLastAddress) {
  const char* at_limit = ":021B3E000102A2\n:00000001FF\n";
  EXPECT_TRUE(ToHexRecords(at_limit, "prog.ihx", 0x1B3F));
  auto above = ToHexRecords(at_limit, "prog.ihx", 0x1B3E);
  ASSERT_FALSE(above);
  EXPECT_NE(above.message().find("0x1B3F lies above 0x1B3E"), std::string::npos) << above.message();
}

// The tables built from our two programs keep the format the loader relies on.
TEST(FirmwareImages, AreInternalRecordsEndingWithOneEndRecord) {
  for (auto image : {LoaderImage(), WriterImage()}) {
    ASSERT_GE(image.size(), 2u);
    EXPECT_EQ(image.back().Type, kHexEnd);
    EXPECT_EQ(image.back().Length, 0);
    for (std::size_t i = 0; i + 1 < image.size(); ++i) {
      const HexRecord& r = image[i];
      EXPECT_EQ(r.Type, kHexData);
      EXPECT_GE(r.Length, 1);
      EXPECT_LE(r.Length, 16);
      EXPECT_LE(r.Address + r.Length - 1, kLastInternalAddress);
    }
  }
}

}  // namespace
}  // namespace qz::firmware
