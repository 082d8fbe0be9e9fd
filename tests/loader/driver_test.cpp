// The loader driver on a scripted lower device: the transfers it makes, how it passes requests
// down, and its remove lock under concurrent requests (this file also runs under
// ThreadSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "qz/firmware/images.h"
#include "qz/loader/bus_driver.h"
#include "qz/loader/ezusb_driver.h"

namespace qz::loader {
namespace {

struct Sent {
  std::uint8_t request;
  std::uint16_t value;
  std::vector<std::uint8_t> data;
  bool operator==(const Sent&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sent& sent) {
  return out << "request " << std::hex << int(sent.request) << " at " << sent.value << " ("
             << std::dec << sent.data.size() << " bytes)";
}

// Records every transfer and answers from a script; can complete on threads of its own and
// hold one PnP minor function inside the lower driver until released.
class ScriptedLower : public LowerDevicePort {
 public:
  NTSTATUS Start() override {
    ++starts;
    return start_status;
  }
  void Remove() override { ++removes; }
  NTSTATUS VendorOut(std::uint8_t request, std::uint16_t value, std::uint16_t,
                     std::span<const std::uint8_t> data) override {
    std::lock_guard lock(mutex_);
    sent.push_back({request, value, {data.begin(), data.end()}});
    return sent.size() == fail_transfer || (fail_value != 0 && value == fail_value)
               ? STATUS_UNSUCCESSFUL
               : STATUS_SUCCESS;
  }
  NTSTATUS QueryCapabilities(DEVICE_CAPABILITIES& capabilities) override {
    capabilities.Removable = true;  // shows the request reached the bottom
    return capabilities_status;
  }
  NTSTATUS OtherPnp(std::uint8_t minor) override {
    if (minor == held_minor) {
      std::unique_lock lock(mutex_);
      inside = true;
      changed_.notify_all();
      changed_.wait(lock, [this] { return released; });
    }
    ++others;
    return STATUS_SUCCESS;
  }
  NTSTATUS Power(std::uint8_t) override {
    ++powers;
    return STATUS_SUCCESS;
  }
  bool Asynchronous() const override { return asynchronous; }

  void WaitInside() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return inside; });
  }
  void Release() {
    std::lock_guard lock(mutex_);
    released = true;
    changed_.notify_all();
  }

  NTSTATUS start_status = STATUS_SUCCESS;
  NTSTATUS capabilities_status = STATUS_SUCCESS;
  std::size_t fail_transfer = 0;  // 1-based; 0 none
  std::uint16_t fail_value = 0;   // every transfer to this address fails
  int held_minor = -1;
  bool asynchronous = false;
  std::vector<Sent> sent;
  std::atomic<int> starts{0}, removes{0}, others{0}, powers{0};

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool inside = false;
  bool released = false;
};

class LoaderDriverTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    lower.asynchronous = GetParam();
    DriverEntry(&driver, "test");
    pdo = CreatePhysicalDevice(lower);
    ASSERT_EQ(driver.DriverExtension->AddDevice(&driver, pdo), STATUS_SUCCESS);
    fdo = pdo->AttachedDevice;
  }
  void TearDown() override {
    SetPoolFailures(0);
    if (!removed) Remove();
    DeletePhysicalDevice(pdo);
  }
  IO_STATUS_BLOCK Remove() {
    removed = true;
    return SendPnpRequest(fdo, IRP_MN_REMOVE_DEVICE);
  }

  DRIVER_OBJECT driver;
  ScriptedLower lower;
  DEVICE_OBJECT* pdo = nullptr;
  DEVICE_OBJECT* fdo = nullptr;
  bool removed = false;
};

