#include <string>

#include <gtest/gtest.h>

#include "qz/link/progress.h"

namespace qz {
namespace {

struct LineCase {
  const char* name;
  std::uint32_t kind;
  double fraction;
  std::uint32_t totalBytes;
  std::uint32_t elapsedMs;
  const char* line;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ProgressLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ProgressLine, FormatsTheKind) {
  const LineCase& c = GetParam();
  ProgressReport report;
  report.kind = c.kind;
  report.fraction = c.fraction;
  report.totalBytes = c.totalBytes;
  report.text = "Name";
  report.subText = "never shown";
  EXPECT_EQ(FormatProgressLine(report, c.elapsedMs).value(), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ProgressLine,
    ::testing::Values(
        LineCase{"Read", ProgressRead, 0.25, 0x400000, 999,
                 "Current read progress : 25.00% [8.00M / 32.00M]     File : Name\t\t0 sec"},
        LineCase{"Erase", ProgressErase, 1.0, 0x40000, 61000,
                 "Current erase progress : 100.00% [2.00M / 2.00M]     Name\t\t61 sec"},
        LineCase{"Write", ProgressWrite, 0.5, 4194304, 12345,
                 "Current write progress : 50.00% [16.00M / 32.00M]     Game : Name\t\t12 sec"},
        LineCase{"SramBackup", ProgressSramBackup, 1.0, 0x40000, 3000,
                 "SRAM backup : 100.00% [2.00M / 2.00M]     File : Name\t\t3 sec"},
        LineCase{"SramRestoreHasNoSeconds", ProgressSramRestore, 0.25, 0x40000, 3000,
                 "SRAM restore progress : 25.00% [0.50M / 2.00M]        File :Name"},
        LineCase{"SramVerifyOnlyPercent", ProgressSramVerify, 0.5, 0x40000, 3000,
                 "SRAM verify progress : 50.00%"},
        LineCase{"Battery", ProgressBattery, 0.125, 0x40000, 3000,
                 "Battery check progress : 12.50% [0.25M / 2.00M]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressLine, OtherKindsShowNothing) {
  for (std::uint32_t kind : {3u, 9u, 14u, 0xFFFFFFFFu}) {
    ProgressReport report;
    report.kind = kind;
    EXPECT_FALSE(FormatProgressLine(report, 0).has_value()) << kind;
  }
}

}  // namespace
}  // namespace qz
