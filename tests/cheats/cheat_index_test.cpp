#include <gtest/gtest.h>

#include "qz/cheats/cheat_index.h"
#include "qz/cheats/cheat_edit.h"
#include "qz/cheats/gold_finger.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

using qz_test::GbaImage;
using namespace std::string_literals;

class LookUpGameTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directory(folder_); }

  void Index(std::string_view text) { qz_test::WriteText(folder_ / "Roms.Txt", text); }

  GoldFingerSet LookUp(const GbaImage& image) {
    GoldFingerSet set;
    set.LookUpGame(const_cast<GbaImage&>(image).bytes(), folder_);
    return set;
  }

  static GbaImage Game(std::string_view title = "MY GAME", std::string_view code = "AMGE",
                       std::string_view maker = "01") {
    GbaImage image(1024);
    image.Title(title).GameCode(code).MakerCode(maker);
    return image;
  }

  qz_test::ScratchDir dir_;
  std::filesystem::path folder_ = dir_ / "QZ_GH";
};

TEST_F(LookUpGameTest, FindsTheRecordAndLoadsItsFile) {
  Index("[7]\nGameTitle = 'OTHER'\nGameCode = 'AMGE'\nMakerCode = '01'\n"
        "[42]\r\nMakerCode = '01'\r\nGameCode = 'AMGE'\r\nGameTitle = 'MY GAME'\r\n"
        "[43]\nGameTitle = 'MY GAME'\nGameCode = 'AMGE'\nMakerCode = '01'\n");
  qz_test::WriteText(folder_ / "0042.txt", "[G]\nx=10,01\n");
  const GoldFingerSet set = LookUp(Game());
  ASSERT_NE(set.game, nullptr);
  EXPECT_EQ(set.game->number, 42);
  EXPECT_EQ(set.game->filePath, folder_ / "0042.txt");
  EXPECT_EQ(set.game->title, "MY GAME");
  EXPECT_EQ(set.game->gameCode, "AMGE");
  EXPECT_EQ(set.game->makerCode, "01");
  ASSERT_EQ(set.game->groups.size(), 1u);
  EXPECT_EQ(set.game->groups[0]->codes[0]->address, 0x10u);
}

TEST_F(LookUpGameTest, RecordNumbersAndMatchingRules) {
  struct Case {
    const char* name;
    std::string index;
    GbaImage image;
    std::int32_t number;
  };
  const std::string match = "GameTitle = 'MY GAME'\nGameCode = 'AMGE'\nMakerCode = '01'\n";
  const Case cases[] = {
      {"FiveDigits", "[12345]\n" + match, Game(), 12345},
      {"LeadingBlanks", "[  9x]\n" + match, Game(), 9},
      {"NoDigits", "[abc]\n" + match, Game(), 0},
      {"HugeNumberIsClamped", "[99999999999]\n" + match, Game(), 2147483647},
      {"BlankPaddedTitleNeedsBlanks", "[1]\n" + match, Game("MY GAME   "), -1},
      {"BlankPaddedTitleMatchesBlanks",
       "[1]\nGameTitle = 'MY GAME   '\nGameCode = 'AMGE'\nMakerCode = '01'\n", Game("MY GAME   "),
       1},
      {"CaseCounts", "[1]\n" + match, Game("My Game"), -1},
      {"EqualsRightBehindKeyDoesNotMatch",
       "[1]\nGameTitle='MY GAME'\nGameCode = 'AMGE'\nMakerCode = '01'\n", Game(), -1},
      {"FirstOfTwoWins", "[3]\n" + match + "[4]\n" + match, Game(), 3},
      {"ValuesCarryOver",
       "[3]\nGameTitle = 'MY GAME'\nGameCode = 'ZZZZ'\nMakerCode = '01'\n"
       "[6]\nGameCode = 'AMGE'\nX\nY\n",
       Game(), 6},
      {"LinesWithoutHeaderSkipped", "junk\n\n[8]\n" + match, Game(), 8},
      {"IndexCutShort", "[8]\nGameTitle = 'MY GAME'\nGameCode = 'AMGE'", Game("MY GAME", "AMGE", ""),
       8},
      {"LongIndexValueComparesPrefix",
       "[2]\nGameTitle = 'MY GAME\0\0\0\0\0EXTRA'\nGameCode = 'AMGEZ'\nMakerCode = '01X'\n"s,
       Game(), 2},
  };
  for (const auto& c : cases) {
    Index(c.index);
    EXPECT_EQ(LookUp(c.image).game->number, c.number) << c.name;
  }
}

TEST_F(LookUpGameTest, FallbackNamesAndShortImages) {
  const GoldFingerSet unknown = LookUp(Game("NEW", "ABCD", "99"));
  EXPECT_EQ(unknown.game->number, -1);
  EXPECT_EQ(unknown.game->filePath, folder_ / "NEW~ABCD~99.txt");

  // A "/" in the header would lead out of the cheat folder: no file at all.
  const GoldFingerSet slash = LookUp(Game("../../x", "ABCD", "99"));
  EXPECT_TRUE(slash.game->filePath.empty());

  GoldFingerSet set;
  set.NewCode();
  GbaImage small(191);
  set.LookUpGame(small.bytes(), folder_);
  EXPECT_EQ(set.game->number, -1);
  EXPECT_EQ(set.game->groups.size(), 1u);  // untouched
}

TEST_F(LookUpGameTest, JunkIndexFindsNothing) {
  std::string junk(1 << 20, '[');
  junk += "\n]]]\0\xFF\n";
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 131) % 256);
  Index(junk);
  EXPECT_EQ(LookUp(Game()).game->number, -1);
}

