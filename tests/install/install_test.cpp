// Driver Install against a temporary system root: the clean-up of old rules files, the fresh
// install, each reported outcome, the manager's command, and the Linux port with a fake
// udevadm and a fake sysfs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

#include "qz/install/driver_install.h"
#include "qz/install/rules_cleanup.h"
#include "qz/link/device_session.h"
#include "qz/platform/linux_driver_installer.h"
#include "qz/platform/os_kind.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/fake_driver_installer.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/platform/testing/temp_registry.h"
#include "qz/platform/testing/test_folder.h"
#include "qz/sim/cartridge.h"
#include "qz/sim/virtual_device_io.h"
#include "qz_test/capital_texts.h"
#include "qz_test/hostile_files.h"

namespace qz::install {
namespace {

namespace fs = std::filesystem;

// @QZLOADER@ stands for the loader path and is replaced on install.
// FreshInstallWritesOurRulesReloadsAndTriggersBothIdentities shows it becoming
// "/opt/qz/bin/qzloader" with the fake installer.
constexpr char kTemplate[] =
    "# QZ-Writer rules\n"
    "ATTR{idVendor}==\"0547\", ATTR{idProduct}==\"2131\", RUN+=\"@QZLOADER@ --device "
    "$env{BUSNUM}:$env{DEVNUM}\"\n";

// Creates missing parent folders first. Binary mode keeps the bytes exact, with no newline
// translation.
void Write(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets a private temporary folder with a fake installer rooted in it, a template in
// place, and the bare controller listed as present after the trigger. So the default install
// succeeds.
class InstallTest : public ::testing::Test {
 protected:
  InstallTest() : folder(testing::TestTempParent()), installer(folder.Path()) {
    Write(installer.PackagedRules(), kTemplate);
    installer.present_after_trigger = {{0x0547, 0x2131}};
  }
  fs::path Rules(const char* name) { return installer.RulesFolder() / name; }

  // It must be declared before installer, because members are built in declaration order and
  // installer's initializer uses folder.Path().
  PrivateTempFolder folder;
  testing::FakeDriverInstaller installer;
};

// The cases show the rules for removal. Matching is case-sensitive, and it needs the eight bytes
// "QZ-Write" or "MV-Write" anywhere in the file, including the very end. Seven bytes are not
// enough, and only ".rules" names are considered.
TEST_F(InstallTest, OldRulesFilesWithAMarkerGoAndOthersStay) {
  struct File {
    const char* name;
    std::string bytes;
    bool removed;
  };
  const std::vector<File> files = {
      {"10-sibling.rules", "# MV-Writer access\nSUBSYSTEM==\"usb\"\n", true},
      {"20-marker-in-last-8-bytes.rules", "SUBSYSTEM==\"usb\" # QZ-Write", true},
      {"30-exactly-8.rules", "MV-Write", true},
      {"40-seven-bytes.rules", "QZ-Writ", false},
      {"50-lower-case.rules", "# mv-writer qz-writer\n", false},
      {"60-no-marker.rules", "SUBSYSTEM==\"usb\", TAG+=\"uaccess\"\n", false},
      {"70-not-rules.conf", "QZ-Writer", false},
  };
  for (const File& file : files) Write(Rules(file.name), file.bytes);
  Write(Rules("80-read-only.rules"), "# QZ-Writer\n");
  // The read-only file is still removed, since under POSIX deleting needs write permission on the
  // folder, not on the file.
  fs::permissions(Rules("80-read-only.rules"), fs::perms::owner_read);

  const std::vector<fs::path> found = RemoveOldRulesFiles(installer.RulesFolder());

  for (const File& file : files)
    EXPECT_EQ(!fs::exists(Rules(file.name)), file.removed) << file.name;
  EXPECT_FALSE(fs::exists(Rules("80-read-only.rules")));
  // Four files go: 10, 20, 30 and 80. The returned list holds exactly those.
  EXPECT_EQ(found.size(), 4u);
}

TEST_F(InstallTest, AFileThatCannotBeReadStays) {
  // Root can read a file even with no permissions, so the case cannot be set up there.
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  Write(Rules("10-unreadable.rules"), "# QZ-Writer\n");
  fs::permissions(Rules("10-unreadable.rules"), fs::perms::none);
  EXPECT_TRUE(RemoveOldRulesFiles(installer.RulesFolder()).empty());
  EXPECT_TRUE(fs::exists(Rules("10-unreadable.rules")));
  // Full permissions are given back so the file is not left unreadable after the test.
  fs::permissions(Rules("10-unreadable.rules"), fs::perms::owner_all);
}

// Everything in the rules folder: names and bytes.
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename().string()] = Read(entry.path());
  }
  return files;
}

