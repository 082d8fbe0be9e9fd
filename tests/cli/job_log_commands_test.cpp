// The job log from the command line: each job qz runs on a virtual writer appends a line, a
// failed job's line says how it ended, and qz log shows the last ones.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"
#include "qz_runner.h"

namespace qz::cli {
namespace {

class JobLogCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Qz("virtual create '" + Writer() + "'").code, 0);
    qz_test::GbaImage image(2 * 1024 * 1024, 0x21);
    image.Title("ALPHA");
    image.Write(dir_ / "alpha.gba");
  }

  std::string Writer() { return (dir_ / "writer").string(); }
  QzRun Qz(const std::string& args) { return RunQz(dir_.path(), args); }
  QzRun OnCart(const std::string& args) { return Qz("--device virtual:'" + Writer() + "' " + args); }
  nlohmann::json Log(const std::string& options = "") {
    const QzRun run = Qz("log --json " + options);
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::json::parse(run.out);
  }

  qz_test::ScratchDir dir_;
};

TEST_F(JobLogCommands, EveryJobAppendsALineAndLogShowsTheLastOnes) {
  EXPECT_EQ(Log(), nlohmann::json::array());  // no log yet
  ASSERT_EQ(OnCart("write '" + (dir_ / "alpha.gba").string() + "'").code, 0);
  ASSERT_EQ(OnCart("sram-check --yes").code, 0);
  ASSERT_EQ(OnCart("read-game 1 '" + (dir_ / "back.gba").string() + "'").code, 0);
  ASSERT_EQ(OnCart("format --yes").code, 0);
  // Looking is no job.
  ASSERT_EQ(OnCart("list").code, 0);
  ASSERT_EQ(OnCart("status").code, 0);

  const nlohmann::json all = Log();
  ASSERT_EQ(all.size(), 4u) << all.dump();
  const char* commands[] = {"write", "sram-check", "read-game", "format"};
  const char* outcomes[] = {"done", "passed", "done", "done"};
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i]["command"], commands[i]);
    EXPECT_EQ(all[i]["outcome"], outcomes[i]);
    EXPECT_NE(all[i]["writer"].get<std::string>().find(Writer()), std::string::npos) << all[i].dump();
    EXPECT_TRUE(all[i]["seconds"].is_number());
    EXPECT_TRUE(std::string(all[i]["time"]).ends_with("Z"));
  }
  EXPECT_EQ(all[0]["games"], nlohmann::json::array({"ALPHA"}));
  EXPECT_EQ(all[2]["games"], nlohmann::json::array({"ALPHA"}));
  EXPECT_EQ(all[1]["games"], nlohmann::json::array());
  // A write of 2 MB is long enough to be timed on the simulated writer.
  EXPECT_GT(all[0]["hardware_seconds"].get<double>(), 1.0);

  const nlohmann::json last = Log("-n 2");
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0]["command"], "read-game");
  EXPECT_EQ(last[1]["command"], "format");

  const QzRun text = Qz("log -n 1");
  ASSERT_EQ(text.code, 0);
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 1);
  EXPECT_NE(text.out.find("  format  done  "), std::string::npos) << text.out;
  EXPECT_EQ(Log("-n 0").size(), 4u);
  EXPECT_EQ(Qz("log -n -1").code, 2);
  // The file itself: one JSON object a line.
  const std::string file = qz_test::ReadText(dir_ / "state/QZClient/jobs.log");
  EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4);
}

TEST_F(JobLogCommands, AFailedJobsLineSaysHowItEnded) {
  ASSERT_EQ(Qz("virtual fault '" + Writer() + "' --dead-battery").code, 0);
  EXPECT_EQ(OnCart("battery-check --yes").code, 1);
  EXPECT_EQ(OnCart("sram-check").code, 2);  // nothing to answer the question with
  ASSERT_EQ(Qz("virtual fault '" + Writer() + "' --unplug-after 60").code, 0);
  EXPECT_EQ(OnCart("write '" + (dir_ / "alpha.gba").string() + "'").code, 3);

  const nlohmann::json all = Log();
  ASSERT_EQ(all.size(), 3u) << all.dump();
  EXPECT_EQ(all[0]["command"], "battery-check");
  EXPECT_EQ(all[0]["outcome"], "failed");
  EXPECT_EQ(all[1]["command"], "sram-check");
  EXPECT_EQ(all[1]["outcome"], "declined");
  EXPECT_EQ(all[2]["command"], "write");
  EXPECT_EQ(all[2]["outcome"], "writer-lost");
  EXPECT_EQ(all[2]["games"], nlohmann::json::array({"ALPHA"}));
  // A job that did not reach its end has no real writer's time.
  EXPECT_TRUE(all[2]["hardware_seconds"].is_null());
}

}  // namespace
}  // namespace qz::cli