INSTANTIATE_TEST_SUITE_P(Completion, LoaderDriverTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pending" : "AtOnce"; });

HexRecord Record(std::uint16_t address, std::uint8_t length, std::uint8_t fill) {
  HexRecord record{length, address, firmware::kHexData, {}};
  for (int i = 0; i < length; ++i) record.Data[i] = static_cast<std::uint8_t>(fill + i);
  return record;
}

constexpr HexRecord kEnd{0, 0, firmware::kHexEnd, {}};

Sent Load(std::uint8_t request, const HexRecord& record) {
  return {request, record.Address, {record.Data, record.Data + record.Length}};
}

std::vector<Sent> Reset(std::uint8_t bit) { return {{0xA0, 0x7F92, {bit}}, {0xA0, 0xE600, {bit}}}; }

std::vector<Sent> Join(std::initializer_list<std::vector<Sent>> parts) {
  std::vector<Sent> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_P(LoaderDriverTest, StartSendsResetsLoaderAndFirmwareInOrder) {
  auto records = [](std::span<const HexRecord> table) {
    std::vector<Sent> sent;
    for (const HexRecord& record : table) {
      if (record.Type == firmware::kHexData) sent.push_back(Load(0xA0, record));
    }
    return sent;
  };
  const std::vector<Sent> expected =
      Join({Reset(1), Reset(1), records(firmware::LoaderImage()), Reset(0), Reset(1),
            records(firmware::WriterImage()), Reset(1), Reset(0)});

  const IO_STATUS_BLOCK started = SendPnpRequest(fdo, IRP_MN_START_DEVICE);

  EXPECT_EQ(started.Status, STATUS_SUCCESS);
  EXPECT_EQ(started.Information, 0u);
  EXPECT_EQ(lower.starts, 1);
  // Every record of our tables is internal: nothing goes with 0xA3.
  EXPECT_EQ(lower.sent.size(),
            12 + firmware::LoaderImage().size() - 1 + firmware::WriterImage().size() - 1);
  EXPECT_EQ(lower.sent, expected);
}

TEST_P(LoaderDriverTest, StartFailingBelowDownloadsNothing) {
  lower.start_status = STATUS_ACCESS_DENIED;
  EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_START_DEVICE).Status, STATUS_ACCESS_DENIED);
  EXPECT_TRUE(lower.sent.empty());
}

TEST_P(LoaderDriverTest, StartCompletesWithSuccessWhenTransfersFail) {
  lower.fail_transfer = 1;
  EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_START_DEVICE).Status, STATUS_SUCCESS);
  EXPECT_GT(lower.sent.size(), 12u);
}

struct DownloadCase {
  const char* name;
  std::vector<HexRecord> table;
  std::size_t fail_transfer;
  std::vector<Sent> expected;
  bool succeeds;
};

TEST_P(LoaderDriverTest, DownloadPassesAndTheirEnds) {
  const HexRecord inside = Record(0x1B3F, 1, 0x10), outside = Record(0x1B40, 16, 0x20);
  const HexRecord ext1 = Record(0x2000, 16, 0x30), ext2 = Record(0x2010, 4, 0x40);
  const HexRecord int1 = Record(0x0000, 16, 0x50), int2 = Record(0x0010, 8, 0x60);
  const std::vector<DownloadCase> cases = {
      {"end record first: still a reset between the passes", {kEnd, int1}, 0, Reset(1), true},
      {"0x1B3F is internal, 0x1B40 external",
       {inside, outside, kEnd},
       0,
       Join({{Load(0xA3, outside)}, Reset(1), {Load(0xA0, inside)}}),
       true},
      {"a failed transfer ends pass 1 only",
       {ext1, int1, ext2, int2, kEnd},
       1,
       Join({{Load(0xA3, ext1)}, Reset(1), {Load(0xA0, int1), Load(0xA0, int2)}}),
       true},
      {"a failed transfer ends pass 2",
       {int1, int2, kEnd},
       3,
       Join({Reset(1), {Load(0xA0, int1)}}),
       false},
      {"the walk stops at the first record that is not data",
       {int1, kEnd, int2, kEnd},
       0,
       Join({Reset(1), {Load(0xA0, int1)}}),
       true},
  };
  for (const DownloadCase& c : cases) {
    SCOPED_TRACE(c.name);
    lower.sent.clear();
    lower.fail_transfer = c.fail_transfer;
    const NTSTATUS status = Ezusb_DownloadIntelHex(fdo, c.table.data());
    EXPECT_EQ(lower.sent, c.expected);
    EXPECT_EQ(NT_SUCCESS(status), c.succeeds);
  }
}

TEST_P(LoaderDriverTest, ResetReportsTheSecondRegistersResult) {
  struct Case {
    std::uint16_t failing;
    NTSTATUS expected;
  };
  for (const Case& c : {Case{0x7F92, STATUS_SUCCESS}, Case{0xE600, STATUS_UNSUCCESSFUL}}) {
    lower.sent.clear();
    lower.fail_value = c.failing;
    EXPECT_EQ(Ezusb_8051Reset(fdo, 1), c.expected) << std::hex << c.failing;
    EXPECT_EQ(lower.sent, Reset(1));
  }
}