// An install that cannot put the new rules in place leaves the working ones, ours and the
// older ones, as they were.
TEST_F(InstallTest, AFailedInstallLeavesTheInstalledRulesAsTheyWere) {
  struct Case {
    const char* name;
    std::function<void(testing::FakeDriverInstaller&)> arrange;
    InstallOutcome outcome;
    const char* says;  // in the box
  };
  const Case cases[] = {
      {"template missing", [](auto& i) { fs::remove(i.PackagedRules()); },
       InstallOutcome::kFileNotFound, "not found"},
      {"template is a folder",
       [](auto& i) {
         fs::remove(i.PackagedRules());
         fs::create_directory(i.PackagedRules());
       },
       InstallOutcome::kFileUnusable, "cannot be used"},
      {"template names no loader", [](auto& i) { Write(i.PackagedRules(), "# QZ-Writer\n"); },
       InstallOutcome::kFileUnusable, "does not name the loader (@QZLOADER@)"},
      {"template is a FIFO",
       [](auto& i) { qz_test::MakeHostile(i.PackagedRules(), qz_test::Hostile::kFifo); },
       InstallOutcome::kFileUnusable, "not a regular file"},
      {"template is huge",
       [](auto& i) { qz_test::MakeHostile(i.PackagedRules(), qz_test::Hostile::kHugeSparse); },
       InstallOutcome::kFileUnusable, "larger than 1048576 bytes"},
      {"rules folder cannot be written",
       [](auto& i) { fs::permissions(i.RulesFolder(), fs::perms::owner_read | fs::perms::owner_exec); },
       InstallOutcome::kUnknownError, "Unknown error"},
  };
  // Each case uses its own fresh installer in a subfolder named after the case. The steps are:
  // install successfully, add an older sibling file, take a snapshot, break one thing, install
  // again, and check the outcome, exit code (5 for an unknown error, 4 otherwise), message and
  // unchanged folder.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root can write the folder whatever its permissions, so that case cannot fail there.
    if (geteuid() == 0 && std::string(c.name) == "rules folder cannot be written") continue;
    testing::FakeDriverInstaller fresh(folder.Path() / c.name);
    Write(fresh.PackagedRules(), kTemplate);
    fresh.present_after_trigger = {{0x0547, 0x2131}};
    ASSERT_EQ(InstallUdevRules(fresh).outcome, InstallOutcome::kInstalled);
    Write(fresh.RulesFolder() / "10-sibling.rules", "# MV-Writer access\n");
    const auto before = FolderContents(fresh.RulesFolder());
    c.arrange(fresh);
    const InstallResult result = InstallUdevRules(fresh);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(ExitCodeOf(result), c.outcome == InstallOutcome::kUnknownError ? 5 : 4);
    EXPECT_NE(MessageFor(result).text.find(c.says), std::string::npos) << MessageFor(result).text;
    {
      // In a language of the manager the whole box is that language's: the reason too.
      const qz_test::CapitalTexts capitals;
      const std::string text = MessageFor(InstallUdevRules(fresh)).text;
      EXPECT_EQ(qz_test::WordNotFromTheTable(text, {fresh.PackagedRules().string()}), "") << text;
    }
    // Gives back the write permission the last case takes away. For the other cases it changes
    // nothing.
    fs::permissions(fresh.RulesFolder(), fs::perms::owner_all);
    EXPECT_EQ(FolderContents(fresh.RulesFolder()), before);
  }
}

TEST_F(InstallTest, FreshInstallWritesOurRulesReloadsAndTriggersBothIdentities) {
  Write(Rules("99-old-sibling.rules"), "MV-Writer");

  const InstallResult result = InstallUdevRules(installer);

  EXPECT_EQ(result.outcome, InstallOutcome::kInstalled);
  EXPECT_FALSE(fs::exists(Rules("99-old-sibling.rules")));
  const std::string rules = Read(Rules(kRulesFileName));
  // The placeholder has been replaced by the fake installer's loader path, and no copy of the
  // placeholder remains.
  EXPECT_NE(rules.find("RUN+=\"/opt/qz/bin/qzloader --device $env{BUSNUM}:$env{DEVNUM}\""),
            std::string::npos)
      << rules;
  EXPECT_EQ(rules.find("@QZLOADER@"), std::string::npos);
  // The installed file gets mode 0644 whatever the process's umask would give.
  EXPECT_EQ(fs::status(Rules(kRulesFileName)).permissions() & fs::perms::all, fs::perms(0644));
  // The order matters: reload the rules first, then trigger the bare controller (add) and the
  // writer (change) so they pick up the new rules, then wait up to 10 s for udev to settle.
  const std::vector<std::vector<std::string>> expected = {
      {"control", "--reload"},
      {"trigger", "--action=add", "--subsystem-match=usb", "--attr-match=idVendor=0547",
       "--attr-match=idProduct=2131"},
      {"trigger", "--action=change", "--subsystem-match=usb", "--attr-match=idVendor=0548",
       "--attr-match=idProduct=1005"},
      {"settle", "--timeout=10"},
  };
  EXPECT_EQ(installer.tool_calls, expected);

  // A second install finds our own file by its marker and leaves exactly one.
  ASSERT_EQ(InstallUdevRules(installer).outcome, InstallOutcome::kInstalled);
  EXPECT_EQ(
      std::distance(fs::directory_iterator(installer.RulesFolder()), fs::directory_iterator()), 1);
}

