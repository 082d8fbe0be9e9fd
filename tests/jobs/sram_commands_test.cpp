/*
 * Tests the save RAM commands that sit above the jobs. Each command may first ask for confirmation
 * through the scripted host, then runs its job on the fixture's cartridge and returns a
 * CommandResult with an outcome, a message and a failed block. The tests compare that result, the
 * host's recorded boxes as text and caption pairs, the fixture's request trace, and the pattern
 * file. Answers must be scripted before each command that asks. SramPatternFile decides where the
 * pattern file lives, and every check command in these tests is given its path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "job_fixture.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/resources/strings.h"
#include "qz_test/scoped_texts.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// One save RAM bank: 0x4000 = 16384 bytes, the size seen as "in:16384" in the traces.
constexpr std::uint32_t kBank = 0x4000;
// The whole save RAM: 0x40000 = 262144 bytes, which is 16 banks of kBank.
constexpr std::uint32_t kWhole = 0x40000;

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector rather
// than an error.
std::vector<std::uint8_t> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Creates or truncates `path` and writes `bytes` unchanged; used to plant a pattern file before a
// command runs.
void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Text and caption of each box shown.
using Boxes = std::vector<std::pair<std::string, std::string>>;

// Keeps only text and caption, so comparisons ignore the buttons and the typed question of each
// box.
Boxes BoxesOf(const testing::ScriptedHost& host) {
  Boxes out;
  for (const testing::ShownBox& b : host.Boxes()) out.emplace_back(b.text, b.caption);
  return out;
}

// The destroy-saves warning that a confirming command shows before it touches the cartridge.
const std::pair<std::string, std::string> kConfirm{resources::Text(resources::kStrDestroySaves), "Warning"};

// The single scripted Yes is used by the confirmation. The check then writes a full kWhole-byte
// pattern file and leaves the status busy.
TEST(SramCommands, SramCheckConfirmsThenShowsTheResult) {
  JobFixture f;
  f.host.Script({Answer::kYes});
  const fs::path file = SramPatternFile(f.system);

  EXPECT_EQ(SramCheckCommand(f.job, file).outcome, JobOutcome::kDone);

  EXPECT_EQ(BoxesOf(f.host), (Boxes{kConfirm, {"Sram verify successfully.", "Success"}}));
  EXPECT_EQ(f.host.Boxes()[0].buttons, Buttons::kYesNo);
  EXPECT_EQ(ReadFile(file).size(), kWhole);
  EXPECT_EQ(f.status.CurrentState(), kStateBusy) << "the command marks the operation's start";
}

// An installed program's folder cannot be written by its users: the pattern a check makes goes
// to the user's state folder, and the next check reads it back from there. (Root may write
// anywhere, so the unwritable folder here is one that is not there.)
TEST(SramCommands, PatternFileMovesToTheStateFolderWhenTheProgramFolderIsNotWritable) {
  // The program folder is set to a path that is never created, so it counts as unwritable and
  // SramPatternFile must fall back to the state folder.
  JobFixture f;
  const fs::path installed = f.system.TempFolder() / "share" / "qzclient";
  f.system.SetProgramFolder(installed);
  const fs::path file = SramPatternFile(f.system);
  EXPECT_EQ(file, f.system.StateFolder() / kSramPatternFileName);
  f.host.Script({Answer::kYes});
  // With no file yet, the recheck confirms, makes the pattern, and stores it in the state folder.
  EXPECT_EQ(RecheckSramCommand(f.job, file).outcome, JobOutcome::kDone);
  EXPECT_EQ(ReadFile(file).size(), kWhole) << "the first check stores its pattern";
  // The next check finds the same pattern there and passes.
  EXPECT_EQ(RecheckSramCommand(f.job, SramPatternFile(f.system)).outcome, JobOutcome::kDone);
  EXPECT_EQ(f.host.Boxes().back().text, "Battery checked successful.");

  // A pattern shipped beside the program is used where it is.
  fs::create_directories(installed);
  // Once a kWhole-byte file exists beside the program, SramPatternFile returns that path instead
  // of the state folder.
  WriteFile(installed / kSramPatternFileName, std::vector<std::uint8_t>(kWhole, 0x5A));
  EXPECT_EQ(SramPatternFile(f.system), installed / kSramPatternFileName);
}

// Every command is answered No in turn. A declined command must send no request and make no
// pattern file, so its confirmation comes before both.
TEST(SramCommands, DeclinedCommandsSendNothing) {
  JobFixture f;
  const fs::path file = SramPatternFile(f.system);
  const std::vector<std::function<CommandResult()>> commands = {
      [&] { return SramCheckCommand(f.job, file); },
      [&] { return BatteryCheckCommand(f.job); },
      [&] { return RecheckSramCommand(f.job, file); },
      [&] { return WriteSramChkCommand(f.job, file); },
  };
  for (std::size_t i = 0; i < commands.size(); ++i) {
    f.host.Script({Answer::kNo});
    EXPECT_EQ(commands[i]().outcome, JobOutcome::kDeclined) << "command " << i;
    EXPECT_EQ(f.Trace(), "") << "command " << i;
    EXPECT_FALSE(fs::exists(file)) << "command " << i;
  }
  // Exactly one box per command shows that a No ends each command at its confirmation.
  EXPECT_EQ(f.host.Boxes().size(), commands.size());
}

// The dead battery makes the cartridge lose its pattern across the swap that onQuestion performs
// at the battery question. The check fails at block 0, the first bank of the run.
TEST(SramCommands, FailedChecksNameTheBank) {
  JobFixture f;
  const fs::path file = SramPatternFile(f.system);
  f.host.Script({Answer::kYes});
  f.cart->SetBatteryDead(true);
  f.host.onQuestion = [&](QuestionId id) {
    if (id == QuestionId::kBatterySwap) {
      f.cart->Remove();
      f.cart->Insert();
    }
  };
  EXPECT_EQ(BatteryCheckCommand(f.job).outcome, JobOutcome::kCheckFailed);
  EXPECT_EQ(BoxesOf(f.host), (Boxes{kConfirm, {resources::Text(resources::kStrBatteryPrompt), "Battery Check"}, {"Check battery failed, failed at block 0.", "Failed"}}));
}

// The job raises the battery prompt as its typed question: in a language where the prompt
// reads exactly like the confirmation before it, the confirmation swaps nothing and the
// prompt still has the cartridge swapped.
TEST(SramCommands, BatteryPromptIsTheQuestionWhateverItsTexts) {
  // For this test's scope only, the battery prompt and its caption are replaced with the warning
  // texts, so the first two boxes read the same.
  const qz_test::ScopedTexts language(
      {{resources::kStrBatteryPrompt, resources::Text(resources::kStrDestroySaves)},
       {resources::kStrBatteryCaption, resources::Text(resources::kStrWarningCaption)}});
  JobFixture f;
  f.Detect();
  f.host.Script({Answer::kYes});
  int swaps = 0;
  // Only the typed kBatterySwap question triggers a swap, so a box that merely shares its text
  // cannot cause one; swaps must end at 1.
  f.host.onQuestion = [&](QuestionId id) {
    if (id != QuestionId::kBatterySwap) return;
    ++swaps;
    f.cart->Remove();
    f.cart->Insert();
  };
  EXPECT_EQ(BatteryCheckCommand(f.job).outcome, JobOutcome::kDone);
  EXPECT_EQ(swaps, 1);
  const auto& boxes = f.host.Boxes();
  ASSERT_EQ(boxes.size(), 3u);
  // The boxes match as text, yet only the second carries the question id.
  EXPECT_EQ(BoxesOf(f.host)[0], BoxesOf(f.host)[1]) << "the two boxes read alike";
  EXPECT_FALSE(boxes[0].question.has_value());
  EXPECT_EQ(boxes[1].question, QuestionId::kBatterySwap);
}

// Yes confirms, then Cancel at the battery prompt declines the check. The result carries
// kBatteryNotCheckedText, and no result box follows.
TEST(SramCommands, BatteryPromptDeclinedShowsNoResult) {
  JobFixture f;
  f.host.Script({Answer::kYes, Answer::kCancel});
  const CommandResult result = BatteryCheckCommand(f.job);
  EXPECT_EQ(result.outcome, JobOutcome::kDeclined);
  EXPECT_EQ(result.message, kBatteryNotCheckedText);
  EXPECT_EQ(BoxesOf(f.host), (Boxes{kConfirm, {resources::Text(resources::kStrBatteryPrompt), "Battery Check"}}));
}

// The first recheck with no file confirms, writes TestPattern(kWhole, 1) to both the file and the
// save RAM, and reports success.
TEST(SramCommands, RecheckStoresThePatternOnceAndComparesLater) {
  JobFixture f;
  const fs::path file = SramPatternFile(f.system);

  f.host.Script({Answer::kYes});
  EXPECT_EQ(RecheckSramCommand(f.job, file).outcome, JobOutcome::kDone);
  EXPECT_EQ(ReadFile(file), TestPattern(kWhole, 1));
  EXPECT_EQ(f.Sram(0, kWhole), TestPattern(kWhole, 1));
  EXPECT_EQ(BoxesOf(f.host), (Boxes{kConfirm, {"Battery checked successful.", "Success"}}));

  // Later runs ask nothing; a changed bank is named.
  std::vector<std::uint8_t> other(kBank, 0x00);
  // Overwrites bank 7 with zeros, so the next comparison against the stored pattern first differs
  // there.
  WriteSram(f.job, other.data(), kBank, 7);
  // With the file present nothing is asked. The only new box is the failure, making 3 in all, and
  // it names block 7.
  const CommandResult failed = RecheckSramCommand(f.job, file);
  EXPECT_EQ(failed.outcome, JobOutcome::kCheckFailed);
  EXPECT_EQ(f.host.Boxes().size(), 3u);
  EXPECT_EQ(f.host.Boxes().back().text, "Check battery failed, failed at block 7.");
  EXPECT_EQ(failed.failedBlock, 7u);
  EXPECT_FALSE(f.session.IsBusy());
}

// An existing pattern file is copied to the save RAM without any box, and the status is not moved
// to busy.
TEST(SramCommands, WriteSramChkWithAnExistingFileAsksNothing) {
  JobFixture f;
  const fs::path file = SramPatternFile(f.system);
  const std::vector<std::uint8_t> pattern = TestPattern(kWhole, 77);
  WriteFile(file, pattern);

  EXPECT_EQ(WriteSramChkCommand(f.job, file).outcome, JobOutcome::kDone);

  EXPECT_TRUE(f.host.Boxes().empty());
  EXPECT_EQ(f.Sram(0, kWhole), pattern);
  EXPECT_EQ(f.status.CurrentState(), kStateCart) << "no operation start is marked";
}

// A missing file needs the one confirmation; afterwards file and save RAM both hold
// TestPattern(kWhole, 1).
TEST(SramCommands, WriteSramChkMakesAMissingFileAfterConfirming) {
  JobFixture f;
  const fs::path file = SramPatternFile(f.system);
  f.host.Script({Answer::kYes});

  EXPECT_EQ(WriteSramChkCommand(f.job, file).outcome, JobOutcome::kDone);

  EXPECT_EQ(f.host.Boxes().size(), 1u);
  EXPECT_EQ(ReadFile(file), TestPattern(kWhole, 1));
  EXPECT_EQ(f.Sram(0, kWhole), TestPattern(kWhole, 1));
}

// The parent folder does not exist, so the file cannot be made. Both commands in turn, write on i
// == 0 and recheck on i == 1, must return kFileError with the path in the message.
TEST(SramCommands, PatternFileThatCannotBeMadeIsAFileError) {
  JobFixture f;
  const fs::path file = f.system.TempFolder() / "missing folder" / "Sram.chk";
  for (int i = 0; i < 2; ++i) {
    f.host.Script({Answer::kYes});
    const CommandResult result =
        i == 0 ? WriteSramChkCommand(f.job, file) : RecheckSramCommand(f.job, file);
    EXPECT_EQ(result.outcome, JobOutcome::kFileError);
    EXPECT_NE(result.message.find(file.string()), std::string::npos) << result.message;
  }
  // Neither command reached the writer, so the file error is found before any request.
  EXPECT_EQ(f.Trace(), "");
}

}  // namespace
}  // namespace qz::test
