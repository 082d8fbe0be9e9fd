// The job context: the reports of the session's long operations and of the job's own steps
// reach the job's one host with the job's texts, quiet mark and range; its start shows on the
// status.
#include <gtest/gtest.h>

#include <vector>

#include "job_fixture.h"
#include "qz/jobs/cart_job.h"
#include "qz/link/progress.h"
#include "qz/link/session_scope.h"

namespace qz::test {
namespace {

TEST(CartJob, SessionStepsReportWithTheJobsTextsToItsHost) {
  JobFixture f;
  FlashJobScope flash = FlashJobScope::ForWrite(f.session);
  const std::vector<std::uint8_t> data(0x40000, 0x5A);
  f.job.SetProgressText("Game.gba");
  f.job.SetProgressSubText("sub");
  f.session.WriteRom(data.data(), 0x40000, 0, f.job);
  ASSERT_EQ(f.host.Reports().size(), 1u);
  const ProgressReport written = f.host.Reports()[0];
  EXPECT_EQ(written.kind, ProgressWrite);
  EXPECT_EQ(written.totalBytes, 0x40000u);
  EXPECT_EQ(written.text, "Game.gba");
  EXPECT_EQ(written.subText, "sub");
  EXPECT_FALSE(written.quiet);

  f.job.SetProgressQuiet(true);
  std::vector<std::uint8_t> back(256);
  f.session.ReadRom(back.data(), 256, 0, f.job);
  EXPECT_EQ(f.host.Reports().back().kind, ProgressRead);
  EXPECT_TRUE(f.host.Reports().back().quiet);

  // The erase scales its fractions by the width of the job's range.
  f.job.SetProgressQuiet(false);
  f.job.SetProgressRange(0.0, 0.5);
  const std::size_t before = f.host.Reports().size();
  f.session.EraseRange(0, 0x80000, f.job);
  ASSERT_EQ(f.host.Reports().size(), before + 2);
  EXPECT_DOUBLE_EQ(f.host.Reports()[before].fraction, 0.25);
  EXPECT_DOUBLE_EQ(f.host.Reports()[before + 1].fraction, 0.5);
}

TEST(CartJob, MarkingItsStartShowsTheWriterBusy) {
  JobFixture f;
  ASSERT_EQ(f.status.CurrentState(), kStateCart);
  f.job.MarkStarted();
  EXPECT_EQ(f.status.CurrentState(), kStateBusy);
}

}  // namespace
}  // namespace qz::test
