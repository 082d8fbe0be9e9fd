#include "qz/platform/composite_device_io.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

// A device list of named interfaces; Open reports which one was asked for.
class NamedDevices : public DeviceIo {
 public:
  explicit NamedDevices(std::vector<std::string> names) : names_(std::move(names)) {}
  std::vector<std::string> List() override { return names_; }
  OpenResult Open(std::size_t index) override {
    OpenResult result;
    if (index < names_.size()) {
      result.status = OpenStatus::kCannotOpen;  // the name travels in the error text
      result.error = names_[index];
    }
    return result;
  }
  std::vector<std::string> names_;
};

// What the composite opens at `index`: the interface's name, or "" when there is none.
std::string Opened(DeviceIo& io, std::size_t index) {
  const OpenResult result = io.Open(index);
  return result.status == OpenStatus::kNoInterface ? "" : result.error;
}

// Opens every interface it lists; `seconds` is its modelled time (a simulated writer's).
class OpeningDevices : public DeviceIo {
 public:
  OpeningDevices(std::vector<std::string> names, std::optional<double> seconds)
      : names_(std::move(names)), seconds_(seconds) {}
  std::vector<std::string> List() override { return names_; }
  OpenResult Open(std::size_t index) override {
    struct Handle : DeviceHandle {
      std::uint32_t Control(std::uint32_t, const CommandPacket*, CommandPacket&) override { return 0; }
    };
    OpenResult result;
    if (index < names_.size()) {
      result.status = OpenStatus::kOpened;
      result.handle = std::make_unique<Handle>();
    }
    return result;
  }
  std::optional<double> ModelledSeconds() const override { return seconds_; }
  std::vector<std::string> names_;
  std::optional<double> seconds_;
};

// A job's hardware time is the virtual writer's model only while the virtual writer is the one
// in use: once a real writer is opened, its time is the time that passed.
TEST(CompositeDeviceIo, ModelledTimeOnlyWhileTheVirtualWriterIsInUse) {
  auto real = std::make_unique<OpeningDevices>(std::vector<std::string>{}, std::nullopt);
  OpeningDevices* realPtr = real.get();
  CompositeDeviceIo io(std::move(real), std::make_unique<OpeningDevices>(
                                            std::vector<std::string>{"virtual"}, 12.5));
  EXPECT_EQ(io.ModelledSeconds(), std::nullopt);
  ASSERT_EQ(io.Open(0).status, OpenStatus::kOpened);
  EXPECT_EQ(io.ModelledSeconds(), 12.5);
  realPtr->names_ = {"usb:1-2"};
  ASSERT_EQ(io.Open(0).status, OpenStatus::kOpened);
  EXPECT_EQ(io.ModelledSeconds(), std::nullopt);
}

// Work meant for a real writer must never land on the simulated cartridge: while any real
// writer is attached, openable or not, the virtual writer is not offered.
TEST(CompositeDeviceIo, VirtualWriterOnlyWhenNoRealWriterIsAttached) {
  auto real = std::make_unique<NamedDevices>(std::vector<std::string>{"usb:1-2", "usb:3-1"});
  NamedDevices* realPtr = real.get();
  CompositeDeviceIo io(std::move(real),
                       std::make_unique<NamedDevices>(std::vector<std::string>{"virtual"}));

  EXPECT_EQ(io.List(), (std::vector<std::string>{"usb:1-2", "usb:3-1"}));
  EXPECT_EQ(Opened(io, 0), "usb:1-2");
  EXPECT_EQ(Opened(io, 1), "usb:3-1");
  EXPECT_EQ(Opened(io, 2), "") << "the search ends after the real writers, refused or not";

  realPtr->names_ = {"usb:3-1"};
  EXPECT_EQ(io.List(), std::vector<std::string>{"usb:3-1"});
  EXPECT_EQ(Opened(io, 1), "");

  realPtr->names_.clear();  // unplugged: the virtual writer is index 0
  EXPECT_EQ(io.List(), std::vector<std::string>{"virtual"});
  EXPECT_EQ(Opened(io, 0), "virtual");
  EXPECT_EQ(Opened(io, 1), "");

  realPtr->names_ = {"usb:1-2"};  // plugged in again: it takes the virtual writer's place
  EXPECT_EQ(Opened(io, 0), "usb:1-2");
}

TEST(CompositeDeviceIo, DisabledOrMissingParts) {
  CompositeDeviceIo io(std::make_unique<NamedDevices>(std::vector<std::string>{"usb:1-2"}),
                       std::make_unique<NamedDevices>(std::vector<std::string>{"virtual"}), false);
  EXPECT_EQ(io.List(), (std::vector<std::string>{"usb:1-2"}));
  EXPECT_EQ(Opened(io, 1), "");
  io.SetVirtualEnabled(true);
  EXPECT_EQ(Opened(io, 1), "") << "enabled, but a real writer is attached";

  CompositeDeviceIo disabled(nullptr,
                             std::make_unique<NamedDevices>(std::vector<std::string>{"virtual"}),
                             false);
  EXPECT_TRUE(disabled.List().empty());
  EXPECT_EQ(Opened(disabled, 0), "");
  disabled.SetVirtualEnabled(true);
  EXPECT_EQ(Opened(disabled, 0), "virtual");

  CompositeDeviceIo virtualOnly(
      nullptr, std::make_unique<NamedDevices>(std::vector<std::string>{"virtual"}));
  EXPECT_EQ(Opened(virtualOnly, 0), "virtual");
  CompositeDeviceIo nothing(nullptr, nullptr);
  EXPECT_TRUE(nothing.List().empty());
  EXPECT_EQ(Opened(nothing, 0), "");
}

}  // namespace
}  // namespace qz
