// What qz prints of titles and file names that are not plain ASCII: one decoding of titles in
// every output, and JSON that stays valid whatever bytes a file name holds.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "output_texts.h"
#include "qz_runner.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz::cli {
namespace {

constexpr char kGbTitle[] = "\xC4\xE3\xBA\xC3";      // "ni hao" in GB18030
constexpr char kUtf8Title[] = "\xE4\xBD\xA0\xE5\xA5\xBD";  // the same in UTF-8
constexpr char kLatin1Name[] = "Caf\xE9";                  // not UTF-8
constexpr char kFffd[] = "\xEF\xBF\xBD";

TEST(ShownText, DecodesLikeTheManagerAndHidesControls) {
  const struct {
    const char* name;
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"Ascii", "POKEMON", "POKEMON"},
      {"Utf8Kept", kUtf8Title, kUtf8Title},
      {"Gb18030Decoded", kGbTitle, kUtf8Title},
      {"UndecodableByte", "A\xFF", std::string("A") + kFffd},
      {"LineBreaks", "A\nB\rC", std::string("A") + kFffd + "B" + kFffd + "C"},
      {"EscapeAndDelete", "\x1B[2J\x7F", std::string(kFffd) + "[2J" + kFffd},
      {"C1Control", "A\xC2\x9B" "B", std::string("A") + kFffd + "B"},
      {"NoBreakSpaceKept", "A\xC2\xA0" "B", "A\xC2\xA0" "B"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.bytes), c.shown) << c.name;
}

TEST(JsonText, NamesThatAreNotUtf8ShowAsReplacement) {
  nlohmann::ordered_json json;
  json["file"] = std::string(kLatin1Name) + ".gba";
  EXPECT_EQ(JsonText(json), std::string("{\"file\":\"Caf") + kFffd + ".gba\"}");
}

// qz run on files and a virtual writer, with the temporary folder inside the test's own.
class OutputCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(temp_);
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) oldTemp_ = old;
    setenv("TMPDIR", temp_.c_str(), 1);
  }
  void TearDown() override {
    if (oldTemp_.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", oldTemp_.c_str(), 1);
    }
  }

  QzRun Qz(const std::string& args) { return RunQz(dir_.path(), args); }
  std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }
  std::string Game(const std::string& name, const std::string& title) {
    qz_test::GbaImage image(0x10000, 0x5A);
    image.Title(title);
    image.Write(dir_ / name);
    return Quoted(dir_ / name);
  }

  qz_test::ScratchDir dir_;
  std::filesystem::path temp_ = dir_ / "tmp";
  std::string oldTemp_;
};

TEST_F(OutputCommands, InfoAndPatchJsonTakeAnyFileNameAndLeaveNoTemporaryFolder) {
  const std::string game = Game(std::string(kLatin1Name) + ".gba", kGbTitle);
  const std::string out = Quoted(dir_ / (std::string(kLatin1Name) + "-out.gba"));
  const std::string shownName = (dir_ / (std::string("Caf") + kFffd + ".gba")).string();
  const struct {
    std::string args;
    std::string field;  // holds the file's name
  } cases[] = {{"info --json " + game, "/0/file"}, {"patch --json " + game + " " + out, "/input"}};
  for (const auto& c : cases) {
    const QzRun run = Qz(c.args);
    EXPECT_EQ(run.code, 0) << c.args << ": " << run.err;
    EXPECT_TRUE(std::filesystem::is_empty(temp_)) << c.args;
    std::filesystem::remove_all(temp_);
    std::filesystem::create_directory(temp_);
    if (!nlohmann::json::accept(run.out)) {
      ADD_FAILURE() << c.args << ": " << run.out;
      continue;
    }
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json.at(nlohmann::json::json_pointer(c.field)), shownName) << c.args;
  }
  EXPECT_EQ(nlohmann::json::parse(Qz("info --json " + game).out)[0]["title"], kUtf8Title);
}

TEST_F(OutputCommands, WriteListAndInfoShowTitlesAlike) {
  const std::string writer = (dir_ / "writer").string();
  ASSERT_EQ(Qz("virtual create '" + writer + "'").code, 0);
  const std::string device = "--device virtual:'" + writer + "' ";
  const std::string gb = Game("gb.gba", kGbTitle);
  const std::string odd = Game("odd.gba", "A\x1B[2JB");
  const std::string oddShown = std::string("A") + kFffd + "[2JB";

  QzRun run = Qz(device + "write " + gb + " " + odd);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find(std::string("Wrote ") + kUtf8Title + " at "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Wrote " + oddShown + " at "), std::string::npos) << run.out;

  run = Qz(device + "list");
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find(std::string("  ") + kUtf8Title + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  " + oddShown + "\n"), std::string::npos) << run.out;

  run = Qz(device + "list --json");
  ASSERT_EQ(run.code, 0) << run.err;
  const auto list = nlohmann::json::parse(run.out);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["title"], kUtf8Title);
  EXPECT_EQ(list[1]["title"], oddShown);

  // The cheat file looked up for a game without an index record is named after its title.
  run = Qz("info " + odd);
  EXPECT_NE(run.out.find("  title:        " + oddShown + "\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("QZ_GH/" + oddShown + "~~.txt (0 codes)\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace qz::cli
