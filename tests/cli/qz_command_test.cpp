// Runs the built qz on temporary virtual writer folders.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/test_folder.h"
#include "qz_runner.h"

namespace qz::cli {
namespace {

const std::string kFresh32 =
    "Found QZ cart (Size : 256.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB\n";

// Each test gets its own data and configuration folders, so the default virtual writer and
// the settings are its own.
class QzCommand : public ::testing::Test {
 protected:
  std::string Dir() { return (temp_.Path() / "writer").string(); }
  // This test program as a holder of a lock is named: its name and process number.
  QzRun Qz(const std::string& args) { return RunQz(temp_.Path(), args); }

  void Create(const std::string& options = "") {
    const QzRun made = Qz("virtual create '" + Dir() + "' " + options);
    ASSERT_EQ(made.code, 0) << made.err;
  }

  PrivateTempFolder temp_{testing::TestTempParent()};
};

// The C++ model and our firmware in the emulator serve the same folder.
TEST_F(QzCommand, StatusOfAFreshCartridge) {
  Create("--size 32M");
  for (const std::string device : {"virtual", "emulated"}) {
    const QzRun run = Qz("--device " + device + ":'" + Dir() + "' status");
    EXPECT_EQ(run.code, 0) << device << ": " << run.err;
    EXPECT_EQ(run.out, kFresh32) << device;
  }
}

TEST_F(QzCommand, StatusAsJson) {
  Create("--size 64M");
  const QzRun run = Qz("status --json --device virtual:'" + Dir() + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["state"], 1);
  EXPECT_EQ(json["capacity"], 0x4000000);
  EXPECT_EQ(json["cart_id"], 0x03038989);
  EXPECT_EQ(json["signature"], 0x0000FFFF);  // save RAM FF FF, then their complements
  EXPECT_EQ(json["text"],
            "Found QZ cart (Size : 512.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB");
  EXPECT_EQ(run.out.find("{\"state\":"), 0u);  // the fields in their documented order
}

// Options of the whole program go before or after the subcommand.
TEST_F(QzCommand, OptionsBeforeOrAfterTheSubcommand) {
  Create();
  for (const std::string& args :
       {"--device virtual:'" + Dir() + "' status --json", "status --device virtual:'" + Dir() + "' --json",
        "status --json --device=virtual:'" + Dir() + "'", "--json --device virtual:'" + Dir() + "' status"}) {
    const QzRun run = Qz(args);
    if (args.starts_with("--json")) {
      EXPECT_EQ(run.code, 2) << args;  // --json belongs to status
      continue;
    }
    EXPECT_EQ(run.code, 0) << args << ": " << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["capacity"], 0x2000000) << args;
  }
}

TEST_F(QzCommand, DefaultDeviceIsTheDefaultVirtualWriter) {
  EXPECT_EQ(Qz("status").out, "No QZWriter found\n");
  EXPECT_EQ(Qz("status").code, 3);
  const QzRun made = Qz("virtual create '" + (temp_.Path() / "data" / "QZClient" / "virtual-writer").string() + "'");
  ASSERT_EQ(made.code, 0) << made.err;
  const QzRun run = Qz("status");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, kFresh32);
  EXPECT_EQ(Qz("--device virtual status").out, kFresh32);
  EXPECT_EQ(Qz("--device emulated status").out, kFresh32);
}

TEST_F(QzCommand, RemoveAndInsertTheCartridge) {
  Create("--size 16M");
  for (const std::string device : {"virtual", "emulated"}) {
    ASSERT_EQ(Qz("virtual remove '" + Dir() + "'").code, 0);
    QzRun run = Qz("status --device " + device + ":'" + Dir() + "'");
    EXPECT_EQ(run.code, 3) << device;
    EXPECT_EQ(run.out, "No QZ cart found\n") << device;
    ASSERT_EQ(Qz("virtual insert '" + Dir() + "'").code, 0);
    run = Qz("status --device " + device + ":'" + Dir() + "'");
    EXPECT_EQ(run.code, 0) << device;
    EXPECT_EQ(run.out,
              "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB\n")
        << device;
  }
}

TEST_F(QzCommand, SecondModelCartridgeShowsItsCapacity) {
  Create("--model 2 --size 16M");
  for (const std::string device : {"virtual", "emulated"}) {
    const QzRun run = Qz("status --device " + device + ":'" + Dir() + "'");
    EXPECT_EQ(run.code, 0) << device;
    EXPECT_EQ(run.out,
              "Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB\n")
        << device;
  }
}

// Folders that are not virtual writers are named in the message; exit code 4.
TEST_F(QzCommand, BadFoldersAreReported) {
  const std::string missing = (temp_.Path() / "missing").string();
  for (const std::string& args :
       {"--device virtual:'" + missing + "' status", "--device emulated:'" + missing + "' status",
        "virtual remove '" + missing + "'",
        "virtual insert '" + missing + "'", std::string("--device virtual status")}) {
    const QzRun run = Qz(args);
    EXPECT_EQ(run.code, 4) << args;
    EXPECT_TRUE(run.out.empty()) << args;
    EXPECT_NE(run.err.find(args.find("missing") != std::string::npos ? missing : "virtual-writer"),
              std::string::npos)
        << args << ": " << run.err;
  }
  Create();
  const QzRun again = Qz("virtual create '" + Dir() + "'");
  EXPECT_EQ(again.code, 4);
  EXPECT_NE(again.err.find(Dir()), std::string::npos) << again.err;
}

// Every line of a usage error starts with "qz:", as every other error does.
TEST_F(QzCommand, UsageErrors) {
  for (const std::string& args :
       {std::string(), std::string("status --bogus"), std::string("--device floppy status"),
        std::string("--device emulated: status"), std::string("--device emulatedx status"),
        std::string("--device virtual: status"), std::string("list extra"),
        std::string("read-game one out.gba"), std::string("virtual fault x"),
        std::string("virtual"), std::string("virtual create"),
        "virtual create '" + Dir() + "' --size 8M", "virtual create '" + Dir() + "' --model 3"}) {
    const QzRun run = Qz(args);
    EXPECT_EQ(run.code, 2) << args;
    ASSERT_FALSE(run.err.empty()) << args;
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_TRUE(line.starts_with("qz: ")) << args << ": " << line;
    }
  }
  EXPECT_EQ(Qz("--help").code, 0);
}

TEST_F(QzCommand, CommandLineHabits) {
  for (const std::string args : {"--version", "-V", "status --version"}) {
    const QzRun run = Qz(args);
    EXPECT_EQ(run.code, 0) << args;
    EXPECT_EQ(run.out, "qz " QZ_VERSION "\n") << args;
  }
  const QzRun unknown = Qz("frobnicate");
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.err, "qz: unknown command 'frobnicate' (see qz --help)\n");
  // Usage lines name the program as users call it, not by the path it was started from.
  for (const std::string command : {"", "list ", "virtual create "}) {
    const QzRun run = Qz(command + "--help");
    EXPECT_EQ(run.code, 0) << command;
    EXPECT_NE(run.out.find("\nUsage: qz " + command + "["), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace qz::cli
