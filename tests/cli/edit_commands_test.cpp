// qz remove, move, replace and write --at, run as a program on a virtual writer: the plan
// printed before anything is written, --dry-run, --json, a declined question, and edits end to
// end.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"
#include "qz_runner.h"

namespace qz::cli {
namespace {

constexpr std::uint32_t kKB = 1024;

// Each test starts from a new 16M virtual writer in its own scratch folder, with three games
// written in a single run; the writer has to exist before OnCart can name it.
class EditCommands : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_EQ(Qz("virtual create '" + Writer() + "' --size 16M").code, 0);
    // The three games land where kWritten says: ALPHA is 96 KB (0x18000), so it ends at 0x20000,
    // where BRAVO starts; BRAVO's 300 KB (0x4B000) end at 0x6B000, and CHARLIE starts at 0x70000.
    const QzRun written = OnCart("write " + Game("a.gba", 96 * kKB, "ALPHA", "SRAM_V113") + " " +
                                 Game("b.gba", 300 * kKB, "BRAVO") + " " +
                                 Game("c.gba", 64 * kKB, "CHARLIE", "SRAM_V113"));
    ASSERT_EQ(written.code, 0) << written.err;
  }

  std::string Writer() { return (dir_ / "writer").string(); }
  // An empty input gives qz a standard input that ends at once, which the commands take as No to
  // their question.
  QzRun Qz(const std::string& args, const std::string& input = "") {
    return RunQz(dir_.path(), args, input);
  }
  // Puts the device option ahead of the command, so every edit acts on this test's writer.
  QzRun OnCart(const std::string& args, const std::string& input = "") {
    return Qz("--device virtual:'" + Writer() + "' " + args, input);
  }

  // Builds the titled image in the scratch folder and returns its path, ready to drop into a
  // command line; a marker is optional, and BRAVO has none.
  std::string Game(const std::string& name, std::uint32_t size, const std::string& title,
                   const std::string& marker = "") {
    qz_test::TitledGame(size, title, marker).Write(dir_ / name);
    return (dir_ / name).string();
  }

  // Reads the cartridge back through list --json as title and address pairs, in array order; it
  // uses EXPECT because a gtest ASSERT cannot sit in a function that returns a value.
  std::vector<std::tuple<std::string, unsigned>> Games() {
    const QzRun run = OnCart("list --json");
    EXPECT_EQ(run.code, 0) << run.err;
    std::vector<std::tuple<std::string, unsigned>> games;
    for (const auto& game : nlohmann::json::parse(run.out)) {
      games.emplace_back(game["title"].get<std::string>(), game["address"].get<unsigned>());
    }
    return games;
  }

  // The raw flash of the virtual writer, compared byte for byte to prove a plan-only run wrote
  // nothing.
  std::vector<std::uint8_t> Flash() { return qz_test::ReadBytes(dir_ / "writer" / "flash.bin"); }

  qz_test::ScratchDir dir_;
};

using Games = std::vector<std::tuple<std::string, unsigned>>;
// The layout SetUp leaves, used to check that a declined or failed command moved nothing.
const Games kWritten = {{"ALPHA", 0x8000}, {"BRAVO", 0x20000}, {"CHARLIE", 0x70000}};

// Each command prints its plan and writes nothing when asked for the plan only, or when the
// question is not answered Yes (the end of standard input is No).
struct PlanOnlyCase {
  const char* name;
  const char* args;
  const char* input;
  int code;
  const char* planLine;  // a line of the plan
};
// Makes gtest print the case name in failure messages instead of the struct's bytes.
void PrintTo(const PlanOnlyCase& c, std::ostream* os) { *os << c.name; }

class PlanOnly : public EditCommands, public ::testing::WithParamInterface<PlanOnlyCase> {};

TEST_P(PlanOnly, PrintsThePlanAndWritesNothing) {
  const PlanOnlyCase& c = GetParam();
  // Taken before the run; equal bytes and an equal listing afterwards show that neither the flash
  // nor the games changed.
  const std::vector<std::uint8_t> before = Flash();
  const QzRun run = OnCart(c.args, c.input);
  EXPECT_EQ(run.code, c.code) << run.err;
  EXPECT_NE(run.out.find("Plan:\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(c.planLine), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Time on a real writer (modelled): "), std::string::npos);
  EXPECT_EQ(Flash(), before);
  EXPECT_EQ(Games(), kWritten);
}

// Dry runs exit 0, while a declined question exits 2, whether it is answered n or input simply
// ends.
INSTANTIATE_TEST_SUITE_P(
    EditCommands, PlanOnly,
    ::testing::Values(
        PlanOnlyCase{"RemoveDryRun", "remove 2 --dry-run", "", 0, "removed  BRAVO          0x020000 (slot 2)"},
        PlanOnlyCase{"MoveDryRun", "move 3 --to 1 --dry-run", "", 0,
                     "moves    CHARLIE        0x070000 -> 0x008000 (slot 3 -> 1)"},
        PlanOnlyCase{"RemoveEndOfInput", "remove 3", "", 2, "Blocks: 0 erased and programmed, 1 programmed only"},
        PlanOnlyCase{"MoveAnsweredNo", "move 1 --to 3", "n\n", 2, "Note: "}),
    [](const auto& info) { return std::string(info.param.name); });

