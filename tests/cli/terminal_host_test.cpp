#include <cstdio>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "captured_file.h"
#include "qz/link/progress.h"
#include "terminal_host.h"

namespace qz::cli {
namespace {

struct BoxCase {
  const char* name;
  Buttons buttons;
  const char* input;
  bool assumeYes;
  Answer answer;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class Boxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(Boxes, AnswerFromInputOrFlag) {
  const BoxCase& c = GetParam();
  Captured err;
  std::istringstream in(c.input);
  TerminalHost host(err.file(), in, false);
  host.SetAssumeYes(c.assumeYes);
  EXPECT_EQ(host.MessageBox("Erase the cartridge?", "Warning", c.buttons, Icon::kWarning), c.answer);
  EXPECT_EQ(err.text().rfind("Warning: Erase the cartridge?\n", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Boxes,
    ::testing::Values(BoxCase{"OkNeedsNoInput", Buttons::kOk, "", false, Answer::kOk},
                      BoxCase{"Yes", Buttons::kYesNo, "y\n", false, Answer::kYes},
                      BoxCase{"NoInCapitals", Buttons::kYesNo, "NO\n", false, Answer::kNo},
                      BoxCase{"AsksAgainOnOtherInput", Buttons::kYesNo, "maybe\n\nyes\n", false, Answer::kYes},
                      BoxCase{"EndOfInputIsNo", Buttons::kYesNo, "", false, Answer::kNo},
                      BoxCase{"EndOfInputIsCancel", Buttons::kYesNoCancel, "", false, Answer::kCancel},
                      BoxCase{"OkCancel", Buttons::kOkCancel, "c\n", false, Answer::kCancel},
                      BoxCase{"AssumeYes", Buttons::kYesNoCancel, "", true, Answer::kYes},
                      BoxCase{"AssumeOk", Buttons::kOkCancel, "c\n", true, Answer::kOk}),
    [](const auto& info) { return std::string(info.param.name); });

ProgressReport WriteReport(double fraction) {
  ProgressReport report;
  report.kind = ProgressWrite;
  report.fraction = fraction;
  report.totalBytes = 0x400000;
  report.text = "Game";
  return report;
}

TEST(Progress, PlainLinesWhenNotATerminal) {
  Captured err;
  std::istringstream in;
  TerminalHost host(err.file(), in, false);
  host.SetElapsed([] { return 2500u; });
  host.Progress(WriteReport(0.5));
  ProgressReport unknown;
  unknown.kind = 99;
  host.Progress(unknown);  // shows nothing
  ProgressReport quiet = WriteReport(1.0);
  quiet.quiet = true;
  host.Progress(quiet);  // a step too small to show: nothing either
  host.EndProgress();
  EXPECT_EQ(err.text(), "Current write progress : 50.00% [16.00M / 32.00M]     Game : Game\t\t2 sec\n");
}

TEST(Progress, OneRefreshingLineOnATerminal) {
  Captured err;
  std::istringstream in;
  TerminalHost host(err.file(), in, true);
  host.Progress(WriteReport(0.5));
  host.Progress(WriteReport(1.0));
  host.EndProgress();
  host.EndProgress();
  EXPECT_EQ(err.text(),
            "\rCurrent write progress : 50.00% [16.00M / 32.00M]     Game : Game\t\t0 sec\x1b[K"
            "\rCurrent write progress : 100.00% [32.00M / 32.00M]     Game : Game\t\t0 sec\x1b[K\n");
}

}  // namespace
}  // namespace qz::cli
