// qz driver install and qz driver status from a terminal, below a temporary root with a fake
// udevadm.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz/platform/testing/test_folder.h"
#include "qz_runner.h"

namespace qz::install {
namespace {

namespace fs = std::filesystem;

// The size check comes first, so the compare offset can never wrap below zero.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The same install command is run against four setups in turn: no rules template (exit 4), a
// template but no device in the fake sysfs (exit 3), a bare controller present (exit 0), and the
// template removed after a good install (exit 4).
TEST(DriverCommand, InstallReportsEachOutcomeAndStatusShowsTheResult) {
  PrivateTempFolder home(testing::TestTempParent());
  const fs::path root = home.Path() / "root", tool = home.Path() / "udevadm";
  // The fake udevadm only exits 0. The temporary stream is closed at the end of the statement, so
  // the script is complete before its permissions are set.
  std::ofstream(tool) << "#!/bin/sh\nexit 0\n";
  fs::permissions(tool, fs::perms::owner_all);
  // QZ_UDEVADM points the program at the fake tool for as long as this object lives.
  testing::ScopedEnv udevadm("QZ_UDEVADM", tool.c_str());
  const std::string install = "driver install --yes --root '" + root.string() + "'";

  // The program folder (the test's home) has no rules file yet.
  cli::QzRun run = cli::RunQz(home.Path(), install);
  EXPECT_EQ(run.code, 4);
  EXPECT_TRUE(EndsWith(run.err, "\nFile " + (home.Path() / "60-qz-writer.rules").string() +
                                    " not found.\n"))
      << run.err;

  // Copies the shipped rules into the program folder, which is where the install looks for its
  // template.
  fs::copy_file(fs::path(QZ_SOURCE_DIR) / "packaging/udev/60-qz-writer.rules",
                home.Path() / "60-qz-writer.rules");
  run = cli::RunQz(home.Path(), install);
  EXPECT_EQ(run.code, 3);
  EXPECT_TRUE(EndsWith(run.err, "\nNo QZWriter found, please confirm you have pluged it in.\n"))
      << run.err;

  // A fake USB device below the root carrying the bare controller's identity, with trailing
  // newlines as sysfs attributes have.
  fs::create_directories(root / "sys/bus/usb/devices/1-4");
  std::ofstream(root / "sys/bus/usb/devices/1-4/idVendor") << "0547\n";
  std::ofstream(root / "sys/bus/usb/devices/1-4/idProduct") << "2131\n";
  run = cli::RunQz(home.Path(), install);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Driver install successful.\n");

  // The template gone (the program folder points elsewhere): the working rules stay.
  const fs::path installed = root / "etc/udev/rules.d/60-qz-writer.rules";
  const auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string rules = read(installed);
  // The installed rules name the loader, so the placeholder has been filled in.
  ASSERT_NE(rules.find("qzloader"), std::string::npos);
  fs::remove(home.Path() / "60-qz-writer.rules");
  run = cli::RunQz(home.Path(), install);
  EXPECT_EQ(run.code, 4);
  EXPECT_TRUE(EndsWith(run.err, "\nFile " + (home.Path() / "60-qz-writer.rules").string() +
                                    " not found.\n"))
      << run.err;
  // A failed install leaves the rules already installed byte for byte as they were.
  EXPECT_EQ(read(installed), rules);

  run = cli::RunQz(home.Path(), "driver status --root '" + root.string() + "'");
  EXPECT_EQ(run.code, 0);
  EXPECT_NE(run.out.find("60-qz-writer.rules (installed)"), std::string::npos) << run.out;
  // The loader path that status shows is the folder of the qz binary plus "/qzloader".
  EXPECT_NE(run.out.find("Firmware loader: " + fs::path(QZ_BINARY).parent_path().string() +
                         "/qzloader\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Bare controller 0547:2131: attached"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Writer 0548:1005: not attached"), std::string::npos) << run.out;
}

// Without --yes the command exits 2 and creates nothing, not even the root folder.
TEST(DriverCommand, NoAtTheQuestionChangesNothing) {
  PrivateTempFolder home(testing::TestTempParent());
  const fs::path root = home.Path() / "root";
  const cli::QzRun run = cli::RunQz(home.Path(), "driver install --root '" + root.string() + "'");
  EXPECT_EQ(run.code, 2);
  EXPECT_FALSE(fs::exists(root));
}

}  // namespace
}  // namespace qz::install
