/*
 * Tests the save RAM jobs below the command layer: bank-wise reads and writes, file backup and
 * restore, the two-stage verify, the pattern file, and the battery check. Most suites run over
 * both backends through kBothBackends, and request-step traces are compared only when f.traced()
 * holds. BadSramByte wraps the device handle to corrupt one byte of the save RAM reads from one
 * bank, so verify tests can see which block a failure names. Progress reports recorded by the host
 * are checked for kind, total and fraction.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

#include "job_fixture.h"
#include "qz/link/progress.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/resources/strings.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// One bank, 16384 bytes; kWhole below is 16 banks.
constexpr std::uint32_t kBank = 0x4000;
constexpr std::uint32_t kWhole = 0x40000;

// A save RAM with one bad byte: reads of bank `bank` (as last selected) come back with the
// byte at `offset` inverted.
class BadSramByte : public DeviceHandle {
 public:
  // Wraps another handle and takes ownership of it; `bank` and `offset` pick the byte to corrupt.
  BadSramByte(std::unique_ptr<DeviceHandle> inner, std::uint8_t bank, std::uint32_t offset)
      : inner_(std::move(inner)), bank_(bank), offset_(offset) {}

  // Watches outgoing commands to track the selected bank and whether the next data read comes from
  // save RAM. It forwards the call unchanged, then corrupts the received copy only, so the stored
  // save RAM stays intact and only reads show the fault.
  std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                        CommandPacket& packet) override {
    if (code == QZ_IOCTL_SEND && packet.pipe == QZ_EP_COMMAND_OUT) {
      // The bank number is the byte after the command code.
      if (packet.payload[0] == QZ_CMD_SELECT_SRAM_BANK) selected_ = packet.payload[1];
      if (packet.payload[0] == QZ_CMD_SET_SRAM_READ_OFFSET) sram_ = true;
      // Setting a plain read address ends save RAM mode, so reads of other memory are never
      // corrupted.
      if (packet.payload[0] == QZ_CMD_SET_READ_ADDRESS) sram_ = false;
    }
    const std::uint32_t result = inner_->Control(code, input, packet);
    // The `offset_ < packet.length` test means a short read only sees the bad byte when it lies
    // inside it. Offset 63 is inside a 64-byte quick-stage read; offset 100 is reached only by a
    // 16384-byte read.
    if (code == QZ_IOCTL_RECEIVE && packet.pipe == QZ_EP_DATA_IN && sram_ &&
        selected_ == bank_ && offset_ < packet.length) {
      packet.payload[offset_] ^= 0xFF;
    }
    return result;
  }

 private:
  std::unique_ptr<DeviceHandle> inner_;
  std::uint8_t bank_;
  std::uint32_t offset_;
  // Bank 0 is assumed until a select command is seen.
  std::uint8_t selected_ = 0;
  // False until a save RAM read offset is set, so reads before that pass untouched.
  bool sram_ = false;
};

// The wrapper must be installed before Reconnect, which builds the new handle through it. Detect
// then finds the cartridge again over that handle.
void UseBadByte(JobFixture& f, std::uint8_t bank, std::uint32_t offset) {
  f.io.wrap = [bank, offset](std::unique_ptr<DeviceHandle> inner) -> std::unique_ptr<DeviceHandle> {
    return std::make_unique<BadSramByte>(std::move(inner), bank, offset);
  };
  f.session.Reconnect();
  f.Detect();
}

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects the fraction of each report in order, for checking stage boundaries.
std::vector<double> Fractions(const std::vector<ProgressReport>& reports) {
  std::vector<double> out;
  for (const ProgressReport& r : reports) out.push_back(r.fraction);
  return out;
}

// Tests over both writers check what reaches the save RAM; the request steps, from the
// virtual writer's trace, are checked there only.

class SramTransfer : public ::testing::TestWithParam<Backend> {};

// Three banks starting at bank 3 are filled first. Reading 36864 bytes is 2 × 16384 + 4096: two
// whole banks, then 4096 bytes of bank 5.
TEST_P(SramTransfer, ReadOfAPartialRunReadsWholeBanksThenTheRest) {
  JobFixture f(GetParam());
  const std::vector<std::uint8_t> content = TestPattern(3 * kBank, 7);
  std::vector<std::uint8_t> copy = content;
  WriteSram(f.job, copy.data(), 3 * kBank, 3);
  f.ClearTrace();
  // Reports made by the preceding write are skipped by starting at `before`.
  const std::size_t before = f.host.Reports().size();

  std::vector<std::uint8_t> buffer(36864);
  ReadSram(f.job, buffer.data(), 36864, 3);

  if (f.traced()) {
    EXPECT_EQ(f.Trace(), "begin bank:3 rofs in:16384 bank:4 rofs in:16384 bank:5 rofs in:4096 end");
  }
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(content.begin(), content.begin() + 36864));
  const std::vector<ProgressReport> reports(f.host.Reports().begin() + before, f.host.Reports().end());
  ASSERT_EQ(reports.size(), 3u);
  // One report per bank request, so the fractions are 1/3, 2/3 and 1 even though the last chunk
  // holds only 4096 bytes.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reports[i].kind, ProgressSramBackup);
    EXPECT_EQ(reports[i].totalBytes, 36864u);
    EXPECT_DOUBLE_EQ(reports[i].fraction, (i + 1) / 3.0);
  }
}

// Banks 5 and 6 of the save RAM are written and read back bank by bank; bank 0, which holds
// the cartridge's signature, is left alone.
TEST_P(SramTransfer, BanksRoundTripThroughTheBankCommands) {
  // Drives the session's bank commands directly, each bank selected and its offset set to 0 before
  // data moves. Banks 5 and 6 are used so bank 0 stays erased.
  JobFixture f(GetParam());
  const auto data = TestPattern(2 * kBank, 7);
  f.session.BeginSession();
  for (std::uint8_t i = 0; i < 2; ++i) {
    std::vector<std::uint8_t> bank(data.begin() + i * kBank, data.begin() + (i + 1) * kBank);
    f.session.SelectSramBank(static_cast<std::uint8_t>(5 + i));
    f.session.SetSramWriteOffset(0);
    f.session.WriteSramData(bank.data(), kBank);
  }
  std::vector<std::uint8_t> back(data.size());
  for (std::uint8_t i = 0; i < 2; ++i) {
    f.session.SelectSramBank(static_cast<std::uint8_t>(5 + i));
    f.session.SetSramReadOffset(0);
    f.session.ReadData(back.data() + i * kBank, kBank);
  }
  f.session.EndSession();
  EXPECT_EQ(back, data);
  EXPECT_EQ(f.Sram(5 * kBank, 2 * kBank), data);
  f.status.Refresh();
  // After Refresh the signature read from untouched bank 0 is expected to be 0x0000FFFF.
  EXPECT_EQ(f.session.cartSignature(), 0x0000FFFFu) << "bank 0 still unwritten";
}

INSTANTIATE_TEST_SUITE_P(Backends, SramTransfer, kBothBackends, BackendName);

// Starting at bank 255, the next bank is sent as 0, so bank numbers wrap within 8 bits.
TEST(SramTransferSteps, BankNumbersWrapAfter255) {
  JobFixture f;
  std::vector<std::uint8_t> data(2 * kBank, 0x5A);
  WriteSram(f.job, data.data(), 2 * kBank, 255);
  EXPECT_EQ(f.Trace(), "begin bank:255 wofs out:16384 bank:0 wofs out:16384 end");
}

class SramFiles : public ::testing::TestWithParam<Backend> {};

// Restores three banks at bank 2, then backs up the same range; the backup file must equal the
// restored file. Each job's last report names the file it used.
TEST_P(SramFiles, BackupOfARestoredRunGivesTheFileBack) {
  JobFixture f(GetParam());
  const fs::path in = f.system.TempFolder() / "in.sav";
  const fs::path out = f.system.TempFolder() / "out.sav";
  const std::vector<std::uint8_t> content = TestPattern(3 * kBank, 3);
  WriteFile(in, content);

  ASSERT_TRUE(RestoreSramFromFile(f.job, in, 2, 3).ok());
  EXPECT_EQ(f.Sram(2 * kBank, 3 * kBank), content);
  EXPECT_EQ(f.host.Reports().back().kind, ProgressSramRestore);
  EXPECT_EQ(f.host.Reports().back().text, in.string());
  ASSERT_TRUE(BackupSramToFile(f.job, out, 2, 3).ok());
  EXPECT_EQ(ReadFile(out), content);
  EXPECT_EQ(f.host.Reports().back().kind, ProgressSramBackup);
  EXPECT_EQ(f.host.Reports().back().text, out.string());
  EXPECT_FALSE(f.session.IsBusy());
}

// A 20000-byte file restored over two banks (32768 bytes) fills the remaining 12768 bytes with
// 0xFF rather than keeping the old contents.
TEST_P(SramFiles, ShortRestoreFileIsPaddedWithErasedBytes) {
  JobFixture f(GetParam());
  std::vector<std::uint8_t> old = TestPattern(2 * kBank, 9);
  WriteSram(f.job, old.data(), 2 * kBank, 0);
  const fs::path in = f.system.TempFolder() / "short.sav";
  const std::vector<std::uint8_t> content = TestPattern(20000, 4);
  WriteFile(in, content);

  ASSERT_TRUE(RestoreSramFromFile(f.job, in, 0, 2).ok());

  std::vector<std::uint8_t> expected = content;
  expected.resize(2 * kBank, 0xFF);
  EXPECT_EQ(f.Sram(0, 2 * kBank), expected);
}

// A file inside a folder that does not exist fails both jobs. Each error message must contain the
// path, and the session must end idle.
TEST_P(SramFiles, FileThatCannotBeUsedIsReportedNamingIt) {
  JobFixture f(GetParam());
  const std::vector<std::uint8_t> before = f.Sram(0, kBank);
  const fs::path missing = f.system.TempFolder() / "no such folder" / "game.sav";

  const Status backup = BackupSramToFile(f.job, missing, 0, 1);
  ASSERT_FALSE(backup.ok());
  EXPECT_NE(backup.message().find(missing.string()), std::string::npos) << backup.message();
  EXPECT_FALSE(f.session.IsBusy());

  f.ClearTrace();
  const Status restore = RestoreSramFromFile(f.job, missing, 0, 1);
  ASSERT_FALSE(restore.ok());
  EXPECT_NE(restore.message().find(missing.string()), std::string::npos) << restore.message();
  if (f.traced()) {
    // The restore fails before any request, so the save RAM keeps its earlier bank 0.
    EXPECT_EQ(f.Trace(), "") << "nothing may be written from a file that was not read";
  }
  EXPECT_EQ(f.Sram(0, kBank), before);
  EXPECT_FALSE(f.session.IsBusy());
}

INSTANTIATE_TEST_SUITE_P(Backends, SramFiles, kBothBackends, BackendName);

class SramVerify : public ::testing::TestWithParam<Backend> {};

// Over 16 banks the quick stage moves 64 bytes per bank each way and the full stage moves 16384
// bytes per bank each way. Each stage gives 16 reports: the first reaches 0.5 at index 15 and the
// second reaches 1.0 at index 31.
TEST_P(SramVerify, WholeSaveRamRunsBothStagesOverEveryBank) {
  JobFixture f(GetParam());
  const std::vector<std::uint8_t> pattern = TestPattern(kWhole, 5);

  EXPECT_TRUE(VerifySram(f.job, pattern.data(), kWhole, 0).passed());

  if (f.traced()) {
    EXPECT_EQ(f.Count("out:64"), 16u);
    EXPECT_EQ(f.Count("in:64"), 16u);
    EXPECT_EQ(f.Count("out:16384"), 16u);
    EXPECT_EQ(f.Count("in:16384"), 16u);
  }
  EXPECT_EQ(f.Sram(0, kWhole), pattern);
  const std::vector<double> fractions = Fractions(f.host.Reports());
  ASSERT_EQ(fractions.size(), 32u);
  EXPECT_DOUBLE_EQ(fractions[0], 0.5 / 16);
  EXPECT_DOUBLE_EQ(fractions[15], 0.5);
  EXPECT_DOUBLE_EQ(fractions[16], 0.5 + 0.5 / 16);
  EXPECT_DOUBLE_EQ(fractions[31], 1.0);
  EXPECT_EQ(f.host.Reports()[0].kind, ProgressSramVerify);
}

// n = 16384 + 40: bank 4 is whole and bank 5 holds 40 bytes. The quick stage sends min(64, 40) =
// 40 bytes for bank 5. Each stage writes all its banks before reading any back.
TEST(SramVerifySteps, QuickStageOfAShortLastBankTestsOnlyItsBytes) {
  JobFixture f;
  const std::uint32_t n = kBank + 40;
  const std::vector<std::uint8_t> pattern = TestPattern(n, 6);

  EXPECT_TRUE(VerifySram(f.job, pattern.data(), n, 4).passed());

  EXPECT_EQ(f.Trace(),
            "begin bank:4 wofs out:64 bank:5 wofs out:40 bank:4 rofs in:64 bank:5 rofs in:40 "
            "bank:4 wofs out:16384 bank:5 wofs out:40 bank:4 rofs in:16384 bank:5 rofs in:40 end");
}

// One bad-byte scenario. failedBlock is counted from firstBank, and reports is the count expected
// when the failure is returned.
struct BadByteCase {
  const char* name;
  std::uint8_t firstBank;
  std::uint8_t badBank;
  std::uint32_t offset;
  std::uint32_t failedBlock;
  std::size_t reports;  // progress reports before the failure
};

void PrintTo(const BadByteCase& c, std::ostream* os) { *os << c.name; }

class SramVerifyBadByte : public ::testing::TestWithParam<std::tuple<BadByteCase, Backend>> {};

TEST_P(SramVerifyBadByte, NamesTheBankCountedFromTheRun) {
  const auto& [c, backend] = GetParam();
  JobFixture f(backend);
  UseBadByte(f, c.badBank, c.offset);
  // Runs from firstBank to the end of the 16 banks; for firstBank 2 that is 14 banks.
  const std::uint32_t n = (16 - c.firstBank) * kBank;
  const std::vector<std::uint8_t> pattern = TestPattern(n, 8);

  // The reported block is relative to the run: bad bank 5 with firstBank 2 gives block 3.
  EXPECT_EQ(VerifySram(f.job, pattern.data(), n, c.firstBank).failedBlock, c.failedBlock);

  EXPECT_EQ(f.host.Reports().size(), c.reports);
  if (f.traced()) {
    // Even on failure the job closes the session, so the trace ends with "end".
    EXPECT_EQ(f.Words().back(), "end");
  }
}

// Offsets 10 and 63 lie inside the 64-byte quick-stage read and fail there with no reports.
// Offsets 100 and kBank − 1 are read only in the full stage, after the quick stage's 16 reports
// plus one per bank before the bad one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SramVerifyBadByte,
    ::testing::Combine(
        ::testing::Values(
            BadByteCase{"QuickStageFailsWithoutProgress", 0, 5, 10, 5, 0},
            BadByteCase{"QuickStageCountsFromTheFirstBank", 2, 5, 63, 3, 0},
            BadByteCase{"FullStageFailsAfterTheWriteHalf", 0, 5, 100, 5, 16 + 5},
            BadByteCase{"LastByteOfTheLastBank", 0, 15, kBank - 1, 15, 16 + 15}),
        kBothBackends),
    CaseAndBackendName<BadByteCase>);

// With no file, a kWhole-byte TestPattern(kWhole, 1) is made and written. A later 1000-byte file
// is used as found, padded with 0xFF up to kWhole in the save RAM, and the file itself is left
// unchanged.
TEST_P(SramVerify, PatternFileIsMadeOnceAndCompletedWhenShort) {
  JobFixture f(GetParam());
  const fs::path file = SramPatternFile(f.system);
  ASSERT_FALSE(fs::exists(file));

  EXPECT_TRUE(CheckSramWithFile(f.job, 0, kWhole, file).passed());
  EXPECT_EQ(ReadFile(file), TestPattern(kWhole, 1));
  EXPECT_EQ(f.Sram(0, kWhole), TestPattern(kWhole, 1));
  EXPECT_FALSE(f.session.IsBusy());

  const std::vector<std::uint8_t> start = TestPattern(1000, 42);
  WriteFile(file, start);
  EXPECT_TRUE(CheckSramWithFile(f.job, 0, kWhole, file).passed());
  std::vector<std::uint8_t> expected = start;
  expected.resize(kWhole, 0xFF);
  EXPECT_EQ(f.Sram(0, kWhole), expected);
  EXPECT_EQ(ReadFile(file), start) << "an existing pattern file is never rewritten";
}

INSTANTIATE_TEST_SUITE_P(Backends, SramVerify, kBothBackends, BackendName);

// One battery-check scenario run on both backends.
struct BatteryCase {
  const char* name;
  bool deadBattery;
  bool putBack;          // the cartridge goes back in at the prompt
  std::size_t prompts;   // boxes shown
  bool passed;
};

void PrintTo(const BatteryCase& c, std::ostream* os) { *os << c.name; }

class BatteryCheck : public ::testing::TestWithParam<std::tuple<BatteryCase, Backend>> {};

// Every box removes the cartridge, and putBack decides whether it returns. The check keeps
// prompting while no cartridge answers, with one id request per prompt.
TEST_P(BatteryCheck, PromptsUntilTheCartridgeAnswers) {
  const auto& [c, backend] = GetParam();
  JobFixture f(backend);
  f.cart->SetBatteryDead(c.deadBattery);
  f.host.onBox = [&](const std::string&) {
    f.cart->Remove();
    if (c.putBack) f.cart->Insert();
  };

  const CommandResult result = CheckBattery(f.job, 0, kWhole);
  EXPECT_EQ(result.outcome, c.passed ? JobOutcome::kDone : JobOutcome::kCheckFailed);

  ASSERT_EQ(f.host.Boxes().size(), c.prompts);
  EXPECT_EQ(f.host.Boxes()[0].text, resources::Text(resources::kStrBatteryPrompt));
  EXPECT_EQ(f.host.Boxes()[0].caption, resources::Text(resources::kStrBatteryCaption));
  EXPECT_EQ(f.host.Boxes()[0].buttons, Buttons::kOk);
  EXPECT_EQ(f.host.Boxes()[0].question, QuestionId::kBatterySwap);
  if (f.traced()) {
    EXPECT_EQ(f.Count("id"), c.prompts);
  }
  // A failure names block 0; a pass leaves failedBlock empty.
  EXPECT_EQ(result.failedBlock, c.passed ? std::nullopt : std::optional<std::uint32_t>(0));
  EXPECT_FALSE(f.session.IsBusy());
  EXPECT_EQ(f.host.Reports().front().kind, ProgressBattery);
  // Report 15 is the last of the first 16 and ends the first half at 0.5.
  EXPECT_DOUBLE_EQ(f.host.Reports()[15].fraction, 0.5);
}

// A prompt nobody could answer (a terminal at the end of its input) must not let the check
// pass on a cartridge that never left the slot: nothing is read back.
TEST(BatteryPrompt, NotAnsweredWithOkDeclines) {
  // Cancel instead of OK declines the check. No id is asked, no bank is read back, and the session
  // still ends.
  JobFixture f;
  f.Detect();
  f.host.Script({Answer::kCancel});
  const CommandResult result = CheckBattery(f.job, 0, kWhole);
  EXPECT_EQ(result.outcome, JobOutcome::kDeclined);
  EXPECT_EQ(f.host.Boxes().size(), 1u);
  EXPECT_EQ(f.Count("id"), 0u) << "the cartridge is not asked for";
  EXPECT_EQ(f.Count("in:16384"), 0u) << f.Trace();
  EXPECT_EQ(f.Words().back(), "end");
  EXPECT_FALSE(f.session.IsBusy());
  EXPECT_FALSE(result.failedBlock);
}

// A dead battery returns after one prompt but has lost the pattern, so the check fails. A
// cartridge never put back fails after ten prompts.
INSTANTIATE_TEST_SUITE_P(
    Cases, BatteryCheck,
    ::testing::Combine(
        ::testing::Values(BatteryCase{"PutBackAtTheFirstPrompt", false, true, 1, true},
                          BatteryCase{"DeadBatteryLosesThePattern", true, true, 1, false},
                          BatteryCase{"NeverPutBackGoesOnAfterTenPrompts", false, false, 10, false}),
        kBothBackends),
    CaseAndBackendName<BatteryCase>);

}  // namespace
}  // namespace qz::test
