#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link_fixture.h"

namespace qz::test {
namespace {

struct SearchCase {
  const char* name;
  std::vector<bool> opens;            // per interface: opens or refuses
  std::vector<std::size_t> tried;     // interfaces the search opens, in order
  bool found;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class WriterSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(WriterSearch, UsesTheFirstInterfaceThatOpens) {
  LinkFixture f(GetParam().opens);
  EXPECT_EQ(f.io.opened, GetParam().tried);
  EXPECT_EQ(f.link.IsOpen(), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterSearch,
    ::testing::Values(SearchCase{"NoWriter", {}, {}, false},
                      SearchCase{"TwoWritersSecondUntouched", {true, true}, {0}, true},
                      SearchCase{"RefusedOneIsSkipped", {false, true}, {0, 1}, true},
                      SearchCase{"NoneOpens", {false, false}, {0, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Connect, EndsAnOpenSessionOnceConnected) {
  FakeDeviceIo io;
  EmptyRegistry registry;
  FakeClock clock;
  RecordingHost host;
  CartLink link(io, registry, clock, host);
  EXPECT_EQ(io.state().log, std::vector<std::string>{"04 06"});
  EXPECT_TRUE(link.LastOpenError().empty());
}

TEST(Connect, RemembersWhyAnInterfaceRefused) {
  LinkFixture f({false});
  EXPECT_EQ(f.link.LastOpenError(), "fake0 is busy");
}

TEST(Connect, FailedRequestDropsTheHandleAndReconnectFindsItAgain) {
  LinkFixture f;
  f.link.AcquireBusy();
  f.link.setRomUsedBytes(0x8000);
  f.io.state().SetCart(0x18188989, 0);
  f.link.DetectCart();
  f.link.DropHandleOnError(kErrorNone);
  EXPECT_TRUE(f.link.IsOpen());
  f.link.DropHandleOnError(kErrorGenFailure);
  EXPECT_FALSE(f.link.IsOpen());

  f.link.Reconnect();
  EXPECT_TRUE(f.link.IsOpen());
  EXPECT_FALSE(f.link.IsBusy());  // the next operation runs without the 300 ms wait
  EXPECT_EQ(f.link.cartId(), 0u);
  EXPECT_EQ(f.link.romUsedBytes(), 0u);
  EXPECT_EQ(f.log().back(), "04 06");
}

TEST(Connect, DisconnectClosesTheHandle) {
  LinkFixture f;
  f.link.Disconnect();
  EXPECT_FALSE(f.link.IsOpen());
  f.link.BeginSession();
  EXPECT_TRUE(f.log().empty());
}

TEST(DevicePath, NamesAnInterfaceWithOrWithoutTheDevicePathPrefix) {
  FakeDeviceIo io({true, true});
  EXPECT_EQ(OpenDevicePath(io, "fake1").status, OpenStatus::kOpened);
  EXPECT_EQ(OpenDevicePath(io, "\\\\?\\fake0").status, OpenStatus::kOpened);
  EXPECT_EQ(io.opened, (std::vector<std::size_t>{1, 0}));
  const OpenResult missing = OpenDevicePath(io, "\\\\?\\fake7");
  EXPECT_EQ(missing.status, OpenStatus::kCannotOpen);
  EXPECT_NE(missing.error.find("fake7"), std::string::npos);
}

TEST(Version, OnlyNt50RunsTheRegistrySearch) {
  EXPECT_TRUE(IsWindows2000({2, 5, 0}));
  EXPECT_FALSE(IsWindows2000({2, 5, 1}));
  EXPECT_FALSE(IsWindows2000({1, 5, 0}));
  EXPECT_FALSE(IsWindows2000({0, 0, 0}));
}

}  // namespace
}  // namespace qz::test
