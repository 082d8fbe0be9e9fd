#include <gtest/gtest.h>

#include "qz/cheats/cheat_index.h"
#include "qz/cheats/gold_finger.h"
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
  std::filesystem::path folder_ = CheatFolder(dir_.path());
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

}  // namespace
}  // namespace qz
