// qzloader's logic on the simulated bus: an emulated bare controller comes up as the writer,
// and every failure gives its own outcome.
#include <gtest/gtest.h>

#include <memory>

#include "qz/firmware/images.h"
#include "qz/loader/ezusb_driver.h"
#include "qz/loader/loader_host.h"
#include "qz/sim/ezusb/simulated_bus.h"

namespace qz::loader {
namespace {

using sim::ezusb::EzUsb;
using sim::ezusb::SimulatedBus;

// Fails the n-th control transfer through any channel it opens (1-based).
class FailingBus : public ControlBus {
 public:
  FailingBus(ControlBus& inner, int fail_at, int result)
      : inner_(inner), fail_at_(fail_at), result_(result) {}
  int Devices(std::vector<UsbBusDevice>& out) override { return inner_.Devices(out); }
  int Open(const UsbAddress& where, std::unique_ptr<ControlChannel>& out) override {
    std::unique_ptr<ControlChannel> channel;
    const int result = inner_.Open(where, channel);
    if (result == kUsbSuccess) out = std::make_unique<Channel>(*this, std::move(channel));
    return result;
  }
  void WaitForChange(unsigned ms) override { inner_.WaitForChange(ms); }
  std::uint64_t NowMs() override { return inner_.NowMs(); }

 private:
  class Channel : public ControlChannel {
   public:
    Channel(FailingBus& bus, std::unique_ptr<ControlChannel> inner)
        : bus_(bus), inner_(std::move(inner)) {}
    int ControlTransfer(std::uint8_t type, std::uint8_t request, std::uint16_t value,
                        std::uint16_t index, std::uint8_t* data, std::uint16_t length,
                        unsigned timeout) override {
      if (++bus_.count_ == bus_.fail_at_) return bus_.result_;
      return inner_->ControlTransfer(type, request, value, index, data, length, timeout);
    }

   private:
    FailingBus& bus_;
    std::unique_ptr<ControlChannel> inner_;
  };

  ControlBus& inner_;
  int fail_at_;
  int result_;
  int count_ = 0;
};

// Keeps listing the devices of its first look, as a udev-backed list does while udev holds a
// device's departure until the rule that ran the loader for its arrival has ended.
class StaleListBus : public ControlBus {
 public:
  explicit StaleListBus(ControlBus& inner) : inner_(inner) { inner_.Devices(first_); }
  int Devices(std::vector<UsbBusDevice>& out) override {
    out = first_;
    return kUsbSuccess;
  }
  int Open(const UsbAddress& where, std::unique_ptr<ControlChannel>& out) override {
    return inner_.Open(where, out);
  }
  void WaitForChange(unsigned ms) override { inner_.WaitForChange(ms); }
  std::uint64_t NowMs() override { return inner_.NowMs(); }

 private:
  ControlBus& inner_;
  std::vector<UsbBusDevice> first_;
};

class LoaderHostTest : public ::testing::Test {
 protected:
  LoaderHostTest() : controller(std::make_shared<EzUsb>(nullptr)), bare(bus.Plug(controller)) {}

  std::vector<UsbBusDevice> Devices() {
    std::vector<UsbBusDevice> devices;
    EXPECT_EQ(bus.Devices(devices), kUsbSuccess);
    return devices;
  }

