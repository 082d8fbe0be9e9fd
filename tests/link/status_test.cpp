#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "link_fixture.h"
#include "sim_fixture.h"

namespace qz::test {
namespace {

struct DescribeCase {
  const char* name;
  int state;
  std::uint32_t capacity, romUsed, saveUsed;
  const char* text;
  int image;
};

void PrintTo(const DescribeCase& c, std::ostream* os) { *os << c.name; }

class Describe : public ::testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, GivesTextAndImage) {
  const DescribeCase& c = GetParam();
  const StatusView view = DescribeDeviceState(c.state, c.capacity, {c.romUsed, c.saveUsed});
  EXPECT_EQ(view.text, c.text);
  EXPECT_EQ(view.image, c.image);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Describe,
    ::testing::Values(
        DescribeCase{"NoWriter", -1, 0x2000000, 0, 0, "No QZWriter found", 3},
        DescribeCase{"NoCart", 0, 0, 0, 0, "No QZ cart found", 0},
        DescribeCase{"FreshCart32MB", 1, 0x2000000, 0, 0,
                     "Found QZ cart (Size : 256.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB", 1},
        DescribeCase{"PartlyUsed", 1, 0x2000000, 0x400000, 0x8000,
                     "Found QZ cart (Size : 256.00MB), RomSize remain: 224.00MB, SaverSize remain: 1792KB", 1},
        // The size is the cartridge's; the room is what the writer's addresses reach.
        DescribeCase{"Fresh64MBOffersTheFirst32MB", 1, 0x4000000, 0, 0,
                     "Found QZ cart (Size : 512.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB", 1},
        DescribeCase{"PartlyUsed64MB", 1, 0x4000000, 0x1808000, 0,
                     "Found QZ cart (Size : 512.00MB), RomSize remain: 63.75MB, SaverSize remain: 2048KB", 1},
        DescribeCase{"BusyShowsTheLastCart", 2, 0x1000000, 0, 0,
                     "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB", 2},
        DescribeCase{"BusyWithoutCart", 2, 0, 0, 0, "No QZ cart found", 0},
        DescribeCase{"OverfilledDoesNotWrap", 1, 0x1000000, 0x1040000, 0,
                     "Found QZ cart (Size : 128.00MB), RomSize remain: -2.00MB, SaverSize remain: 2048KB", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct DetectCase {
  const char* name;
  std::uint32_t id, signature;
  int state;
  std::uint32_t capacity;
};

void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }

class Detect : public ::testing::TestWithParam<DetectCase> {};

TEST_P(Detect, KnowsTheCartridgeByItsIdentifier) {
  const DetectCase& c = GetParam();
  LinkFixture f;
  f.io.state().SetCart(c.id, c.signature);
  EXPECT_EQ(f.session.DetectCart(), c.state);
  EXPECT_EQ(f.session.cartId(), c.id);
  EXPECT_EQ(f.session.CartCapacity(), c.capacity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Detect,
    ::testing::Values(DetectCase{"Cart16MB", 0x17178989, 0, 1, 0x1000000},
                      DetectCase{"Cart32MB", 0x18188989, 0x12345678, 1, 0x2000000},
                      DetectCase{"Cart64MB", 0x03038989, 0, 1, 0x4000000},
                      DetectCase{"UnknownChip", 0x19198989, 0, 0, 0},
                      DetectCase{"NoCartridge", 0xFFFFFFFF, 0xFFFFFFFF, 0, 0},
                      // The second model is known by its chips like the first; its signature
                      // does not make an unknown chip usable.
                      DetectCase{"SecondModel16MB", 0x17178989, 0x2B40D4BF, 1, 0x1000000},
                      DetectCase{"SecondModel64MB", 0x03038989, 0x2B40D4BF, 1, 0x4000000},
                      DetectCase{"SecondModelUnknownChip", 0x19198989, 0x2B40D4BF, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Detect, SendsNothingWhileBusy) {
  LinkFixture f;
  f.session.AcquireBusy();
  EXPECT_EQ(f.session.DetectCart(), kStateBusy);
  EXPECT_TRUE(f.log().empty());
}

class RecordingSink : public StatusSink {
 public:
  void ShowStatus(const std::string& text, int image) override { shown.emplace_back(text, image); }
  std::vector<std::pair<std::string, int>> shown;
};

struct CartCase {
  const char* name;
  std::uint32_t capacity;
  sim::CartridgeModel model;
  int state;
  std::uint32_t id, signature, shownCapacity;
  const char* text;
};

void PrintTo(const CartCase& c, std::ostream* os) { *os << c.name; }

class VirtualCart : public ::testing::TestWithParam<std::tuple<CartCase, Backend>> {};

TEST_P(VirtualCart, IsDetectedAndShown) {
  const auto& [c, backend] = GetParam();
  SimLink f(backend, c.capacity, c.model);
  ASSERT_TRUE(f.session->IsOpen());
  f.status->Refresh();
  EXPECT_EQ(f.status->CurrentState(), c.state);
  EXPECT_EQ(f.session->cartId(), c.id);
  EXPECT_EQ(f.session->cartSignature(), c.signature);
  EXPECT_EQ(f.session->CartCapacity(), c.shownCapacity);
  EXPECT_EQ(f.status->Show(f.status->CurrentState()).text, c.text);
  if (backend == Backend::kVirtualWriter) {
    EXPECT_EQ(f.Lines(), std::vector<std::string>{"86 64"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualCart,
    ::testing::Combine(
        ::testing::Values(
            CartCase{"Fresh16MB", k16MB, sim::CartridgeModel::kFirst, 1, kCartId16MB, 0x0000FFFF, k16MB,
                     "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB"},
            CartCase{"Fresh32MB", k32MB, sim::CartridgeModel::kFirst, 1, kCartId32MB, 0x0000FFFF, k32MB,
                     "Found QZ cart (Size : 256.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB"},
            CartCase{"Fresh64MB", 2 * k32MB, sim::CartridgeModel::kFirst, 1, kCartId64MB, 0x0000FFFF,
                     2 * k32MB,
                     "Found QZ cart (Size : 512.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB"},
            CartCase{"SecondModel16MB", k16MB, sim::CartridgeModel::kSecond, 1, kCartId16MB,
                     kDu2Signature, k16MB,
                     "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB"},
            CartCase{"SecondModel32MB", k32MB, sim::CartridgeModel::kSecond, 1, kCartId32MB,
                     kDu2Signature, k32MB,
                     "Found QZ cart (Size : 256.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB"}),
        kBothBackends),
    CaseAndBackendName<CartCase>);

class CartOnBackend : public ::testing::TestWithParam<Backend> {};

TEST_P(CartOnBackend, RemovedCartridgeIsNoCartridge) {
  SimLink f(GetParam());
  f.cart().Remove();
  f.status->Refresh();
  EXPECT_EQ(f.status->CurrentState(), kStateNoCart);
  f.cart().Insert();
  f.status->Refresh();
  EXPECT_EQ(f.status->CurrentState(), kStateCart);
}

INSTANTIATE_TEST_SUITE_P(Backends, CartOnBackend, kBothBackends, BackendName);

// The fault injection below (an unplugged writer) is the virtual writer's; it runs there only.
// Ticks and idle checks of a front end on the virtual writer: the view hears of insertions,
// removals, a lost writer, and of the writer coming back with a cartridge (its games must be
// listed again); the cart-found handler runs once for each cartridge found after an empty slot
// or a (re)connection.
TEST(StateChanges, RemoveInsertUnplugAndReconnect) {
  sim::RequestFaults faults;
  faults.unplugAfter = 4;  // the connection's EndSession and three detections
  SimLink f(k16MB, sim::CartridgeModel::kFirst, faults);
  RecordingSink sink;
  std::vector<int> notified;
  f.status->SetStatusSink(&sink);
  f.status->SetStateChangeHandler([&](int state) { notified.push_back(state); });
  int found = 0;  // runs of the cart-found handler
  f.session->SetCartFoundHandler([&] { ++found; });
  const auto tick = [&] {
    f.status->Refresh();
    f.status->Check();
    return f.status->CurrentState();
  };

  EXPECT_EQ(tick(), kStateCart);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(f.session->WriterName(), "Virtual writer " + f.dir.string());
  ASSERT_TRUE(f.folder().Remove().ok());
  EXPECT_EQ(tick(), kStateNoCart);
  EXPECT_EQ(sink.shown.back(), std::make_pair(std::string("No QZ cart found"), 0));
  ASSERT_TRUE(f.folder().Insert().ok());
  EXPECT_EQ(tick(), kStateCart);
  EXPECT_EQ(notified, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(found, 2);  // once per cartridge seen, not per tick

  EXPECT_EQ(tick(), kStateNoCart);  // unplugged: the failing detection drops the handle
  EXPECT_FALSE(f.session->IsOpen());
  EXPECT_EQ(tick(), kStateNoWriter);  // and the writer, plugged back, is found again
  EXPECT_EQ(sink.shown.back(), std::make_pair(std::string("No QZWriter found"), 3));
  EXPECT_TRUE(f.session->IsOpen());
  EXPECT_EQ(tick(), kStateCart);
  EXPECT_EQ(notified, (std::vector<int>{1, 0, 1, 0, -1, 1}));
  EXPECT_EQ(found, 3);  // and once more after the writer came back
  EXPECT_EQ(sink.shown.back().second, 1);
}

// A writer that stays away keeps the state at "no writer" without further notifications.
TEST(StateChanges, WriterThatStaysAwayIsReportedOnce) {
  LinkFixture f;
  std::vector<int> notified;
  f.status.SetStateChangeHandler([&](int state) { notified.push_back(state); });
  f.io.state().SetCart(0x18188989, 0);
  for (int i = 0; i < 2; ++i) {
    f.status.Refresh();
    f.status.Check();
  }
  f.io.state().unplugged = true;
  for (int i = 0; i < 4; ++i) {
    f.status.Refresh();
    f.status.Check();
  }
  EXPECT_EQ(f.status.CurrentState(), kStateNoWriter);
  EXPECT_EQ(notified, (std::vector<int>{1, 0, -1}));
  f.io.state().unplugged = false;
  f.status.Refresh();
  f.status.Check();
  EXPECT_EQ(f.status.CurrentState(), kStateNoWriter);  // found again, shown at the next tick
  f.status.Refresh();
  f.status.Check();
  EXPECT_EQ(f.status.CurrentState(), kStateCart);
  EXPECT_EQ(notified, (std::vector<int>{1, 0, -1, 1}));
}

TEST(StateChanges, OperationShowsBusyAndItsEndIsNoChange) {
  LinkFixture f;
  RecordingSink sink;
  int notified = 0;
  f.status.SetStatusSink(&sink);
  f.status.SetStateChangeHandler([&](int) { ++notified; });
  f.io.state().SetCart(0x18188989, 0);
  f.status.Refresh();
  f.status.Check();
  ASSERT_EQ(notified, 1);

  f.clock.SetTickCount(0xFFFFF000);  // the tick counter wraps during the operation
  f.status.OnOperationStart();
  EXPECT_EQ(f.status.CurrentState(), kStateBusy);
  EXPECT_EQ(sink.shown.back().second, 2);
  f.clock.Advance(2500);
  EXPECT_EQ(f.status.ElapsedMs(), 2500u);

  f.session.AcquireBusy();
  f.status.Refresh();  // a tick during the operation
  EXPECT_EQ(f.status.CurrentState(), kStateBusy);
  f.status.Check();
  f.session.ReleaseBusy();
  f.status.Refresh();
  f.status.Check();
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(sink.shown.back().second, 1);
}

// The room shown is what the front end's list counts, asked each time a state is shown; with
// no one to ask, nothing counts as used.
TEST(StateChanges, RoomShownIsWhatTheUsageSourceSaysAtThatMoment) {
  LinkFixture f;
  RecordingSink sink;
  f.status.SetStatusSink(&sink);
  f.io.state().SetCart(kCartId16MB, 0);
  f.status.Refresh();
  f.status.Check();
  EXPECT_EQ(sink.shown.back().first,
            "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB");
  CartUsage usage{0x400000, 0x8000};
  f.status.SetUsageSource([&] { return usage; });
  f.status.OnOperationStart();
  EXPECT_EQ(sink.shown.back(),
            std::make_pair(std::string("Found QZ cart (Size : 128.00MB), RomSize remain: 96.00MB, "
                                       "SaverSize remain: 1792KB"),
                           2));
  usage = {};
  EXPECT_EQ(f.status.Show(kStateCart).text,
            "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB");
}

}  // namespace
}  // namespace qz::test
