// Runs the built qz's cartridge job commands on temporary virtual writer folders.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "qz/platform/temp_folder.h"
#include "qz/resources/strings.h"
#include "qz/platform/testing/test_folder.h"
#include "qz_runner.h"

namespace qz::cli {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test has its own program folder (for Sram.chk), data folder and a 16 MB writer.
class QzJob : public ::testing::Test {
 protected:
  void SetUp() override {
    const QzRun made = Qz("virtual create '" + Dir() + "' --size 16M");
    ASSERT_EQ(made.code, 0) << made.err;
  }

  std::string Dir() { return (temp_.Path() / "writer").string(); }
  fs::path PatternFile() { return temp_.Path() / "Sram.chk"; }
  std::string On() { return "--device virtual:'" + Dir() + "' "; }

  // Runs qz with `args`; stdin is `input` (none: no terminal and nothing to read).
  QzRun Qz(const std::string& args, const std::string& input = "") {
    return RunQz(temp_.Path(), args, input);
  }

  PrivateTempFolder temp_{testing::TestTempParent()};
};

struct CommandCase {
  const char* args;
  const char* out;
};

TEST_F(QzJob, EachCommandOnAFreshCartridge) {
  const CommandCase cases[] = {
      {"sram-check --yes", "Sram verify successfully.\n"},
      // The save RAM still holds the pattern of Sram.chk that sram-check left.
      {"recheck-sram --yes", "Battery checked successful.\n"},
      {"battery-check --yes", "Battery checked successful.\n"},
      {"write-sram-chk --yes", ""},
      {"rom-check --quick --yes", "ROM verify successfully.\n"},
      {"rom-check --yes", "ROM verify successfully.\n"},
      {"format --yes", ""},
  };
  for (const CommandCase& c : cases) {
    const QzRun run = Qz(On() + c.args);
    EXPECT_EQ(run.code, 0) << c.args << ": " << run.err;
    EXPECT_EQ(run.out, c.out) << c.args;
  }
  EXPECT_EQ(fs::file_size(PatternFile()), 0x40000u);
  EXPECT_EQ(ReadText(fs::path(Dir()) / "sram.bin"), ReadText(PatternFile()))
      << "write-sram-chk leaves the pattern in the save RAM";
}

TEST_F(QzJob, ChecksAsJson) {
  const QzRun run = Qz("sram-check --json --yes " + On());
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["command"], "sram-check");
  EXPECT_EQ(json["result"], "passed");
  EXPECT_TRUE(json["failed_block"].is_null());
  EXPECT_EQ(json["text"], "Sram verify successfully.");
  // What the check takes on a real writer: 256 KB written and read back, a few seconds.
  EXPECT_GT(json["hardware_seconds"].get<double>(), 1.0);
  EXPECT_LT(json["hardware_seconds"].get<double>(), 60.0);
}

TEST_F(QzJob, FaultsMakeChecksFailUntilCleared) {
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --corrupt-unit 5 --dead-battery").code, 0);

  QzRun run = Qz(On() + "rom-check --quick --json --yes");
  EXPECT_EQ(run.code, 1) << run.err;
  const nlohmann::json json = nlohmann::json::parse(run.out);
  EXPECT_EQ(json["result"], "failed");
  EXPECT_EQ(json["failed_block"], 5);
  EXPECT_EQ(json["text"], "ROM verify failed. Failed block is 5.");

  run = Qz(On() + "battery-check --yes");
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_EQ(run.out, "Check battery failed, failed at block 0.\n");
  EXPECT_NE(run.err.find("Please remove cartridge, and insert after a while."), std::string::npos);

  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --clear").code, 0);
  EXPECT_EQ(Qz(On() + "rom-check --quick --yes").code, 0);
  EXPECT_EQ(Qz(On() + "battery-check --yes").code, 0);
}