  SimulatedBus bus;
  std::shared_ptr<EzUsb> controller;
  UsbAddress bare;
};

TEST_F(LoaderHostTest, BareControllerComesBackAsTheWriterWithTheFirmwaresDescriptors) {
  ASSERT_EQ(Devices().size(), 1u);
  EXPECT_EQ(Devices()[0].vendor, kBareVendor);
  EXPECT_EQ(Devices()[0].product, kBareProduct);

  const LoadReport report = LoadDevice(bus, bare, /*wait_for_writer=*/true);

  ASSERT_TRUE(report.ok()) << report.message;
  const std::vector<UsbBusDevice> after = Devices();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NE(after[0].where, bare);  // a new address after re-enumeration
  EXPECT_EQ(after[0].vendor, kWriterVendor);
  EXPECT_EQ(after[0].product, kWriterProduct);
  EXPECT_NE(report.message.find("ready on bus 1 address " + std::to_string(after[0].where.address)),
            std::string::npos)
      << report.message;
  EXPECT_TRUE(controller->renumerated());  // the firmware answers endpoint 0 now, not the core

  // The configuration descriptor comes from the firmware itself.
  std::unique_ptr<ControlChannel> channel;
  ASSERT_EQ(bus.Open(after[0].where, channel), kUsbSuccess);
  std::uint8_t config[255] = {};
  ASSERT_EQ(channel->ControlTransfer(0x80, 0x06, 0x0200, 0, config, sizeof config, 1000), 116);
  EXPECT_EQ(config[4], 1);    // one interface
  EXPECT_EQ(config[13], 14);  // with the 14 bulk endpoints
}

TEST_F(LoaderHostTest, DepartureIsSeenOnTheOpenHandleWhileTheListLags) {
  StaleListBus lagging(bus);
  const LoadReport report = LoadDevice(lagging, bare, /*wait_for_writer=*/false);
  EXPECT_TRUE(report.ok()) << report.message;
  EXPECT_LT(bus.NowMs(), 1000u);
}

TEST_F(LoaderHostTest, StartSendsOneTransferPerRecordAndTwoPerReset) {
  LoaderHost host(bus);
  ASSERT_TRUE(host.Start(bare).ok());
  const std::size_t records =
      firmware::LoaderImage().size() - 1 + firmware::WriterImage().size() - 1;
  EXPECT_EQ(host.last_transfers().size(), 12 + records);
  for (const Transfer& transfer : host.last_transfers()) {
    EXPECT_EQ(transfer.request, ANCHOR_LOAD_INTERNAL);
    // Our controller has only the AN21xx reset register: the other family's write stalls.
    EXPECT_EQ(transfer.result < 0, transfer.value == CPUCS_REG_FX2);
  }
}

TEST_F(LoaderHostTest, FailuresHaveTheirOwnOutcomes) {
  {
    SCOPED_TRACE("no device at the address");
    const LoadReport report = LoadDevice(bus, {1, 9}, false);
    EXPECT_EQ(report.outcome, LoadOutcome::kNoDevice);
    EXPECT_EQ(report.message, "No USB device on bus 1 address 9.");
  }
  {
    SCOPED_TRACE("permission");
    bus.set_open_result(kUsbErrorAccess);
    const LoadReport report = LoadDevice(bus, bare, true);
    EXPECT_EQ(report.outcome, LoadOutcome::kPermission);
    EXPECT_NE(report.message.find("qz driver install"), std::string::npos);
    EXPECT_FALSE(controller->renumerated());
    bus.set_open_result(kUsbSuccess);
  }
  {
    SCOPED_TRACE("a record's transfer fails");
    FailingBus failing(bus, 8, kUsbErrorIo);  // 6 reset writes, then the loader's records
    const LoadReport report = LoadDevice(failing, bare, true);
    EXPECT_EQ(report.outcome, LoadOutcome::kTransferFailed);
    EXPECT_NE(report.message.find("request 0xA0 to 0x"), std::string::npos) << report.message;
  }
  {
    SCOPED_TRACE("no time to re-enumerate");
    auto other = std::make_shared<EzUsb>(nullptr);
    const UsbAddress where = bus.Plug(other);
    const LoadReport report = LoadDevice(bus, where, true, /*timeout_ms=*/2);
    EXPECT_EQ(report.outcome, LoadOutcome::kNoReenumeration);
    EXPECT_NE(report.message.find("within 0.002 s"), std::string::npos) << report.message;
  }
}

TEST_F(LoaderHostTest, WriterIsNotABareController) {
  ASSERT_TRUE(LoadDevice(bus, bare, true).ok());
  const UsbAddress writer = Devices()[0].where;
  const LoadReport report = LoadDevice(bus, writer, false);
  EXPECT_EQ(report.outcome, LoadOutcome::kNoDevice);
  EXPECT_NE(report.message.find("is 0548:1005, not a bare writer controller"), std::string::npos)
      << report.message;
}

TEST_F(LoaderHostTest, WatcherStartsNewControllersOnceAndRemovesThemWhenTheyLeave) {
  LoaderHost host(bus);
  std::vector<LoadReport> first = host.Sync();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].ok()) << first[0].message;
  EXPECT_TRUE(host.Holds(bare));

