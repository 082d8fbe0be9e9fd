#include <gtest/gtest.h>

#include <fstream>

#include "qz/platform/linux_system.h"
#include "qz/platform/os_kind.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz/platform/testing/test_folder.h"

namespace qz {
namespace {

struct OsCase {
  const char* name;
  VersionRecord version;
  std::uint32_t kind;
};
void PrintTo(const OsCase& c, std::ostream* os) { *os << c.name; }

class OsKindTest : public ::testing::TestWithParam<OsCase> {};

TEST_P(OsKindTest, MapsTheVersionRecord) {
  EXPECT_EQ(GetOsKind(GetParam().version), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    System, OsKindTest,
    ::testing::Values(OsCase{"Linux", {kPlatformLinux, 6, 1}, kOsLinux},
                      OsCase{"OtherPlatform", {kPlatformOther, 5, 0}, kOsUnknown},
                      OsCase{"Win32s", {kPlatformWin32s, 3, 10}, kOsWin32s},
                      OsCase{"Windows95", {kPlatformWin9x, 4, 0}, kOsWindows95},
                      OsCase{"Windows98", {kPlatformWin9x, 4, 10}, kOsWindows98},
                      OsCase{"Windows98Se", {kPlatformWin9x, 4, 11}, kOsWindows98},
                      OsCase{"WindowsMe", {kPlatformWin9x, 4, 90}, kOsWindowsMe},
                      OsCase{"Win9xMajor5", {kPlatformWin9x, 5, 0}, kOsUnknown},
                      OsCase{"Nt2", {kPlatformNt, 2, 0}, kOsUnknown},
                      OsCase{"Nt351", {kPlatformNt, 3, 51}, kOsWindowsNt},
                      OsCase{"Nt4", {kPlatformNt, 4, 0}, kOsWindowsNt},
                      OsCase{"Windows2000", {kPlatformNt, 5, 0}, kOsWindows2000},
                      OsCase{"WindowsXp", {kPlatformNt, 5, 1}, kOsWindowsXp},
                      OsCase{"Server2003", {kPlatformNt, 5, 2}, kOsUnknown},
                      OsCase{"Vista", {kPlatformNt, 6, 0}, kOsUnknown},
                      OsCase{"UnknownPlatform", {9, 5, 0}, kOsUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinuxSystem, IsLinuxAndNoWindowsVersion) {
  LinuxSystem system;
  EXPECT_EQ(GetOsKind(system.Version()), kOsLinux);
}

TEST(LinuxSystem, ProgramFolderIsTheExecutablesUnlessOverridden) {
  LinuxSystem system;
  {
    testing::ScopedEnv unset("QZ_PROGRAM_DIR", nullptr);
    const auto folder = system.ProgramFolder();
    EXPECT_TRUE(std::filesystem::exists(folder / "platform_tests")) << folder;
  }
  testing::ScopedEnv set("QZ_PROGRAM_DIR", "/opt/qz/share");
  EXPECT_EQ(system.ProgramFolder(), "/opt/qz/share");
}

TEST(LinuxSystem, StateFolderFollowsXdgStateHomeWhenAbsolute) {
  LinuxSystem system;
  testing::ScopedEnv home("HOME", "/home/someone");
  {
    testing::ScopedEnv state("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(system.StateFolder(), "/somewhere/state/QZClient");
  }
  testing::ScopedEnv relative("XDG_STATE_HOME", "relative");
  EXPECT_EQ(system.StateFolder(), "/home/someone/.local/state/QZClient");
}

TEST(LinuxSystem, TickCountIsMonotonicMilliseconds) {
  LinuxSystem system;
  const std::uint32_t before = system.TickCount();
  system.Sleep(20);
  const std::uint32_t elapsed = system.TickCount() - before;  // unsigned: right across a wrap
  EXPECT_GE(elapsed, 20u);
  EXPECT_LT(elapsed, 2000u);
}

TEST(TempFolder, IsMadeOnFirstUseAndRemovedWithItsContent) {
  const std::filesystem::path parent = testing::TestTempParent();
  std::filesystem::path made;
  {
    LinuxSystem system;
    testing::ScopedEnv tmp("TMPDIR", parent.empty() ? nullptr : parent.c_str());
    made = system.TempFolder();
    EXPECT_EQ(system.TempFolder(), made) << "one folder per object";
    ASSERT_TRUE(std::filesystem::is_directory(made));
    if (!parent.empty()) {
      EXPECT_EQ(made.parent_path(), parent);
    }
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all)
        << "private to the user";
    std::filesystem::create_directories(made / "sub");
    std::ofstream(made / "sub" / "QZ1.tmp") << "data";
    std::ofstream(made / "game.gba") << "data";
  }
  EXPECT_FALSE(std::filesystem::exists(made));
}

TEST(TempFolder, LeftAliveIsRemovedAtNormalExit) {
  PrivateTempFolder outer(testing::TestTempParent());
  const std::filesystem::path marker = outer.Path() / "child-folder";
  EXPECT_EXIT(
      {
        auto* leaked = new PrivateTempFolder(outer.Path());
        std::ofstream(leaked->Path() / "file") << "x";
        std::ofstream(marker) << leaked->Path().string();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_TRUE(std::filesystem::exists(outer.Path())) << "the child's exit spares our folder";
  std::string path;
  std::ifstream(marker) >> path;
  ASSERT_FALSE(path.empty());
  EXPECT_FALSE(std::filesystem::exists(path)) << "the child's own folder went with it";
}

TEST(TempFolder, UnusableParentIsReported) {
  PrivateTempFolder folder("/nonexistent/qz-parent");
  try {
    (void)folder.Path();
    FAIL() << "no folder can be made there";
  } catch (const std::system_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/qz-parent"), std::string::npos);
  }
}

TEST(FakeSystem, SleepMovesTheClockWithoutWaiting) {
  testing::FakeSystem system;
  system.SetTickCount(0xFFFFFFF0u);
  system.Sleep(10);
  system.Sleep(300);
  system.Advance(5);
  EXPECT_EQ(system.TickCount(), 0xFFFFFFF0u + 315u);
  EXPECT_EQ(system.Sleeps(), (std::vector<std::uint32_t>{10, 300}));
  EXPECT_EQ(system.TotalSlept(), 310u);
  system.SetVersion({kPlatformNt, 5, 0});
  EXPECT_EQ(GetOsKind(system.Version()), kOsWindows2000);
}

}  // namespace
}  // namespace qz