// The check fails on what it could not read back; the exit code says the writer is gone, also
// for a job that checks nothing. A job cut off after its progress began gives no time on a
// writer: it did not reach its end.
TEST_F(QzJob, WriterLostDuringTheJob) {
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --unplug-after 30").code, 0);
  QzRun run = Qz(On() + "sram-check --yes --no-snapshot");
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_EQ(run.out, "Sram verify failed. Failed block is 0.\n");
  EXPECT_NE(run.err.find("stopped answering"), std::string::npos) << run.err;

  // Lost while the snapshot before the check read the save RAM: the check never began.
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --clear").code, 0);
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --unplug-after 30").code, 0);
  run = Qz(On() + "sram-check --yes");
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(resources::Text(resources::kStrSnapshotWriterLost)), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("stopped answering"), std::string::npos) << run.err;

  // Connection and detection take the first requests; the writer vanishes early in format.
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --clear").code, 0);
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --unplug-after 5").code, 0);
  run = Qz(On() + "format --yes");
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find("stopped answering"), std::string::npos) << run.err;

  // The erase of the whole flash has shown its progress by the 200th request.
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --clear").code, 0);
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --unplug-after 200").code, 0);
  run = Qz(On() + "rom-check --quick --yes");
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.err.find("erase progress"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("on a writer"), std::string::npos) << run.err;
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --clear").code, 0);
  ASSERT_EQ(Qz("virtual fault '" + Dir() + "' --unplug-after 200").code, 0);
  run = Qz(On() + "rom-check --quick --yes --json");
  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_NE(run.out.find("\"hardware_seconds\":null"), std::string::npos) << run.out;
}

TEST_F(QzJob, ConfirmationComesFromStdinAndNothingIsDoneWithoutIt) {
  QzRun run = Qz(On() + "sram-check");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("not confirmed"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(PatternFile()));

  run = Qz(On() + "format", "n\n");
  EXPECT_EQ(run.code, 2);

  run = Qz(On() + "sram-check", "y\n");
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "Sram verify successfully.\n");
}

TEST_F(QzJob, NoCartridgeNoJob) {
  ASSERT_EQ(Qz("virtual remove '" + Dir() + "'").code, 0);
  for (const char* args : {"sram-check", "battery-check", "recheck-sram", "write-sram-chk",
                           "rom-check", "format"}) {
    const QzRun run = Qz(On() + args + " --yes");
    EXPECT_EQ(run.code, 3) << args;
    EXPECT_NE(run.err.find("No QZ cart found"), std::string::npos) << args << ": " << run.err;
  }
  EXPECT_FALSE(fs::exists(PatternFile()));
}

TEST_F(QzJob, ExportTrimsTheErasedEnd) {
  const std::string image = (temp_.Path() / "cart.gba").string();
  QzRun run = Qz("virtual export '" + Dir() + "' '" + image + "'");
  EXPECT_EQ(run.code, 3) << "an erased flash has nothing to run";
  EXPECT_FALSE(fs::exists(image));

  // The quick check leaves 64 pattern bytes at the start of every 128 KB unit.
  ASSERT_EQ(Qz(On() + "rom-check --quick --yes").code, 0);
  run = Qz("virtual export '" + Dir() + "' '" + image + "'");
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string exported = ReadText(image);
  EXPECT_EQ(exported.size(), 127u * 0x20000 + 0x8000);
  EXPECT_EQ(exported, ReadText(fs::path(Dir()) / "flash.bin").substr(0, exported.size()));
}

TEST_F(QzJob, UsageErrors) {
  for (const std::string& args :
       {"virtual fault '" + Dir() + "'", "virtual fault '" + Dir() + "' --clear --dead-battery",
        "virtual fault '" + Dir() + "' --corrupt-unit 128", "virtual fault '" + Dir() + "' --unplug-after x",
        "virtual export '" + Dir() + "'", On() + "format --json"}) {
    EXPECT_EQ(Qz(args).code, 2) << args;
  }
  EXPECT_EQ(Qz("virtual fault '" + (temp_.Path() / "missing").string() + "' --clear").code, 4);
}

}  // namespace
}  // namespace qz::cli
