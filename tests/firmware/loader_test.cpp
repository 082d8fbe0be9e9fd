// The loader program on the emulated controller: vendor request 0xA3 loads memory and reads
// it back, while the controller's core keeps answering the standard requests.
#include <gtest/gtest.h>

#include <numeric>

#include "qz/firmware/images.h"
#include "qz/sim/ezusb/emulated_writer.h"

namespace qz::sim::ezusb {
namespace {

constexpr std::uint8_t kLoad = 0xA3;

class LoaderProgram : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(HoldInReset(usb, true), UsbStatus::kOk);
    ASSERT_EQ(LoadRecords(usb, firmware::LoaderImage()), UsbStatus::kOk);
    ASSERT_EQ(HoldInReset(usb, false), UsbStatus::kOk);
  }

  UsbStatus Write(std::uint16_t address, const std::vector<std::uint8_t>& data) {
    return usb.Control({0x40, kLoad, address, 0, static_cast<std::uint16_t>(data.size())}, data,
                       nullptr);
  }
  UsbStatus Read(std::uint16_t address, std::uint16_t length, std::vector<std::uint8_t>* data) {
    return usb.Control({0xC0, kLoad, address, 0, length}, {}, data);
  }

  EzUsb usb{nullptr};
};

TEST_F(LoaderProgram, WritesAndReadsBackAnyLength) {
  for (std::uint16_t length : {1, 63, 64, 65, 128, 300}) {
    std::vector<std::uint8_t> data(length);
    std::iota(data.begin(), data.end(), static_cast<std::uint8_t>(length));
    ASSERT_EQ(Write(0x1200, data), UsbStatus::kOk) << length;
    EXPECT_TRUE(std::equal(data.begin(), data.end(), usb.cpu().Memory().begin() + 0x1200))
        << length;
    std::vector<std::uint8_t> back;
    ASSERT_EQ(Read(0x1200, length, &back), UsbStatus::kOk) << length;
    EXPECT_EQ(back, data) << length;
  }
}

TEST_F(LoaderProgram, ReachesExternalDataSpace) {
  // The loader writes wherever the host points, not only where request 0xA0 reaches; here
  // the endpoint 7 IN buffer of the engine.
  std::vector<std::uint8_t> data = {1, 2, 3, 4};
  ASSERT_EQ(Write(0x7B80, data), UsbStatus::kOk);
  std::vector<std::uint8_t> back;
  ASSERT_EQ(Read(0x7B80, 4, &back), UsbStatus::kOk);
  EXPECT_EQ(back, data);
}

TEST_F(LoaderProgram, RefusesOtherVendorRequests) {
  EXPECT_EQ(usb.Control({0x40, 0xA4, 0x1000, 0, 0}, {}, nullptr), UsbStatus::kStall);
  EXPECT_EQ(usb.Control({0x41, kLoad, 0x1000, 0, 0}, {}, nullptr), UsbStatus::kStall)
      << "only device-recipient vendor requests";
}

TEST_F(LoaderProgram, LeavesStandardRequestsToTheCore) {
  std::vector<std::uint8_t> device;
  ASSERT_EQ(usb.Control({0x80, 0x06, 0x0100, 0, 18}, {}, &device), UsbStatus::kOk);
  ASSERT_EQ(device.size(), 18u);
  EXPECT_EQ(device[8] | device[9] << 8, EzUsb::kBareVendor);
  EXPECT_EQ(device[10] | device[11] << 8, EzUsb::kBareProduct);
  EXPECT_FALSE(usb.renumerated());
}

TEST(BareController, NeedsTheLoaderForRequestA3) {
  EzUsb usb(nullptr);
  ASSERT_EQ(HoldInReset(usb, true), UsbStatus::kOk);
  EXPECT_EQ(usb.Control({0x40, kLoad, 0x1000, 0, 1}, std::vector<std::uint8_t>{1}, nullptr),
            UsbStatus::kTimeout);
  EXPECT_EQ(usb.Control({0x40, EzUsb::kRequestLoad, 0x1B40, 0, 1},
                        std::vector<std::uint8_t>{1}, nullptr),
            UsbStatus::kStall)
      << "request 0xA0 reaches internal memory only";
}

}  // namespace
}  // namespace qz::sim::ezusb