  // Served once: what follows is its departure, not another start.
  std::vector<LoadReport> later;
  for (int ms = 0; ms < 500; ms += 50) {
    for (LoadReport& report : host.Sync()) later.push_back(std::move(report));
    bus.WaitForChange(50);
  }
  ASSERT_EQ(later.size(), 1u);
  EXPECT_EQ(later[0].message, "The controller on bus 1 address 2 left the bus.");
  EXPECT_FALSE(host.Holds(bare));
  EXPECT_EQ(Devices()[0].vendor, kWriterVendor);

  // A controller that cannot be opened is reported once, not retried while it stays.
  bus.set_open_result(kUsbErrorAccess);
  const UsbAddress second = bus.Plug(std::make_shared<EzUsb>(nullptr));
  std::vector<LoadReport> refused = host.Sync();
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].outcome, LoadOutcome::kPermission);
  EXPECT_TRUE(host.Sync().empty());
  EXPECT_FALSE(host.Holds(second));
}

TEST(LoaderTables, EveryRecordMatchesItsChecksumAndACorruptOneIsFound) {
  EXPECT_TRUE(VerifyFirmwareTables().ok());
  std::vector<HexRecord> table(firmware::WriterImage().begin(), firmware::WriterImage().end());
  table[5].Data[0] ^= 0x40;
  const LoadReport report = VerifyTable(table, firmware::WriterImageChecksums(), "firmware");
  EXPECT_EQ(report.outcome, LoadOutcome::kBadFirmware);
  EXPECT_NE(report.message.find("Record 6 of the firmware table"), std::string::npos)
      << report.message;
  EXPECT_EQ(VerifyTable(table, {}, "firmware").outcome, LoadOutcome::kBadFirmware);
}

TEST(LoaderJudgement, ResetsNeedOneRegisterAndRecordsEveryTransfer) {
  const UsbAddress where{1, 4};
  struct Case {
    const char* name;
    std::vector<Transfer> transfers;
    LoadOutcome outcome;
  };
  const Transfer an21xx_ok{0xA0, 0x7F92, 1, 1}, an21xx_bad{0xA0, 0x7F92, 1, kUsbErrorPipe};
  const Transfer fx2_ok{0xA0, 0xE600, 1, 1}, fx2_bad{0xA0, 0xE600, 1, kUsbErrorPipe};
  const Transfer record_ok{0xA0, 0x0100, 16, 16}, record_bad{0xA0, 0x0100, 16, kUsbErrorIo};
  const std::vector<Case> cases = {
      {"AN21xx register only", {an21xx_ok, fx2_bad, record_ok}, LoadOutcome::kDone},
      {"FX2 register only", {an21xx_bad, fx2_ok, record_ok}, LoadOutcome::kDone},
      {"neither register", {an21xx_bad, fx2_bad, record_ok}, LoadOutcome::kTransferFailed},
      {"a failed record", {an21xx_ok, fx2_bad, record_bad}, LoadOutcome::kTransferFailed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeTransfers(c.transfers, where).outcome, c.outcome) << c.name;
  }
}

TEST(LoaderArguments, BusAndAddress) {
  EXPECT_EQ(ParseUsbAddress("1:5"), (UsbAddress{1, 5}));
  EXPECT_EQ(ParseUsbAddress("003:012"), (UsbAddress{3, 12}));
  for (const char* bad :
       {"", "1", "1:", ":5", "1:5:", "0:5", "1:0", "1:256", "a:5", "1:5x", "-1:5"}) {
    EXPECT_FALSE(ParseUsbAddress(bad)) << bad;
  }
}

}  // namespace
}  // namespace qz::loader