TEST_F(InstallTest, ShippedRulesGiveAccessAndRunTheLoader) {
  const std::string shipped = Read(fs::path(QZ_SOURCE_DIR) / "packaging/udev/60-qz-writer.rules");
  const std::string rules = RulesText(shipped, "/usr/bin/qzloader");
  EXPECT_NE(rules.find("QZ-Writer"), std::string::npos);
  for (const char* identity : {"ATTR{idVendor}==\"0548\", ATTR{idProduct}==\"1005\", "
                               "TAG+=\"uaccess\", GROUP=\"plugdev\", MODE=\"0660\"",
                               "ATTR{idVendor}==\"0547\", ATTR{idProduct}==\"2131\", "
                               "TAG+=\"uaccess\", GROUP=\"plugdev\", MODE=\"0660\"",
                               "ATTR{idProduct}==\"2131\", RUN+=\"/usr/bin/qzloader --device "
                               "$env{BUSNUM}:$env{DEVNUM}\""}) {
    EXPECT_NE(rules.find(identity), std::string::npos) << identity;
  }
  // A loader path containing a space is put in single quotes inside RUN.
  EXPECT_NE(RulesText("RUN+=\"@QZLOADER@ --device\"", "/opt/my qz/qzloader")
                .find("RUN+=\"'/opt/my qz/qzloader' --device\""),
            std::string::npos);
}

// Each case runs InstallWithRights on a fresh installer and checks the message text and caption.
// Return codes appear as eight hex digits after two spaces: 10 becomes 0000000a, -1 becomes
// ffffffff, and kElevationRefused becomes 0000007e.
TEST_F(InstallTest, EachOutcomeAndItsMessage) {
  struct Case {
    const char* name;
    std::function<void(testing::FakeDriverInstaller&)> arrange;
    InstallOutcome outcome;
    std::string text;
    std::string caption;
  };
  // "%s" in a text stands for the rules file to install.
  const std::vector<Case> cases = {
      {"installed", [](auto&) {}, InstallOutcome::kInstalled, "Driver install successful.",
       "Success"},
      {"the writer itself is attached",
       [](auto& i) {
         i.present_after_trigger = {{0x0548, 0x1005}};
       },
       InstallOutcome::kInstalled, "Driver install successful.", "Success"},
      {"nothing attached", [](auto& i) { i.present_after_trigger.clear(); },
       InstallOutcome::kNoDevice, "No QZWriter found, please confirm you have pluged it in.",
       "Error"},
      {"rules file missing", [](auto& i) { fs::remove(i.PackagedRules()); },
       InstallOutcome::kFileNotFound, "File %s not found.", "Error"},
      {"udevadm trigger fails",
       [](auto& i) {
         i.tool_status = {{1, 10}};
       },
       InstallOutcome::kUnknownError, "Unknown error, return code is  0000000a.", "Error"},
      {"udevadm cannot run",
       [](auto& i) {
         i.tool_status = {{0, -1}};
       },
       InstallOutcome::kUnknownError, "Unknown error, return code is  ffffffff.", "Error"},
      {"elevated install succeeds", [](auto& i) { i.writable = false; }, InstallOutcome::kInstalled,
       "Driver install successful.", "Success"},
      {"elevated install finds no writer",
       [](auto& i) {
         i.writable = false;
         i.elevated_status = 3;
       },
       InstallOutcome::kNoDevice, "No QZWriter found, please confirm you have pluged it in.",
       "Error"},
      {"elevation refused",
       [](auto& i) {
         i.writable = false;
         i.elevated_status = DriverInstaller::kElevationRefused;
       },
       InstallOutcome::kUnknownError, "Unknown error, return code is  0000007e.", "Error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeDriverInstaller fresh(folder.Path() / c.name);
    Write(fresh.PackagedRules(), kTemplate);
    fresh.present_after_trigger = {{0x0547, 0x2131}};
    c.arrange(fresh);
    const InstallResult result = InstallWithRights(fresh);
    EXPECT_EQ(result.outcome, c.outcome);
    const InstallMessage message = MessageFor(result);
    std::string text = c.text;
    // Only the first "%s" is replaced.
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
      text.replace(at, 2, fresh.PackagedRules().string());
    }
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.caption, c.caption);
    // An installer that cannot write goes through exactly one elevation. One that can write needs
    // none.
    EXPECT_EQ(fresh.elevations, fresh.writable ? 0 : 1);
    // The rules file is written directly only when the folder is writable and the template was
    // found. On the elevated path, the fake leaves the folder untouched.
    EXPECT_EQ(fs::exists(fresh.RulesFolder() / kRulesFileName),
              fresh.writable && c.outcome != InstallOutcome::kFileNotFound);
  }
}

