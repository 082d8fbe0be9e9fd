#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link_fixture.h"
#include "sim_fixture.h"

namespace qz::test {
namespace {

struct CommandCase {
  const char* name;
  std::function<void(DeviceSession&)> send;
  const char* bytes;  // as the fake writer logs them
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class CommandBytes : public ::testing::TestWithParam<CommandCase> {};

// Read from the virtual writer's trace: the bytes, their count, and whether the packet went
// as input buffer too.
TEST_P(CommandBytes, SendsExactlyTheTabledPayload) {
  SimLink f;
  GetParam().send(*f.session);
  EXPECT_EQ(f.Lines(), std::vector<std::string>{GetParam().bytes});
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, CommandBytes,
    ::testing::Values(
        CommandCase{"SetReadAddress", [](DeviceSession& l) { l.SetReadAddress(0x123456); }, "04 01 56 34 12"},
        CommandCase{"SetReadAddressOfByte0x20000", [](DeviceSession& l) { l.SetReadAddress(0x20000 / 2); }, "04 01 00 00 01"},
        CommandCase{"SetReadAddressDropsBit24", [](DeviceSession& l) { l.SetReadAddress(0x1ABCDEF); }, "04 01 EF CD AB"},
        CommandCase{"SetWriteAddress", [](DeviceSession& l) { l.SetWriteAddress(0xFEDCBA); }, "04 02 BA DC FE"},
        CommandCase{"SetSramReadOffset", [](DeviceSession& l) { l.SetSramReadOffset(0x1234); }, "04- 03 34 12"},
        CommandCase{"SetSramWriteOffset", [](DeviceSession& l) { l.SetSramWriteOffset(0); }, "04- 04 00 00"},
        CommandCase{"BeginSession", [](DeviceSession& l) { l.BeginSession(); }, "04 05"},
        CommandCase{"EndSession", [](DeviceSession& l) { l.EndSession(); }, "04 06"},
        CommandCase{"OpenRomAccess", [](DeviceSession& l) { l.OpenRomAccess(); }, "04 07"},
        CommandCase{"CloseRomAccess", [](DeviceSession& l) { l.CloseRomAccess(); }, "04 08"},
        CommandCase{"SelectSramBank15", [](DeviceSession& l) { l.SelectSramBank(15); }, "04- 09 0F"},
        CommandCase{"SetReadMode", [](DeviceSession& l) { l.SetReadMode(); }, "04 0B"},
        CommandCase{"EraseBlockAt0x40000", [](DeviceSession& l) { l.EraseBlock(0x40000); }, "04 0F 02 00"},
        CommandCase{"EraseBlockAt0x1FC0000", [](DeviceSession& l) { l.EraseBlock(0x1FC0000); }, "04 0F FE 00"},
        CommandCase{"EraseBlockInsideABlock", [](DeviceSession& l) { l.EraseBlock(0x3FFFFFF); }, "04 0F FE 01"},
        CommandCase{"LockBlockAt0x40000", [](DeviceSession& l) { l.LockBlock(0x40000); }, "04 10 04 00"},
        CommandCase{"LockBlockAt0x1FF0000", [](DeviceSession& l) { l.LockBlock(0x1FF0000); }, "04 10 FF 01"},
        CommandCase{"PrepareWrite", [](DeviceSession& l) { l.PrepareWrite(); }, "04 11"},
        CommandCase{"PrepareAccess", [](DeviceSession& l) { l.PrepareAccess(); }, "04 12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Queries, SendTheCommandThenReadTheReply) {
  LinkFixture f;
  f.io.state().statuses = {0x12345678, 0x00808080};
  EXPECT_EQ(f.session.QueryCartId(), 0x12345678u);
  EXPECT_EQ(f.session.ReadFlashStatus(), 0x00808080u);
  EXPECT_EQ(f.log(), (std::vector<std::string>{"04 0C", "84 64", "04 0E", "84 64"}));
}

TEST(Queries, CartInfoGivesTheIdAndStoresTheSignature) {
  LinkFixture f;
  f.io.state().SetCart(0x18188989, 0x2B40D4BF);
  EXPECT_EQ(f.session.ReadCartInfo(), 0x18188989u);
  EXPECT_EQ(f.session.cartSignature(), 0x2B40D4BFu);
  EXPECT_EQ(f.log(), std::vector<std::string>{"86 64"});
}

sim::RequestFaults FailRequest(std::uint64_t n) {
  sim::RequestFaults faults;
  faults.failRequest = n;  // counted from 1, the connection's EndSession
  return faults;
}

// A failed read must not return what an earlier request left in the packet.
TEST(Queries, AFailedReadYieldsZero) {
  LinkFixture f({true}, FailRequest(3));
  f.io.state().SetCart(0x18188989, 0x2B40D4BF);
  ASSERT_EQ(f.session.ReadCartInfo(), 0x18188989u);
  EXPECT_EQ(f.session.ReadCartInfo(), 0u);
  EXPECT_EQ(f.session.cartSignature(), 0u);
  EXPECT_FALSE(f.session.IsOpen());
}

// Only the reply read decides whether the identifier query loses the handle; the status
// query drops it at either step.
TEST(Queries, WhichStepOfAQueryDropsTheHandle) {
  {
    LinkFixture f({true}, FailRequest(2));
    f.io.state().statuses = {0x03038989};
    EXPECT_EQ(f.session.QueryCartId(), 0x03038989u);
    EXPECT_TRUE(f.session.IsOpen());
    EXPECT_EQ(f.log(), std::vector<std::string>{"84 64"});
  }
  {
    LinkFixture f({true}, FailRequest(2));
    EXPECT_EQ(f.session.ReadFlashStatus(), 0u);
    EXPECT_FALSE(f.session.IsOpen());
    EXPECT_TRUE(f.log().empty());
  }
}

TEST(Transfers, DataMovesWithItsLengthOnTheDataPipes) {
  LinkFixture f;
  std::vector<std::uint8_t> data(300, 0x5A);
  f.session.WriteRomData(data.data(), 300);
  std::vector<std::uint8_t> in(100);
  f.session.SetReadAddress(0x10);
  f.session.ReadData(in.data(), 100);
  EXPECT_EQ(f.log(), (std::vector<std::string>{"02 300", "04 01 10 00 00", "82 100"}));
  EXPECT_EQ(in[0], 0x21);  // byte address 0x20, plus one
  EXPECT_EQ(in[99], 0x84);
}

TEST(Transfers, SaveDataComesBackAsTheDriverLeftIt) {
  LinkFixture f;
  f.io.state().sramEcho = 0xA5;
  std::vector<std::uint8_t> data(64, 0x11);
  std::vector<std::uint8_t> after(64, 0xA5);
  f.session.WriteSramData(data.data(), 64);
  EXPECT_EQ(data, after);
}

TEST(Transfers, CountsAreCutToOnePacketAndNothingIsNoRequest) {
  LinkFixture f;
  std::vector<std::uint8_t> data(0x10001 + 16);
  f.session.WriteRomData(data.data(), 0x10001);
  f.session.ReadData(data.data(), 0x10001);
  f.session.WriteRomData(data.data(), 0);
  f.session.WriteSramData(data.data(), 0);
  f.session.ReadData(data.data(), 0);
  f.session.ReadRomSpan(data.data(), 0, 0, 0);
  EXPECT_EQ(f.log(), (std::vector<std::string>{"02 65536", "82 65536"}));
  EXPECT_TRUE(f.session.IsOpen());
}

TEST(WaitReady, PollsEvery10msUntilBothChipsAreReady) {
  LinkFixture f;
  // 0x8000: one chip still busy; only the low 16 bits count.
  f.io.state().statuses = {0x8000, 0x0080, 0x00808080};
  f.session.WaitReady();
  EXPECT_EQ(f.log().size(), 6u);
  // One pump per poll; no sleep once the chips have answered ready.
  EXPECT_EQ(f.clock.Sleeps(), (std::vector<std::uint32_t>{10, 10}));
  EXPECT_EQ(f.host.Pumps(), 3u);
}

TEST(WaitReady, EndsWhenTheWriterIsGone) {
  sim::RequestFaults faults;
  faults.unplugAfter = 8;  // the EndSession and three and a half polls
  LinkFixture f({true}, faults);
  f.io.state().idleStatus = 0;
  f.session.WaitReady();
  EXPECT_FALSE(f.session.IsOpen());
  EXPECT_EQ(f.log().size(), 7u);
  EXPECT_EQ(f.clock.Sleeps().size(), 3u);
}

// A pulled cartridge reads 0xFFFF for ever while the writer stays, and a chip stuck busy never
// sets its ready bit: after 10 s the wait fails as a request fails, so that the job stops
// instead of programming flash that was never erased; the link says why until it reconnects.
TEST(WaitReady, ChipsThatNeverAnswerFailTheWait) {
  for (const std::uint32_t status : {0xFFFFu, 0x0000u, 0x8000u}) {
    SCOPED_TRACE(status);
    LinkFixture f;
    f.io.state().idleStatus = status;
    const std::uint32_t start = f.clock.TickCount();
    f.session.WaitReady();
    EXPECT_GE(f.clock.TickCount() - start, 10000u);
    EXPECT_LE(f.clock.TickCount() - start, 10010u);
    EXPECT_FALSE(f.session.IsOpen());
    EXPECT_TRUE(f.session.FlashNeverReady());
    const std::size_t sent = f.log().size();
    f.session.EraseBlock(0);  // the job's next step never reaches the writer
    EXPECT_EQ(f.log().size(), sent);

    f.session.Reconnect();
    EXPECT_TRUE(f.session.IsOpen());
    EXPECT_FALSE(f.session.FlashNeverReady());
  }
}

TEST(Busy, WaitsOnceWhenAlreadyBusyAndNeverFails) {
  LinkFixture f;
  f.session.AcquireBusy();
  EXPECT_TRUE(f.clock.Sleeps().empty());
  f.session.AcquireBusy();
  EXPECT_EQ(f.clock.Sleeps(), std::vector<std::uint32_t>{300});
  EXPECT_TRUE(f.session.IsBusy());
  f.session.ReleaseBusy();
  EXPECT_FALSE(f.session.IsBusy());
}

TEST(Requests, FailWithoutTouchingTheWriterOnceTheHandleIsGone) {
  LinkFixture f({true}, FailRequest(3));
  f.session.BeginSession();
  f.session.OpenRomAccess();
  EXPECT_FALSE(f.session.IsOpen());
  f.session.EndSession();
  EXPECT_EQ(f.log(), std::vector<std::string>{"04 05"});
}

}  // namespace
}  // namespace qz::test
