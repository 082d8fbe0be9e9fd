#include <optional>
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
  EXPECT_EQ(f.session.IsOpen(), GetParam().found);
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
  testing::TempRegistry registry;
  testing::FakeSystem clock;
  testing::ScriptedHost host;
  DeviceSession session(io, registry, clock, host);
  EXPECT_EQ(io.state().log, std::vector<std::string>{"04 06"});
  EXPECT_TRUE(session.LastOpenError().empty());
}

TEST(Connect, RemembersWhyAnInterfaceRefused) {
  LinkFixture f({false});
  EXPECT_EQ(f.session.LastOpenError(), "fake0 is busy");
}

TEST(Connect, FailedRequestDropsTheHandleAndReconnectFindsItAgain) {
  LinkFixture f;
  f.session.AcquireBusy();
  f.io.state().SetCart(0x18188989, 0);
  f.session.DetectCart();
  f.session.DropHandleOnError(kErrorNone);
  EXPECT_TRUE(f.session.IsOpen());
  f.session.DropHandleOnError(kErrorGenFailure);
  EXPECT_FALSE(f.session.IsOpen());

  f.session.Reconnect();
  EXPECT_TRUE(f.session.IsOpen());
  EXPECT_FALSE(f.session.IsBusy());  // the next operation runs without the 300 ms wait
  EXPECT_EQ(f.session.cartId(), 0u);
  EXPECT_EQ(f.log().back(), "04 06");
}

TEST(Connect, DisconnectClosesTheHandle) {
  LinkFixture f;
  f.session.Disconnect();
  EXPECT_FALSE(f.session.IsOpen());
  f.session.BeginSession();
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

// A device instance as the USB enumeration keeps it; an empty field is left out.
struct Instance {
  std::string name;
  std::string maker;
  std::optional<std::uint32_t> reference;  // Control\DeviceReference
  std::string symbolic;                   // Device Parameters\SymbolicName
};

struct RegistryCase {
  const char* name;
  VersionRecord version;
  std::vector<Instance> instances;
  OpenStatus status;
  std::vector<std::size_t> opened;  // interfaces the fallback opened
};

void PrintTo(const RegistryCase& c, std::ostream* os) { *os << c.name; }

constexpr VersionRecord kWindows2000{2, 5, 0};
const Instance kActive{"5&1", kWriterMaker, 1, "\\??\\fake1"};

class RegistryFallback : public ::testing::TestWithParam<RegistryCase> {};

TEST_P(RegistryFallback, OpensTheFirstActiveInstanceOfOurMaker) {
  const RegistryCase& c = GetParam();
  LinkFixture f({true, true});
  f.io.opened.clear();
  f.clock.SetVersion(c.version);
  const std::string usb = "System\\CurrentControlSet\\Enum\\USB\\VID_0548&PID_1005\\";
  for (const Instance& instance : c.instances) {
    RegKey key = 0, sub = 0;
    ASSERT_EQ(f.registry.CreateKey(kHkeyLocalMachine, usb + instance.name, key), kRegSuccess);
    if (!instance.maker.empty()) f.registry.SetString(key, "Mfg", instance.maker);
    if (instance.reference) {
      f.registry.CreateKey(key, "Control", sub);
      f.registry.SetDword(sub, "DeviceReference", *instance.reference);
      f.registry.CloseKey(sub);
    }
    if (!instance.symbolic.empty()) {
      f.registry.CreateKey(key, "Device Parameters", sub);
      f.registry.SetString(sub, "SymbolicName", instance.symbolic);
      f.registry.CloseKey(sub);
    }
    f.registry.CloseKey(key);
  }
  EXPECT_EQ(f.session.OpenByRegistry(0x0548, 0x1005).status, c.status);
  EXPECT_EQ(f.io.opened, c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryFallback,
    ::testing::Values(
        RegistryCase{"ActiveInstanceOpens", kWindows2000, {kActive}, OpenStatus::kOpened, {1}},
        RegistryCase{"NotOnLinux", {0, 6, 1}, {kActive}, OpenStatus::kNoInterface, {}},
        RegistryCase{"NotOnXp", {2, 5, 1}, {kActive}, OpenStatus::kNoInterface, {}},
        RegistryCase{"NotOnNt4", {2, 4, 0}, {kActive}, OpenStatus::kNoInterface, {}},
        RegistryCase{"NoKey", kWindows2000, {}, OpenStatus::kNoInterface, {}},
        RegistryCase{"MakerComparedWithCase", kWindows2000,
                     {{"5&1", "qz writer project", 1, "\\??\\fake1"}}, OpenStatus::kNoInterface, {}},
        RegistryCase{"MakerComparedInFull", kWindows2000,
                     {{"5&1", std::string(kWriterMaker) + " ", 1, "\\??\\fake1"}}, OpenStatus::kNoInterface, {}},
        RegistryCase{"PluggedOutInstanceSkipped", kWindows2000,
                     {{"5&1", kWriterMaker, 0, "\\??\\fake0"}, {"5&2", kWriterMaker, 7, "\\??\\fake1"}},
                     OpenStatus::kOpened, {1}},
        RegistryCase{"NoControlKeySkipped", kWindows2000,
                     {{"5&1", kWriterMaker, std::nullopt, "\\??\\fake0"}}, OpenStatus::kNoInterface, {}},
        RegistryCase{"NoSymbolicNameSkipped", kWindows2000,
                     {{"5&1", kWriterMaker, 1, ""}, {"5&2", kWriterMaker, 1, "\\??\\fake0"}},
                     OpenStatus::kOpened, {0}},
        RegistryCase{"PathOfNoWriter", kWindows2000, {{"5&1", kWriterMaker, 1, "\\??\\gone"}},
                     OpenStatus::kCannotOpen, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fallback runs only when no interface opened, and its result is the handle.
TEST(RegistryFallback, RunsAfterAnInterfaceSearchWithoutHandle) {
  LinkFixture f({false});
  f.clock.SetVersion(kWindows2000);
  RegKey key = 0;
  f.registry.CreateKey(kHkeyLocalMachine,
                       "System\\CurrentControlSet\\Enum\\USB\\VID_0548&PID_1005\\5&1\\Device Parameters", key);
  f.registry.SetString(key, "SymbolicName", "\\??\\fake0");
  f.registry.CloseKey(key);
  f.registry.CreateKey(kHkeyLocalMachine, "System\\CurrentControlSet\\Enum\\USB\\VID_0548&PID_1005\\5&1", key);
  f.registry.SetString(key, "Mfg", kWriterMaker);
  f.registry.CloseKey(key);
  f.registry.CreateKey(kHkeyLocalMachine, "System\\CurrentControlSet\\Enum\\USB\\VID_0548&PID_1005\\5&1\\Control", key);
  f.registry.SetDword(key, "DeviceReference", 1);
  f.registry.CloseKey(key);
  f.io.opened.clear();
  f.io.opens_ = {false};
  f.session.Reconnect();
  EXPECT_EQ(f.io.opened, (std::vector<std::size_t>{0, 0}));  // the interface, then the path
  EXPECT_FALSE(f.session.IsOpen());
  EXPECT_EQ(f.session.LastOpenError(), "fake0 is busy");
}

}  // namespace
}  // namespace qz::test
