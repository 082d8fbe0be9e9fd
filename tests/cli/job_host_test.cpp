#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "captured_file.h"
#include "job_host.h"
#include "qz/link/progress.h"

namespace qz::cli {
namespace {

struct HostFixture {
  explicit HostFixture(bool refreshing, bool quiet = false, std::string input = "")
      : in(std::move(input)),
        terminal(err.file(), in, refreshing),
        host(terminal, out.file(), err.file(), in, refreshing, quiet) {
    host.SetClock([this] { return JobHost::Clock::time_point(std::chrono::milliseconds(nowMs)); });
  }
  void Report(std::uint32_t kind, double fraction, int atMs) {
    nowMs = atMs;
    ProgressReport report;
    report.kind = kind;
    report.fraction = fraction;
    report.totalBytes = 0x40000;
    host.Progress(report);
  }

  Captured out;
  Captured err;
  std::istringstream in;
  TerminalHost terminal;
  JobHost host;
  int nowMs = 0;
};

int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(JobHost, PlainProgressLinesComeAtMostOnceASecondAndAtEachStepEnd) {
  HostFixture f(false);
  f.Report(ProgressSramVerify, 0.1, 0);     // first: shown
  f.Report(ProgressSramVerify, 0.2, 400);   // within the second: dropped
  f.Report(ProgressSramVerify, 0.3, 1100);  // a second later: shown
  f.Report(ProgressSramRestore, 0.5, 1200); // another kind: shown
  f.Report(ProgressSramRestore, 1.0, 1300); // the end: shown
  const std::string err = f.err.text();
  EXPECT_EQ(Lines(err), 4) << err;
  EXPECT_EQ(err.find("SRAM verify progress : 10.00%\n"), 0u) << err;
  EXPECT_NE(err.find("SRAM restore progress : 100.00% [2.00M / 2.00M]"), std::string::npos) << err;
  EXPECT_EQ(err.find('\r'), std::string::npos);
}

TEST(JobHost, TerminalLineIsRedrawnAndEndedBeforeABox) {
  HostFixture f(true, false, "y\n");
  f.Report(ProgressBattery, 0.25, 0);
  f.Report(ProgressBattery, 0.5, 100);
  EXPECT_EQ(f.host.MessageBox("Go on?", "Warning", Buttons::kYesNo, Icon::kWarning), Answer::kYes);
  const std::string err = f.err.text();
  EXPECT_EQ(std::count(err.begin(), err.end(), '\r'), 2) << err;
  EXPECT_NE(err.find("\x1b[K\nWarning: Go on?"), std::string::npos) << err;
}

TEST(JobHost, ResultBoxesAreTheOutputUnlessQuiet) {
  for (const bool quiet : {false, true}) {
    HostFixture f(false, quiet);
    EXPECT_EQ(f.host.MessageBox("Sram verify successfully.", "Success", Buttons::kOk, Icon::kInformation),
              Answer::kOk);
    EXPECT_EQ(f.out.text(), quiet ? "" : "Sram verify successfully.\n");
    EXPECT_EQ(f.host.results(), std::vector<std::string>{"Sram verify successfully."});
  }
}

TEST(JobHost, BatteryPromptSwapsTheCartridgeOrWaitsForEnter) {
  HostFixture swapped(false);
  int swaps = 0;
  swapped.host.SetCartridgeSwap([&] {
    ++swaps;
    return Status::Ok();
  });
  swapped.host.MessageBox("Please remove cartridge, and insert after a while.", "Battery Check",
                          Buttons::kOk, Icon::kNone);
  EXPECT_EQ(swaps, 1);
  EXPECT_TRUE(swapped.host.results().empty()) << "the prompt is not a result";

  HostFixture waiting(false, false, "\n");
  EXPECT_EQ(waiting.host.MessageBox("Please remove cartridge, and insert after a while.",
                                    "Battery Check", Buttons::kOk, Icon::kNone),
            Answer::kOk);
  EXPECT_NE(waiting.err.text().find("press Enter"), std::string::npos);
  EXPECT_TRUE(waiting.in.eof() || waiting.in.peek() == EOF) << "the Enter was read";
}

// Nobody can take the cartridge out when the input has ended: that is no OK.
TEST(JobHost, BatteryPromptAtTheEndOfInputIsCancelled) {
  for (const bool assumeYes : {false, true}) {
    HostFixture f(false);
    f.terminal.SetAssumeYes(assumeYes);
    EXPECT_EQ(f.host.MessageBox("Please remove cartridge, and insert after a while.",
                                "Battery Check", Buttons::kOk, Icon::kNone),
              Answer::kCancel)
        << (assumeYes ? "with --yes" : "without --yes");
    EXPECT_NE(f.err.text().find("(end of input)"), std::string::npos) << f.err.text();
  }
}

TEST(JobHost, SpeedAndTimeLeft) {
  EXPECT_EQ(SpeedAndTimeLeft(0, 0, 0), "");
  EXPECT_EQ(SpeedAndTimeLeft(512 * 1024.0, 0.25, 2.0), "  256.0 KB/s, 0:06 left");
  EXPECT_EQ(SpeedAndTimeLeft(96 * 1048576.0, 0.75, 30.0), "  3.2 MB/s, 0:10 left");
  EXPECT_EQ(SpeedAndTimeLeft(1024.0, 0.01, 1.0), "  1.0 KB/s, 1:39 left");
}

}  // namespace
}  // namespace qz::cli