TEST_P(LoaderDriverTest, NoPoolForAUrbSendsNothingAndStartStillSucceeds) {
  SetPoolFailures(1);
  EXPECT_EQ(Ezusb_8051Reset(fdo, 1), STATUS_INSUFFICIENT_RESOURCES);
  SetPoolFailures(1);
  const HexRecord table[] = {Record(0, 4, 1), kEnd};
  EXPECT_EQ(Ezusb_DownloadIntelHex(fdo, table), STATUS_INSUFFICIENT_RESOURCES);
  EXPECT_TRUE(lower.sent.empty());

  SetPoolFailures(1);  // the first reset of the start sequence
  EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_START_DEVICE).Status, STATUS_SUCCESS);
  EXPECT_EQ(lower.sent.front(), Reset(1).front());
}

TEST_P(LoaderDriverTest, QueryCapabilities) {
  struct Case {
    const char* name;
    std::uint16_t version;
    NTSTATUS lower_status;
    bool surprise_removal_ok;
  };
  for (const Case& c : {Case{"version 0 goes down untouched", 0, STATUS_SUCCESS, false},
                        Case{"version 1 is marked", 1, STATUS_SUCCESS, true},
                        Case{"a failing lower driver", 1, STATUS_UNSUCCESSFUL, false}}) {
    SCOPED_TRACE(c.name);
    lower.capabilities_status = c.lower_status;
    DEVICE_CAPABILITIES capabilities;
    capabilities.Version = c.version;
    const IO_STATUS_BLOCK done = SendPnpRequest(fdo, IRP_MN_QUERY_CAPABILITIES, &capabilities);
    EXPECT_EQ(done.Status, c.lower_status);
    EXPECT_TRUE(capabilities.Removable);
    EXPECT_EQ(capabilities.SurpriseRemovalOK, c.surprise_removal_ok);
  }
}

TEST_P(LoaderDriverTest, PowerRequestsGoDownAndNeverTakeThePnpPaths) {
  for (std::uint8_t minor :
       {IRP_MN_WAIT_WAKE, IRP_MN_POWER_SEQUENCE, IRP_MN_SET_POWER, IRP_MN_QUERY_POWER}) {
    EXPECT_EQ(SendPowerRequest(fdo, minor).Status, STATUS_SUCCESS);
  }
  EXPECT_EQ(lower.powers, 4);
  EXPECT_EQ(lower.starts, 0);
  EXPECT_EQ(lower.removes, 0);
  EXPECT_TRUE(lower.sent.empty());
  // The device is still there and serves PnP requests.
  EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_QUERY_ID).Status, STATUS_SUCCESS);
}

TEST_P(LoaderDriverTest, OtherMinorFunctionsGoDownUnchanged) {
  EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_QUERY_ID).Status, STATUS_SUCCESS);
  EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_STOP_DEVICE).Status, STATUS_SUCCESS);
  EXPECT_EQ(lower.others, 2);
}

TEST_P(LoaderDriverTest, RemoveWaitsForTheRequestInsideAndRefusesNewOnes) {
  // A request the lower driver answers STATUS_PENDING has left the dispatch routine (and its
  // count) at once; only one held below a synchronous call is still inside.
  if (lower.asynchronous) GTEST_SKIP();
  lower.held_minor = IRP_MN_QUERY_ID;
  std::thread inside(
      [&] { EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_QUERY_ID).Status, STATUS_SUCCESS); });
  lower.WaitInside();

  std::atomic<bool> remove_done{false};
  std::thread remover([&] {
    EXPECT_EQ(Remove().Status, STATUS_SUCCESS);
    remove_done = true;
  });
  while (!Extension(fdo)->Removing) std::this_thread::yield();

  // Arriving now, while remove waits: refused, and remove still waits.
  EXPECT_EQ(SendPnpRequest(fdo, IRP_MN_QUERY_ID).Status, STATUS_DELETE_PENDING);
  EXPECT_EQ(SendPowerRequest(fdo, IRP_MN_SET_POWER).Status, STATUS_DELETE_PENDING);
  EXPECT_FALSE(remove_done);
  EXPECT_EQ(lower.removes, 0);

  lower.Release();
  inside.join();
  remover.join();
  EXPECT_TRUE(remove_done);
  EXPECT_EQ(lower.removes, 1);
  EXPECT_EQ(pdo->AttachedDevice, nullptr);
}

}  // namespace
}  // namespace qz::loader
