/*
 * Drives JobHost directly with progress reports, message boxes and questions, capturing what it
 * writes to out and err and feeding its answers from a string stream. HostFixture builds a
 * TerminalHost and a JobHost over the same captured files and input, and gives the host a clock
 * that only Report moves, so the time-based throttling is tested without waiting. Battery-swap
 * questions go to a swap callback when one is set, and otherwise wait for Enter. The last test
 * checks the speed and time-left text on its own.
 */
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "captured_file.h"
#include "job_host.h"
#include "qz/link/progress.h"
#include "qz/resources/strings.h"
#include "qz_test/scoped_texts.h"

namespace qz::cli {
namespace {

// refreshing picks lines redrawn with carriage returns over plain lines, and quiet keeps result
// boxes out of standard output. Members are built in declaration order, so the captured files and
// the input must come before terminal and host, which take them.
struct HostFixture {
  explicit HostFixture(bool refreshing, bool quiet = false, std::string input = "")
      : in(std::move(input)),
        terminal(err.file(), in, refreshing),
        host(terminal, out.file(), err.file(), in, refreshing, quiet) {
    // The host's clock reads nowMs, so each Report call sets the time the report arrives.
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

// Counts finished lines by their newlines.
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
  // With refreshing off, no line is redrawn in place.
  EXPECT_EQ(err.find('\r'), std::string::npos);
}

TEST(JobHost, TerminalLineIsRedrawnAndEndedBeforeABox) {
  HostFixture f(true, false, "y\n");
  f.Report(ProgressBattery, 0.25, 0);
  f.Report(ProgressBattery, 0.5, 100);
  EXPECT_EQ(f.host.MessageBox("Go on?", "Warning", Buttons::kYesNo, Icon::kWarning), Answer::kYes);
  const std::string err = f.err.text();
  // One carriage return for each redrawn report; before the box the line is cleared to its end and
  // closed with a newline, so the question starts on a line of its own.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\r'), 2) << err;
  EXPECT_NE(err.find("\x1b[K\nWarning: Go on?"), std::string::npos) << err;
}

TEST(JobHost, ResultBoxesAreTheOutputUnlessQuiet) {
  for (const bool quiet : {false, true}) {
    HostFixture f(false, quiet);
    EXPECT_EQ(f.host.MessageBox("Sram verify successfully.", "Success", Buttons::kOk, Icon::kInformation),
              Answer::kOk);
    EXPECT_EQ(f.out.text(), quiet ? "" : "Sram verify successfully.\n");
    // results() keeps the text even when quiet leaves standard output empty.
    EXPECT_EQ(f.host.results(), std::vector<std::string>{"Sram verify successfully."});
  }
}

const Question kBatterySwap{QuestionId::kBatterySwap,
                            "Please remove cartridge, and insert after a while.", "Battery Check"};

TEST(JobHost, BatteryPromptSwapsTheCartridgeOrWaitsForEnter) {
  HostFixture swapped(false);
  int swaps = 0;
  // With a swap callback set, the question calls it exactly once and records no result.
  swapped.host.SetCartridgeSwap([&] {
    ++swaps;
    return Status::Ok();
  });
  swapped.host.Ask(kBatterySwap);
  EXPECT_EQ(swaps, 1);
  EXPECT_TRUE(swapped.host.results().empty()) << "the prompt is not a result";

  HostFixture waiting(false, false, "\n");
  EXPECT_EQ(waiting.host.Ask(kBatterySwap), Answer::kOk);
  EXPECT_NE(waiting.err.text().find("press Enter"), std::string::npos);
  // Without a callback, the host waits for Enter and consumes it from the input.
  EXPECT_TRUE(waiting.in.eof() || waiting.in.peek() == EOF) << "the Enter was read";
}

// The prompt is the question, not its caption: in a language whose battery caption reads like
// the caption of a result box, the result stays a result and nothing is swapped; the question
// swaps whatever it reads.
TEST(JobHost, BatteryPromptIsKnownByItsIdNotItsCaption) {
  const std::string success = resources::Text(resources::kStrSuccessCaption);
  const qz_test::ScopedTexts language({{resources::kStrBatteryCaption, success}});
  HostFixture f(false);
  int swaps = 0;
  f.host.SetCartridgeSwap([&] {
    ++swaps;
    return Status::Ok();
  });
  EXPECT_EQ(f.host.MessageBox("Battery checked successful.", success, Buttons::kOk,
                              Icon::kInformation),
            Answer::kOk);
  EXPECT_EQ(swaps, 0);
  EXPECT_EQ(f.out.text(), "Battery checked successful.\n");
  EXPECT_EQ(f.host.Ask({QuestionId::kBatterySwap, "?", "?"}), Answer::kOk);
  EXPECT_EQ(swaps, 1);
  EXPECT_EQ(f.host.results(), std::vector<std::string>{"Battery checked successful."});
}

// Nobody can take the cartridge out when the input has ended: that is no OK.
TEST(JobHost, BatteryPromptAtTheEndOfInputIsCancelled) {
  // With or without assume-yes, an input that has already ended gives Cancel and says so on err.
  for (const bool assumeYes : {false, true}) {
    HostFixture f(false);
    f.terminal.SetAssumeYes(assumeYes);
    EXPECT_EQ(f.host.Ask(kBatterySwap), Answer::kCancel)
        << (assumeYes ? "with --yes" : "without --yes");
    EXPECT_NE(f.err.text().find("(end of input)"), std::string::npos) << f.err.text();
  }
}

// Speed is bytes over seconds and time left is seconds / fraction − seconds: 512 KB in 2 s is 256
// KB/s, and 2 / 0.25 − 2 = 6 s. Likewise 1 / 0.01 − 1 = 99 s, shown as 1:39, and all zeros give an
// empty string.
TEST(JobHost, SpeedAndTimeLeft) {
  EXPECT_EQ(SpeedAndTimeLeft(0, 0, 0), "");
  EXPECT_EQ(SpeedAndTimeLeft(512 * 1024.0, 0.25, 2.0), "  256.0 KB/s, 0:06 left");
  EXPECT_EQ(SpeedAndTimeLeft(96 * 1048576.0, 0.75, 30.0), "  3.2 MB/s, 0:10 left");
  EXPECT_EQ(SpeedAndTimeLeft(1024.0, 0.01, 1.0), "  1.0 KB/s, 1:39 left");
}

}  // namespace
}  // namespace qz::cli
