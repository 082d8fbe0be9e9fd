#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

#include "job_fixture.h"
#include "qz/link/progress.h"
#include "qz/jobs/flash_jobs.h"
#include "qz/resources/strings.h"

namespace qz::test {
namespace {

constexpr std::uint32_t k16MB = 0x1000000;
constexpr std::uint32_t k1MB = 0x100000;
constexpr int kQuick = 0;

std::size_t CountPrefix(const std::vector<std::string>& words, const std::string& prefix) {
  return static_cast<std::size_t>(std::count_if(
      words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(prefix); }));
}

// Tests over both writers check the results and what reaches the flash; the request steps,
// from the virtual writer's trace, are checked there only.

class RomCheck : public ::testing::TestWithParam<Backend> {};

TEST_P(RomCheck, QuickCheckOf16MBSamplesEveryUnitAfterErasingEveryBlock) {
  JobFixture f(GetParam());
  const std::vector<std::uint8_t> pattern = TestPattern(k16MB, 2);

  EXPECT_TRUE(RunRomCheck(f.job, pattern.data(), k16MB, kQuick).passed());

  if (f.traced()) {
    const std::vector<std::string> words = f.Words();
    EXPECT_EQ(CountPrefix(words, "erase:"), 64u);
    EXPECT_EQ(f.Count("out:64"), 128u);
    EXPECT_EQ(f.Count("in:64"), 128u);
    EXPECT_EQ(words.size(), 5 + 64 * 2 + 128 * 2 + 1 + 128 * 2 + 2);
    EXPECT_EQ(std::vector<std::string>(words.begin(), words.begin() + 5),
              (std::vector<std::string>{"begin", "open", "paccess", "pwrite", "status"}));
    EXPECT_EQ(f.Count("waddr:A0000"), 1u) << "unit 5 is sampled at its first byte";
    EXPECT_EQ(words[words.size() - 2], "close");
    EXPECT_EQ(words.back(), "end");
  }
  // The samples sit at each unit's start, pattern bytes 64 x unit onwards.
  const auto flash = f.cart->flashImage();
  EXPECT_TRUE(std::equal(pattern.begin() + 5 * 64, pattern.begin() + 6 * 64,
                         flash.begin() + 5 * 0x20000));
}

struct UnitCase {
  const char* name;
  int mode;
  std::uint32_t n;
  std::set<std::uint32_t> corrupt;
  std::optional<std::uint32_t> failedBlock;  // none: passes
};

void PrintTo(const UnitCase& c, std::ostream* os) { *os << c.name; }

class RomCheckUnits : public ::testing::TestWithParam<std::tuple<UnitCase, Backend>> {};

TEST_P(RomCheckUnits, NamesTheFirstUnitThatDoesNotHoldThePattern) {
  const auto& [c, backend] = GetParam();
  JobFixture f(backend);
  f.cart->SetCorruptUnits(c.corrupt);
  const std::vector<std::uint8_t> pattern = TestPattern(c.n, 3);

  EXPECT_EQ(RunRomCheck(f.job, pattern.data(), c.n, c.mode).failedBlock, c.failedBlock);

  if (f.traced()) {
    EXPECT_EQ(f.Words().back(), "end");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RomCheckUnits,
    ::testing::Combine(
        ::testing::Values(
            UnitCase{"QuickUnit5", kQuick, k1MB, {5}, 5},
            UnitCase{"CompleteUnit5", kRomCheckComplete, k1MB, {5}, 5},
            UnitCase{"QuickFirstOfTwo", kQuick, k1MB, {6, 3}, 3},
            UnitCase{"CompleteSound", kRomCheckComplete, k1MB, {}, std::nullopt},
            // Units past the whole erase blocks of the range are not compared.
            UnitCase{"QuickBeyondTheRange", kQuick, k1MB, {8}, std::nullopt},
            UnitCase{"CompletePartialBlockNotCompared", kRomCheckComplete, k1MB + 0x20000, {8}, std::nullopt}),
        kBothBackends),
    CaseAndBackendName<UnitCase>);

TEST(RomCheckSteps, EmptyRangeSendsOnlyTheFraming) {
  const std::pair<int, const char*> cases[] = {
      {kQuick, "begin open paccess pwrite status readmode close end"},
      {kRomCheckComplete, "begin open paccess pwrite status readmode paccess close end"},
  };
  for (const auto& [mode, trace] : cases) {
    JobFixture f;
    EXPECT_TRUE(RunRomCheck(f.job, nullptr, 0, mode).passed());
    EXPECT_EQ(f.Trace(), trace) << "mode " << mode;
    EXPECT_TRUE(f.host.Reports().empty());
  }
}

TEST_P(RomCheck, CompleteCheckLeavesNothingInTheWriteCache) {
  JobFixture f(GetParam());
  EXPECT_TRUE(CheckRom(f.job, 0x50000, kRomCheckComplete).passed());
  EXPECT_EQ(f.session.ProgrammedBelow(), DeviceSession::kAllProgrammed);
}

TEST_P(RomCheck, CheckRomNamesItselfInProgress) {
  JobFixture f(GetParam());

  EXPECT_TRUE(CheckRom(f.job, k1MB, kQuick).passed());

  EXPECT_FALSE(f.session.IsBusy());
  ASSERT_EQ(f.host.Reports().size(), 4u);
  EXPECT_EQ(f.host.Reports()[0].kind, ProgressErase);
  EXPECT_EQ(f.host.Reports()[0].text, resources::Text(resources::kStrRomChecker));
}

INSTANTIATE_TEST_SUITE_P(Backends, RomCheck, kBothBackends, BackendName);

class Format : public ::testing::TestWithParam<Backend> {};

TEST_P(Format, ErasesTheFirstBlockOnly) {
  JobFixture f(GetParam());
  const std::vector<std::uint8_t> content = TestPattern(0x80000, 4);
  f.session.BeginSession();
  f.session.OpenRomAccess();
  f.session.PrepareWrite();
  f.session.WriteRom(content.data(), 0x80000, 0, f.job);
  f.session.CloseRomAccess();
  f.session.EndSession();
  f.ClearTrace();

  FormatCart(f.job);

  if (f.traced()) {
    EXPECT_EQ(f.Trace(), "begin open pwrite paccess status status erase:0 status waddr:0 out:256 close end");
  }
  const auto flash = f.cart->flashImage();
  EXPECT_TRUE(std::all_of(flash.begin(), flash.begin() + 0x40000, [](std::uint8_t b) { return b == 0xFF; }));
  EXPECT_TRUE(std::equal(content.begin() + 0x40000, content.end(), flash.begin() + 0x40000));
  EXPECT_FALSE(f.session.IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Backends, Format, kBothBackends, BackendName);

class RomCommands : public ::testing::TestWithParam<Backend> {};

TEST_P(RomCommands, FormatWithNoKnownCartridgeDoesNothing) {
  JobFixture f(GetParam());
  f.cart->Remove();
  f.Detect();
  int resets = 0;

  EXPECT_EQ(FormatCommand(f.job, [&] { ++resets; }).outcome, JobOutcome::kNoCart);

  if (f.traced()) {
    EXPECT_EQ(f.Trace(), "");
  }
  EXPECT_TRUE(f.host.Boxes().empty());
  EXPECT_EQ(resets, 0);
}

TEST_P(RomCommands, FormatConfirmsThenResetsTheList) {
  JobFixture f(GetParam());
  int resets = 0;
  f.host.Script({Answer::kNo, Answer::kYes});

  EXPECT_EQ(FormatCommand(f.job, [&] { ++resets; }).outcome, JobOutcome::kDeclined);
  if (f.traced()) {
    EXPECT_EQ(f.Trace(), "");
  }
  EXPECT_EQ(resets, 0);

  EXPECT_EQ(FormatCommand(f.job, [&] { ++resets; }).outcome, JobOutcome::kDone);
  EXPECT_EQ(resets, 1);
  ASSERT_EQ(f.host.Boxes().size(), 2u);
  EXPECT_EQ(f.host.Boxes()[1].text, resources::Text(resources::kStrDestroyRoms));
  EXPECT_EQ(f.host.Boxes()[1].caption, "Warning");
  if (f.traced()) {
    EXPECT_EQ(f.Count("erase:0"), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, RomCommands, kBothBackends, BackendName);

// The writer's addresses reach 32 MB: on a 64 MB cartridge a pattern written past them would
// land on the first half and the check would fail a sound cartridge.
TEST(RomCheckCommand, SixtyFourMegabyteCartridgeIsCheckedAsFarAsTheWriterReaches) {
  JobFixture f(0x4000000);
  f.host.Script({Answer::kYes});

  EXPECT_EQ(RomCheckCommand(f.job, kQuick, {}).outcome, JobOutcome::kDone);

  ASSERT_EQ(f.host.Boxes().size(), 2u);
  EXPECT_EQ(f.host.Boxes()[1].caption, resources::Text(resources::kStrSuccessCaption));
  EXPECT_EQ(f.Count("out:64"), 256u) << "one sample per 128 KB unit of the first 32 MB";
}

struct RomCommandCase {
  const char* name;
  std::set<std::uint32_t> corrupt;
  JobOutcome outcome;
  const char* text;
  const char* caption;
};

void PrintTo(const RomCommandCase& c, std::ostream* os) { *os << c.name; }

class RomCheckCommands : public ::testing::TestWithParam<std::tuple<RomCommandCase, Backend>> {};

TEST_P(RomCheckCommands, ChecksTheWholeCartridgeShowsTheResultAndResetsTheList) {
  const auto& [c, backend] = GetParam();
  JobFixture f(backend);
  f.cart->SetCorruptUnits(c.corrupt);
  f.host.Script({Answer::kYes});
  int resets = 0;

  EXPECT_EQ(RomCheckCommand(f.job, kQuick, [&] { ++resets; }).outcome, c.outcome);

  ASSERT_EQ(f.host.Boxes().size(), 2u);
  EXPECT_EQ(f.host.Boxes()[0].text, resources::Text(resources::kStrDestroyRoms));
  EXPECT_EQ(f.host.Boxes()[1].text, c.text);
  EXPECT_EQ(f.host.Boxes()[1].caption, c.caption);
  if (f.traced()) {
    EXPECT_EQ(f.Count("out:64"), 128u) << "the whole 16 MB cartridge";
  }
  EXPECT_EQ(resets, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RomCheckCommands,
    ::testing::Combine(
        ::testing::Values(
            RomCommandCase{"Sound", {}, JobOutcome::kDone, "ROM verify successfully.", "Success"},
            RomCommandCase{"Unit5", {5}, JobOutcome::kCheckFailed, "ROM verify failed. Failed block is 5.",
                           "Failed"}),
        kBothBackends),
    CaseAndBackendName<RomCommandCase>);

}  // namespace
}  // namespace qz::test