// The user's cheat folder and the shipped one: the user's file is read when there is one, the
// shipped one otherwise, and edits always go to the user's folder.
TEST(CheatFolders, TheUsersFileComesFirstAndEditsGoToTheUsersFolder) {
  qz_test::ScratchDir dir;
  const std::filesystem::path own = dir / "own";
  const std::filesystem::path shipped = dir / "shipped";
  const GbaImage game = GbaImage(1024).Title("MY GAME").GameCode("AMGE").MakerCode("01");
  const std::string record = "GameTitle = 'MY GAME'\nGameCode = 'AMGE'\nMakerCode = '01'\n";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> ownFiles, shippedFiles;
    std::int32_t number;
    std::filesystem::path filePath;  // read from (or looked for)
    std::filesystem::path saved;     // where an edit is written
    std::vector<std::uint32_t> addresses;
  };
  const Case cases[] = {
      {"shipped only", {}, {{"Roms.Txt", "[5]\n" + record}, {"0005.txt", "[G]\na=10,01\n"}}, 5,
       shipped / "0005.txt", own / "0005.txt", {0x10}},
      {"both: the user's wins", {{"0005.txt", "[G]\na=20,02\n"}},
       {{"Roms.Txt", "[5]\n" + record}, {"0005.txt", "[G]\na=10,01\n"}}, 5, own / "0005.txt",
       own / "0005.txt", {0x20}},
      {"no file yet", {}, {{"Roms.Txt", "[5]\n" + record}}, 5, own / "0005.txt", own / "0005.txt", {}},
      {"the user's index first", {{"Roms.Txt", "[9]\n" + record}, {"0009.txt", "[G]\na=30,03\n"}},
       {{"Roms.Txt", "[5]\n" + record}, {"0005.txt", "[G]\na=10,01\n"}}, 9, own / "0009.txt",
       own / "0009.txt", {0x30}},
      {"named by the header, shipped", {}, {{"MY GAME~AMGE~01.txt", "[G]\na=40,04\n"}}, -1,
       shipped / "MY GAME~AMGE~01.txt", own / "MY GAME~AMGE~01.txt", {0x40}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(own);
    std::filesystem::remove_all(shipped);
    std::filesystem::create_directories(shipped);
    for (const auto& [name, text] : c.shippedFiles) qz_test::WriteText(shipped / name, text);
    if (!c.ownFiles.empty()) std::filesystem::create_directories(own);
    for (const auto& [name, text] : c.ownFiles) qz_test::WriteText(own / name, text);

    GoldFingerSet set;
    set.LookUpGame(const_cast<GbaImage&>(game).bytes(), CheatFolders(own, shipped));
    ASSERT_NE(set.game, nullptr) << c.name;
    EXPECT_EQ(set.game->number, c.number) << c.name;
    EXPECT_EQ(set.game->filePath, c.filePath) << c.name;
    std::vector<std::uint32_t> addresses;
    for (const auto& group : set.game->groups) {
      for (const auto& code : group->codes) addresses.push_back(code->address);
    }
    EXPECT_EQ(addresses, c.addresses) << c.name;

    // An edit is saved at once into the user's folder (made when missing); the shipped files
    // keep their bytes.
    const std::string before = qz_test::ReadText(shipped / "0005.txt");
    set.NewCode();
    ApplyCodeEdit(set, ItemKey(set.game->groups.size() - 1, 0), {"New", "On", "50", "05", false}, true);
    ASSERT_TRUE(set.modified) << c.name;
    const Status saved = set.SaveChanges();
    ASSERT_TRUE(saved.ok()) << c.name << ": " << saved.message();
    EXPECT_FALSE(set.modified) << c.name;
    EXPECT_NE(qz_test::ReadText(c.saved).find("[New]\r\nOn=50,05\r\n"), std::string::npos) << c.name;
    EXPECT_EQ(qz_test::ReadText(shipped / "0005.txt"), before) << c.name;
  }
}

TEST(CheatFolders, AnEditThatCannotBeSavedSaysWhyAndStaysMarked) {
  qz_test::ScratchDir dir;
  qz_test::WriteText(dir / "data", "a file where the user's data folder should be");
  GoldFingerSet set;
  set.LookUpGame(GbaImage(1024).Title("MY GAME").bytes(),
                 CheatFolders(dir / "data" / "QZClient" / "QZ_GH", dir / "shipped"));
  set.NewCode();
  ApplyCodeEdit(set, ItemKey(0, 0), {"New", "On", "50", "05", false}, true);
  const Status saved = set.SaveChanges();
  EXPECT_FALSE(saved.ok());
  EXPECT_NE(saved.message().find((dir / "data" / "QZClient" / "QZ_GH").string()), std::string::npos)
      << saved.message();
  EXPECT_TRUE(set.modified);
  EXPECT_EQ(qz_test::ReadText(dir / "data"), "a file where the user's data folder should be");
}

TEST(CheatFolders, TheUsersFolderFollowsXdgDataHome) {
  testing::ScopedEnv home("HOME", "/home/someone");
  {
    testing::ScopedEnv data("XDG_DATA_HOME", "/somewhere/data");
    EXPECT_EQ(UserCheatFolder(), "/somewhere/data/QZClient/QZ_GH");
    const CheatFolders folders = CheatFolder("/usr/share/qzclient");
    EXPECT_EQ(folders.own, "/somewhere/data/QZClient/QZ_GH");
    EXPECT_EQ(folders.shipped, "/usr/share/qzclient/QZ_GH");
  }
  testing::ScopedEnv data("XDG_DATA_HOME", "relative");
  EXPECT_EQ(UserCheatFolder(), "/home/someone/.local/share/QZClient/QZ_GH");
}

}  // namespace
}  // namespace qz