// A dry run gives the plan with no result; the same command with --yes adds the result. Removing
// the last game erases no block.
TEST_F(EditCommands, JsonGivesThePlanAndTheResult) {
  const QzRun dry = OnCart("remove 3 --dry-run --json");
  ASSERT_EQ(dry.code, 0) << dry.err;
  const nlohmann::json plan = nlohmann::json::parse(dry.out);
  EXPECT_EQ(plan["command"], "remove");
  EXPECT_FALSE(plan.contains("result"));
  ASSERT_EQ(plan["plan"]["games"].size(), 3u);
  EXPECT_EQ(plan["plan"]["games"][2]["change"], "removed");
  EXPECT_EQ(plan["plan"]["games"][2]["old_address"], 0x70000);
  EXPECT_EQ(plan["plan"]["blocks"][0]["action"], "program");

  const QzRun run = OnCart("--yes remove 3 --json");
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json done = nlohmann::json::parse(run.out);
  EXPECT_EQ(done["result"]["done"], true);
  EXPECT_EQ(done["result"]["blocks_erased"], 0);
  EXPECT_EQ(done["result"]["retries"], 0);
  EXPECT_TRUE(done["result"]["snapshot"].is_string());
  EXPECT_TRUE(done["hardware_seconds"].is_number());
}

// Edits end to end: the games afterwards, and the snapshot sentence the destructive commands say.
struct EndToEndCase {
  const char* name;
  // A function rather than a string, so a case can make its game file in the fixture's scratch
  // folder at run time.
  std::function<std::string(EditCommands&)> args;
  Games after;
};
void PrintTo(const EndToEndCase& c, std::ostream* os) { *os << c.name; }

class Edits : public EditCommands, public ::testing::WithParamInterface<EndToEndCase> {};

TEST_P(Edits, ChangeTheCartridgeInPlace) {
  const EndToEndCase& c = GetParam();
  const QzRun run = OnCart("--yes " + c.args(*this));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("Done: "), std::string::npos) << run.out;
  // The snapshot sentence goes to standard error, while Done goes to standard output.
  EXPECT_NE(run.err.find("snapshots restore"), std::string::npos) << run.err;
  EXPECT_EQ(Games(), c.after);
}

// Move: CHARLIE (64 KB) at 0x8000 ends at 0x18000, where ALPHA now starts, and BRAVO follows at
// 0x30000. WriteAt: the 32 KB DELTA shifts each game by 0x8000, e.g. BRAVO from 0x20000 to
// 0x28000. Replace keeps BRAVO's address for DELTA.
INSTANTIATE_TEST_SUITE_P(
    EditCommands, Edits,
    ::testing::Values(
        EndToEndCase{"RemoveMiddle", [](EditCommands&) { return std::string("remove 2"); },
                     {{"ALPHA", 0x8000}, {"CHARLIE", 0x70000}}},
        EndToEndCase{"Move", [](EditCommands&) { return std::string("move 3 --to 1"); },
                     {{"CHARLIE", 0x8000}, {"ALPHA", 0x18000}, {"BRAVO", 0x30000}}},
        EndToEndCase{"Replace",
                     [](EditCommands& t) { return "replace 2 " + t.Game("d.gba", 100 * kKB, "DELTA"); },
                     {{"ALPHA", 0x8000}, {"DELTA", 0x20000}, {"CHARLIE", 0x70000}}},
        EndToEndCase{"WriteAt",
                     [](EditCommands& t) { return "write --at 1 " + t.Game("d.gba", 32 * kKB, "DELTA"); },
                     {{"DELTA", 0x8000}, {"ALPHA", 0x10000}, {"BRAVO", 0x28000}, {"CHARLIE", 0x78000}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The replaced game's room counts for the file that replaces it: here its save units, which the
// save RAM could not give twice.
TEST_F(EditCommands, AReplacingFileMayTakeTheRoomOfTheGameItReplaces) {
  // CHARLIE ends at 0x80000, so FOXTROT becomes slot 4 there, and GOLF takes the same address.
  ASSERT_EQ(OnCart("write " + Game("f.gba", 64 * kKB, "FOXTROT", "FLASH1M_V103")).code, 0);
  const QzRun run = OnCart("--yes replace 4 " + Game("g.gba", 64 * kKB, "GOLF", "FLASH1M_V103"));
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Games(), (qz::cli::Games{{"ALPHA", 0x8000}, {"BRAVO", 0x20000}, {"CHARLIE", 0x70000}, {"GOLF", 0x80000}}));
}

TEST_F(EditCommands, ASlotNotOnTheCartridgeIsABadCommandLine) {
  // Three games means slot 4 does not exist; even with --yes the command fails as a usage error
  // and changes nothing.
  const QzRun run = OnCart("--yes remove 4");
  EXPECT_EQ(run.code, 2);
  EXPECT_NE(run.err.find("Slot 4 is not on the cartridge"), std::string::npos) << run.err;
  EXPECT_EQ(Games(), kWritten);
}

}  // namespace
}  // namespace qz::cli
