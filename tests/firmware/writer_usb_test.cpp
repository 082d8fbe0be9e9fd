// The writer firmware's USB side on the emulated controller: it re-enumerates and presents
// exactly the writer's descriptors, and answers the standard requests a host makes.
#include <gtest/gtest.h>

#include "qz/sim/ezusb/emulated_writer.h"
#include "qz_protocol.h"

namespace qz::sim::ezusb {
namespace {

using Bytes = std::vector<std::uint8_t>;

class WriterUsb : public testing::Test {
 protected:
  // The writer boots with no cartridge. Every test here talks only to the USB side through the
  // controller.
  void SetUp() override {
    auto booted = EmulatedWriter::Boot(nullptr);
    ASSERT_TRUE(booted) << booted.message();
    writer = std::move(*booted);
  }
  // A device-to-host control request. The setup fields are type, request, value, index and length,
  // in that order, and the reply lands in data.
  UsbStatus Get(std::uint8_t type, std::uint8_t request, std::uint16_t value,
                std::uint16_t index, std::uint16_t length, Bytes* data) {
    return writer->controller().Control({type, request, value, index, length}, {}, data);
  }
  // A request with no data stage, so the length is 0 and no buffer is passed.
  UsbStatus Set(std::uint8_t type, std::uint8_t request, std::uint16_t value,
                std::uint16_t index) {
    return writer->controller().Control({type, request, value, index, 0}, {}, nullptr);
  }
  // GET_DESCRIPTOR (request 0x06) with the descriptor type in the high byte of value and the index
  // in the low byte. A failed status is recorded, but the data is still returned so the caller's
  // comparison also reports.
  Bytes Descriptor(std::uint16_t value, std::uint16_t length) {
    Bytes data;
    EXPECT_EQ(Get(0x80, 0x06, value, 0, length, &data), UsbStatus::kOk);
    return data;
  }

