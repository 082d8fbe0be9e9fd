#include "qz/platform/busy_wait_device_io.h"

#include <gtest/gtest.h>

#include <deque>

#include "qz/platform/testing/fake_system.h"

namespace qz {
namespace {

// One writer whose Opens answer from a script; once the script is used up, every Open
// answers like its last entry.
class ScriptedDevices : public DeviceIo {
 public:
  explicit ScriptedDevices(std::deque<OpenStatus> script) : script_(std::move(script)) {}
  std::vector<std::string> List() override { return {"writer"}; }
  OpenResult Open(std::size_t) override {
    ++opens;
    const OpenStatus status = script_.front();
    if (script_.size() > 1) script_.pop_front();
    OpenResult result;
    result.status = status;
    if (status == OpenStatus::kBusy) result.error = "The writer is busy.";
    if (status == OpenStatus::kCannotOpen) result.error = "Permission denied.";
    return result;
  }
  int opens = 0;

 private:
  std::deque<OpenStatus> script_;
};

struct Fixture {
  explicit Fixture(std::deque<OpenStatus> script) {
    auto inner = std::make_unique<ScriptedDevices>(std::move(script));
    devices = inner.get();
    io = std::make_unique<BusyWaitDeviceIo>(std::move(inner), system, 3000);
  }
  testing::FakeSystem system;
  ScriptedDevices* devices = nullptr;
  std::unique_ptr<BusyWaitDeviceIo> io;
};

TEST(BusyWaitDeviceIo, WaitsUntilTheOtherProgramLetsGo) {
  Fixture f({OpenStatus::kBusy, OpenStatus::kBusy, OpenStatus::kOpened});
  EXPECT_EQ(f.io->Open(0).status, OpenStatus::kOpened);
  EXPECT_EQ(f.devices->opens, 3);
  EXPECT_EQ(f.system.Sleeps(), (std::vector<std::uint32_t>{kBusyRetryMs, kBusyRetryMs}));
}

TEST(BusyWaitDeviceIo, GivesUpAfterTheWaitAndSaysSo) {
  Fixture f({OpenStatus::kBusy});
  f.system.SetTickCount(0xFFFFFF00u);  // the wait crosses the clock's wrap
  const OpenResult result = f.io->Open(0);
  EXPECT_EQ(result.status, OpenStatus::kBusy);
  EXPECT_EQ(result.error, "The writer is busy. Still busy after 3.0 s.");
  EXPECT_EQ(f.system.TotalSlept(), 3000u);
  EXPECT_EQ(f.devices->opens, 31);

  // The wait is spent: the reconnect that follows a failed search does not wait again.
  EXPECT_EQ(f.io->Open(0).status, OpenStatus::kBusy);
  EXPECT_EQ(f.system.TotalSlept(), 3000u);
}

TEST(BusyWaitDeviceIo, AnOpenStartsTheWaitAfresh) {
  Fixture f({OpenStatus::kBusy, OpenStatus::kOpened, OpenStatus::kBusy});
  f.system.Advance(5000);
  EXPECT_EQ(f.io->Open(0).status, OpenStatus::kOpened);
  f.system.Advance(5000);
  EXPECT_EQ(f.io->Open(0).status, OpenStatus::kBusy);
  EXPECT_EQ(f.system.TotalSlept(), kBusyRetryMs + 3000u);
}

TEST(BusyWaitDeviceIo, OtherAnswersPassAtOnce) {
  for (const OpenStatus status : {OpenStatus::kCannotOpen, OpenStatus::kNoInterface}) {
    Fixture f({status, OpenStatus::kOpened});
    const OpenResult result = f.io->Open(0);
    EXPECT_EQ(result.status, status);
    EXPECT_EQ(f.devices->opens, 1);
    EXPECT_TRUE(f.system.Sleeps().empty());
  }
}

}  // namespace
}  // namespace qz