// What stands where a rules file or a sysfs attribute is expected and is no regular file of a
// sensible length is refused at once: the template by its name, an installed rules file is not
// read (and stays), an attribute names no device. Nothing here may wait for a FIFO's writer.
TEST(RulesFiles, WhatIsNoRegularFileIsRefusedAtOnce) {
  const qz_test::Watchdog watchdog;
  for (const qz_test::HostileCase& c : qz_test::kHostileFiles) {
    SCOPED_TRACE(c.name);
    PrivateTempFolder folder(testing::TestTempParent());
    testing::FakeDriverInstaller installer(folder.Path());
    installer.present_after_trigger = {{0x0547, 0x2131}};
    fs::create_directories(installer.PackagedRules().parent_path());
    qz_test::MakeHostile(installer.PackagedRules(), c.kind);
    const InstallResult result = InstallUdevRules(installer);
    EXPECT_EQ(result.outcome, InstallOutcome::kFileUnusable);
    EXPECT_EQ(ExitCodeOf(result), 4);
    const InstallMessage message = MessageFor(result);
    EXPECT_NE(message.text.find(installer.PackagedRules().string()), std::string::npos)
        << message.text;

    // A hostile entry with a foreign name and one with our own file name: neither is read, removed
    // or counted as installed.
    fs::create_directories(installer.RulesFolder());
    qz_test::MakeHostile(installer.RulesFolder() / "50-other.rules", c.kind);
    qz_test::MakeHostile(installer.RulesFolder() / kRulesFileName, c.kind);
    EXPECT_TRUE(RemoveOldRulesFiles(installer.RulesFolder()).empty());
    const DriverStatus status = ReadDriverStatus(installer);
    EXPECT_FALSE(status.installed);
    EXPECT_TRUE(status.old_files.empty());

    // A sysfs device whose vendor attribute is hostile is not reported, even though its product
    // attribute matches.
    const fs::path device = folder.Path() / "root/sys/bus/usb/devices/1-2";
    fs::create_directories(device);
    qz_test::MakeHostile(device / "idVendor", c.kind);
    Write(device / "idProduct", "1005\n");
    LinuxDriverInstaller port(folder.Path() / "root", folder.Path(), "/opt/qz/bin/qz");
    EXPECT_FALSE(port.DevicePresent(0x0548, 0x1005));
  }
}

// Records the order of Stop and Start calls as text, for example "stop start ".
class RecordingPoll : public StatusPoll {
 public:
  void Stop() override { events += "stop "; }
  void Start() override { events += "start "; }
  std::string events;
};

// The session is declared after devices, registry, system and host, because its initializer takes
// all four and members are built in declaration order. The device IO wraps a 0x2000000-byte (32
// MiB) cartridge.
class DriverInstallCommandTest : public InstallTest {
 protected:
  DriverInstallCommandTest()
      : devices(std::make_shared<sim::Cartridge>(0x2000000, sim::CartridgeModel::kFirst)),
        session(devices, registry, system, host) {}

  sim::CartridgeDeviceIo devices;
  testing::TempRegistry registry;
  testing::FakeSystem system;
  testing::ScriptedHost host;
  DeviceSession session;
  RecordingPoll poll;
};