  std::unique_ptr<EmulatedWriter> writer;
};

// 9 configuration bytes, 9 interface bytes and 14 endpoints of 7 bytes make 9 + 9 + 98 = 116, the
// total length also stored in the header. There are seven OUT endpoints (0x01–0x07) and seven IN
// endpoints (0x81–0x87), each bulk with 64-byte packets.
Bytes ExpectedConfiguration() {
  Bytes config = {9, 2, 116, 0, 1, 1, 0, 0x80, 0x64, 9, 4, 0, 0, 14, 0xFF, 0, 0, 0};
  for (std::uint8_t address : {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x81, 0x82, 0x83, 0x84,
                               0x85, 0x86, 0x87}) {
    config.insert(config.end(), {7, 5, address, 2, 64, 0, 0});
  }
  return config;
}

TEST_F(WriterUsb, ReEnumeratesOnceAsTheWriter) {
  // Re-enumeration during boot shows up as exactly one disconnect.
  EXPECT_EQ(writer->controller().disconnects(), 1u);
  EXPECT_TRUE(writer->controller().renumerated());
  EXPECT_EQ(writer->List(), std::vector<std::string>{"Emulated writer 0548:1005"});
}

TEST_F(WriterUsb, PresentsExactlyTheWritersDescriptors) {
  const Bytes device = {18, 1, 0x00, 0x01, 0, 0, 0, 64, 0x48, 0x05, 0x05, 0x10, 0x01, 0x00,
                        0, 0, 0, 1};
  const Bytes config = ExpectedConfiguration();
  // A request longer than the descriptor (255) returns the whole descriptor. A shorter one (9)
  // returns only that many bytes. 116 returns the whole configuration.
  EXPECT_EQ(Descriptor(0x0100, 64), device);
  EXPECT_EQ(Descriptor(0x0200, 255), config);
  EXPECT_EQ(Descriptor(0x0200, 116), config);
  EXPECT_EQ(Descriptor(0x0200, 9), Bytes(config.begin(), config.begin() + 9));
  EXPECT_EQ(Descriptor(0x0300, 255), (Bytes{4, 3, 0x09, 0x04}));
  EXPECT_EQ(Descriptor(0x0301, 255), (Bytes{14, 3, 'N', 0, 'i', 0, 'v', 0, 'r', 0, 'e', 0, 'l', 0}));
  EXPECT_EQ(Descriptor(0x0302, 255), (Bytes{20, 3, 'Q', 0, 'Z', 0, ' ', 0, 'W', 0, 'r', 0, 'i', 0,
                                            't', 0, 'e', 0, 'r', 0}));
}

TEST_F(WriterUsb, RefusesDescriptorsItDoesNotHave) {
  Bytes data;
  // String index 3 and descriptor type 6 (device qualifier) are not present, so both requests
  // stall.
  EXPECT_EQ(Get(0x80, 0x06, 0x0303, 0, 255, &data), UsbStatus::kStall);
  EXPECT_EQ(Get(0x80, 0x06, 0x0600, 0, 10, &data), UsbStatus::kStall);
}

// The configuration starts at 0 and reads back 1 after SET_CONFIGURATION 1, while value 2 stalls.
// Only alternate setting 0 is accepted for the interface. Device status comes back as two zero
// bytes.
TEST_F(WriterUsb, AnswersConfigurationInterfaceAndStatusRequests) {
  Bytes data;
  ASSERT_EQ(Get(0x80, 0x08, 0, 0, 1, &data), UsbStatus::kOk);
  EXPECT_EQ(data, Bytes{0});
  ASSERT_EQ(Set(0x00, 0x09, 1, 0), UsbStatus::kOk);
  ASSERT_EQ(Get(0x80, 0x08, 0, 0, 1, &data), UsbStatus::kOk);
  EXPECT_EQ(data, Bytes{1});
  EXPECT_EQ(Set(0x00, 0x09, 2, 0), UsbStatus::kStall);
  EXPECT_EQ(Set(0x01, 0x0B, 0, 0), UsbStatus::kOk);
  EXPECT_EQ(Set(0x01, 0x0B, 1, 0), UsbStatus::kStall);
  ASSERT_EQ(Get(0x81, 0x0A, 0, 0, 1, &data), UsbStatus::kOk);
  EXPECT_EQ(data, Bytes{0});
  ASSERT_EQ(Get(0x80, 0x00, 0, 0, 2, &data), UsbStatus::kOk);
  EXPECT_EQ(data, (Bytes{0, 0}));
}

TEST_F(WriterUsb, HaltsAndReleasesAnEndpoint) {
  Bytes data;
  // SET_FEATURE (0x03) with the endpoint recipient halts endpoint 0x84, and its status then
  // reports 1 in the first byte.
  ASSERT_EQ(Set(0x02, 0x03, 0, 0x84), UsbStatus::kOk);
  ASSERT_EQ(Get(0x82, 0x00, 0, 0x84, 2, &data), UsbStatus::kOk);
  EXPECT_EQ(data, (Bytes{1, 0}));
  CommandPacket packet;
  packet.pipe = QZ_EP_REPLY_IN;
  packet.length = 64;
  // While 0x84 is halted, a receive on the reply pipe fails with kErrorGenFailure instead of
  // returning data.
  EXPECT_EQ(CarryRequest(writer->controller(), QZ_IOCTL_RECEIVE, packet), kErrorGenFailure);
  // CLEAR_FEATURE (0x01) releases the halt, and the status goes back to zero.
  ASSERT_EQ(Set(0x02, 0x01, 0, 0x84), UsbStatus::kOk);
  ASSERT_EQ(Get(0x82, 0x00, 0, 0x84, 2, &data), UsbStatus::kOk);
  EXPECT_EQ(data, (Bytes{0, 0}));
  EXPECT_EQ(Set(0x02, 0x03, 0, 0x88), UsbStatus::kStall) << "no such endpoint";
}

TEST_F(WriterUsb, RefusesVendorRequests) {
  // Type 0x40 is a host-to-device vendor request. The writer stalls it instead of acting on it.
  EXPECT_EQ(Set(0x40, 0xA3, 0x1000, 0), UsbStatus::kStall);
}

}  // namespace
}  // namespace qz::sim::ezusb