TEST_F(DriverInstallCommandTest, NoAtTheConfirmationChangesNothing) {
  // The host answers No to the confirmation, which yields kDeclined: one box, no udevadm calls,
  // the poll untouched and the writer still open.
  host.Script({Answer::kNo});
  EXPECT_EQ(OnDriverInstall(host, session, installer, kOsLinux, &poll).outcome,
            InstallOutcome::kDeclined);
  ASSERT_EQ(host.Boxes().size(), 1u);
  EXPECT_EQ(host.Boxes()[0].text,
            "This operation will delete all driver for QZCard, do you wan't to continue?");
  EXPECT_EQ(host.Boxes()[0].caption, "Confirm");
  EXPECT_TRUE(installer.tool_calls.empty());
  EXPECT_EQ(poll.events, "");
  EXPECT_TRUE(session.IsOpen());
}

TEST_F(DriverInstallCommandTest, YesClosesTheWriterInstallsReportsAndReconnects) {
  EXPECT_FALSE(DriverInstallEnabled(session));  // the writer is open
  host.Script({Answer::kYes});
  EXPECT_EQ(OnDriverInstall(host, session, installer, kOsLinux, &poll).outcome,
            InstallOutcome::kInstalled);
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[1].text, "Driver install successful.");
  EXPECT_EQ(host.Boxes()[1].caption, "Success");
  // The poll is stopped before the install and started again after it, and the writer is reopened
  // by the end.
  EXPECT_EQ(poll.events, "stop start ");
  EXPECT_TRUE(session.IsOpen());
  EXPECT_TRUE(fs::exists(Rules(kRulesFileName)));
}

TEST_F(DriverInstallCommandTest, OtherSystemsAreNotSupported) {
  host.Script({Answer::kYes});
  // On a system other than Linux nothing is installed, and only the warning box follows the
  // confirmation.
  EXPECT_EQ(OnDriverInstall(host, session, installer, kOsWindowsXp, &poll).outcome,
            InstallOutcome::kUnsupportedOs);
  ASSERT_EQ(host.Boxes().size(), 2u);
  EXPECT_EQ(host.Boxes()[1].text, "Program can't support current OS");
  EXPECT_EQ(host.Boxes()[1].caption, "Warning");
  EXPECT_TRUE(installer.tool_calls.empty());
}

TEST(LinuxDriverInstaller, InstallsBelowItsRootWithTheConfiguredUdevadm) {
  PrivateTempFolder folder(testing::TestTempParent());
  const fs::path root = folder.Path() / "root", log = folder.Path() / "udevadm.log";
  const fs::path tool = folder.Path() / "udevadm";
  // The fake udevadm appends its arguments to a log, one call per line, so the exact call sequence
  // can be checked.
  Write(tool, "#!/bin/sh\necho \"$*\" >> '" + log.string() + "'\n");
  fs::permissions(tool, fs::perms::owner_all);
  Write(folder.Path() / "program" / kRulesFileName, kTemplate);
  Write(root / "sys/bus/usb/devices/1-2/idVendor", "0548\n");
  Write(root / "sys/bus/usb/devices/1-2/idProduct", "1005\n");
  testing::ScopedEnv udevadm("QZ_UDEVADM", tool.c_str());
  LinuxDriverInstaller installer(root, folder.Path() / "program", "/opt/qz/bin/qz");

  EXPECT_TRUE(installer.CanWriteRules());
  // Presence is read from the sysfs attributes below the root. Only the writer identity is written
  // there, so the bare controller is absent.
  EXPECT_TRUE(installer.DevicePresent(0x0548, 0x1005));
  EXPECT_FALSE(installer.DevicePresent(0x0547, 0x2131));
  EXPECT_EQ(InstallUdevRules(installer).outcome, InstallOutcome::kInstalled);
  EXPECT_NE(Read(root / "etc/udev/rules.d" / kRulesFileName).find("/opt/qz/bin/qzloader --device"),
            std::string::npos);
  EXPECT_EQ(Read(log),
            "control --reload\n"
            "trigger --action=add --subsystem-match=usb --attr-match=idVendor=0547 "
            "--attr-match=idProduct=2131\n"
            "trigger --action=change --subsystem-match=usb --attr-match=idVendor=0548 "
            "--attr-match=idProduct=1005\n"
            "settle --timeout=10\n");

  const DriverStatus status = ReadDriverStatus(installer);
  EXPECT_TRUE(status.installed);
  // The loader path comes from the folder of the given binary, "/opt/qz/bin/qz" →
  // "/opt/qz/bin/qzloader". No file exists at that path, so loader_exists is false.
  EXPECT_EQ(status.loader, "/opt/qz/bin/qzloader");
  EXPECT_FALSE(status.loader_exists);
  EXPECT_TRUE(status.writer_present);
  EXPECT_FALSE(status.bare_present);
}

}  // namespace
}  // namespace qz::install
