#include <gtest/gtest.h>

#include "qz/rom/list_row.h"
#include "qz/rom/rom_entry.h"
#include "qz/rom/rom_image.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

using qz_test::GbaImage;

constexpr std::size_t kMB = 1024 * 1024;

struct LoadCase {
  friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  GbaImage image;
  std::uint32_t size;
  std::string title;
};

class LoadRomEntryTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadRomEntryTest, SizesAndTitles) {
  qz_test::ScratchDir dir;
  const auto file = dir / "Game.eu.gba";
  GetParam().image.Write(file);
  RomEntry entry;
  ASSERT_TRUE(LoadRomEntry(entry, file, dir / "QZ_GH").ok());
  EXPECT_EQ(entry.size, GetParam().size);
  EXPECT_EQ(entry.title, GetParam().title);
  EXPECT_EQ(entry.fileName, "Game");
  EXPECT_EQ(entry.path, file);
  EXPECT_EQ(entry.size % kBlockSize, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Images, LoadRomEntryTest,
    ::testing::Values(
        // Padded with 0xFF to one block: the title is the padding, not the file name.
        LoadCase{"OneByte", GbaImage::Raw(1, 0x41), 32768, std::string(12, '\xFF')},
        LoadCase{"LastMegabyteBlank", GbaImage(4 * kMB, 0x11).Title("ABC").Fill(3 * kMB, kMB, 0xFF),
                 3 * kMB, "ABC"},
        LoadCase{"ZerosBeforeBlank",
                 GbaImage(4 * kMB, 0x11).Title("ABC").Fill(2 * kMB, kMB, 0).Fill(3 * kMB, kMB, 0xFF),
                 2 * kMB, "ABC"},
        // A 0xFF block uncovered by the zero pass stays: the passes do not alternate.
        LoadCase{"BlankBeforeZeros",
                 GbaImage(4 * kMB, 0x11).Title("ABC").Fill(2 * kMB, kMB, 0xFF).Fill(3 * kMB, kMB, 0),
                 3 * kMB, "ABC"},
        LoadCase{"AllBlank", GbaImage::Raw(256 * 1024, 0xFF), 32768, std::string(12, '\xFF')},
        LoadCase{"AllZeroKeepsOneBlock", GbaImage(256 * 1024, 0x00), 32768, "Game"},
        LoadCase{"PartialBlockPadded", GbaImage(40000, 0x22).Title("XY"), 65536, "XY"},
        LoadCase{"TwelveCharacterTitle", GbaImage(65536, 0x22).Title("ABCDEFGHIJKL"), 65536,
                 "ABCDEFGHIJKL"},
        LoadCase{"EmptyTitleTakesFileName", GbaImage(65536, 0x22), 65536, "Game"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadRomEntry, DerivesSaveUnitsAndKeepsOnCard) {
  qz_test::ScratchDir dir;
  const auto file = dir / "save.gba";
  GbaImage(65536).Title("SAVER").Put(0x1000, "SRAM_V113").Write(file);
  RomEntry entry;
  entry.onCard = true;
  entry.flashOffset = 99;
  ASSERT_TRUE(LoadRomEntry(entry, file, dir / "QZ_GH").ok());
  EXPECT_EQ(entry.saveUnits, 2u);
  EXPECT_TRUE(entry.onCard);
  EXPECT_EQ(entry.flashOffset, 0u);
}

TEST(LoadRomEntry, RefusesUnreadableEmptyAndOversizedFiles) {
  qz_test::ScratchDir dir;
  RomEntry entry;
  auto missing = LoadRomEntry(entry, dir / "missing.gba", dir.path());
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.message().find("missing.gba"), std::string::npos);

  qz_test::WriteText(dir / "empty.gba", "");
  auto empty = LoadRomEntry(entry, dir / "empty.gba", dir.path());
  EXPECT_FALSE(empty.ok());
  EXPECT_NE(empty.message().find("empty.gba"), std::string::npos);

  EXPECT_FALSE(LoadRomEntry(entry, dir.path(), dir.path()).ok());

  std::filesystem::resize_file(dir / "empty.gba", kMaxImageFileSize + 1);
  auto huge = LoadRomEntry(entry, dir / "empty.gba", dir.path());
  EXPECT_FALSE(huge.ok());
  EXPECT_NE(huge.message().find("larger than"), std::string::npos);
}

TEST(BaseFileName, CutsAtLastSlashAndFirstDot) {
  EXPECT_EQ(BaseFileName("/roms/Game.eu.gba"), "Game");
  EXPECT_EQ(BaseFileName("Game"), "Game");
  EXPECT_EQ(BaseFileName("/roms.d/x"), "x");
  EXPECT_EQ(BaseFileName("/roms/.hidden"), "");
}

struct DetectCase {
  friend void PrintTo(const DetectCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  std::vector<std::pair<std::size_t, std::string>> planted;
  int code;
};

class DetectSaveLibraryTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectSaveLibraryTest, Code) {
  GbaImage image(4096, 0x20);
  for (const auto& [offset, text] : GetParam().planted) image.Put(offset, text);
  EXPECT_EQ(DetectSaveLibrary(image.bytes()), GetParam().code);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Markers, DetectSaveLibraryTest,
    ::testing::Values(
        DetectCase{"None", {}, 0}, DetectCase{"Sram", {{0x800, "SRAM_V113"}}, 5},
        DetectCase{"Flash512", {{0x800, "FLASH512_V131"}}, 4},
        DetectCase{"Flash", {{0x800, "FLASH_V126"}}, 4},
        DetectCase{"Flash1M", {{0x800, "FLASH1M_V103"}}, 2},
        DetectCase{"Eeprom", {{0x800, "EEPROM_V122"}}, 1},
        DetectCase{"EepromWithoutVersion", {{0x800, "EEPROM_X122"}}, 0},
        DetectCase{"VersionBehindZeroByte", {{0x800, "EEPROM\0_V122"s}}, 0},
        DetectCase{"VersionBeyond32Bytes", {{0x800, "EEPROM" + std::string(26, 'x') + "_V1"}}, 0},
        DetectCase{"VersionJustInside", {{0x800, "EEPROM" + std::string(24, 'x') + "_V1"}}, 1},
        DetectCase{"EarliestWins", {{0x900, "EEPROM_V122"}, {0x800, "SRAM_V113"}}, 5},
        DetectCase{"LaterMarkerAfterFailedOne", {{0x800, "EEPROM__"}, {0x900, "FLASH_V120"}}, 4},
        DetectCase{"InLast32BytesIgnored", {{4096 - 32, "SRAM_V113"}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectSaveLibrary, ShortImagesHaveNone) {
  const std::string text = "SRAM_V113";
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.resize(32, ' ');
  EXPECT_EQ(DetectSaveLibrary(bytes), 0);
  EXPECT_EQ(DetectSaveLibrary({}), 0);
}

TEST(SaveUnitsFor, TableAndTexts) {
  const std::pair<int, const char*> expected[] = {{0, "0K"},   {1, "128K"}, {2, "1024K"},
                                                  {3, "512K"}, {4, "512K"}, {5, "256K"},
                                                  {6, "0K"},   {-1, "0K"}};
  for (const auto& [code, text] : expected) {
    EXPECT_EQ(SaveSizeText(SaveUnitsFor(code)), text) << code;
  }
}

TEST(BlocksOf, RoundsUp) {
  EXPECT_EQ(BlocksOf(0), 0u);
  EXPECT_EQ(BlocksOf(1), 1u);
  EXPECT_EQ(BlocksOf(32768), 1u);
  EXPECT_EQ(BlocksOf(32769), 2u);
  EXPECT_EQ(RoundToBlock(32769), 65536u);
}

TEST(StampHeader, WritesDirectoryFieldsAndComplement) {
  GbaImage image(4 * kMB, 0x33);
  image.Title("OLD TITLE").Fill(0xAC, 9, 0x5A);  // bytes 0xAC..0xB4 are kept
  RomEntry entry;
  entry.title = "ABC";
  entry.saveUnits = 2;
  StampHeader(image.bytes(), 4 * kMB, entry, kKindGame, 3, 0);
  const std::uint8_t expected[] = {'A', 'B', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0,     // title
                                   0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A,
                                   0x03, 0xCF, 0x00, 0x80, 0x00, 0x02, 0x00, 0x00};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), image.bytes().begin() + 0xA0));
  std::uint8_t sum = 0;
  for (std::uint8_t b : expected) sum += b;
  EXPECT_EQ(image[0xBD], static_cast<std::uint8_t>(0xE7 - sum));
  EXPECT_EQ(HeaderComplement(image.bytes()), image[0xBD]);
}

TEST(StampHeader, LongTitleKeepsTwelveCharacters) {
  GbaImage image(65536);
  RomEntry entry;
  entry.title = "ABCDEFGHIJKLMNOP";
  StampHeader(image.bytes(), 65536, entry, kKindBootLoader, 0, 3);
  EXPECT_EQ(HeaderText(image.bytes(), 0xA0, 12), "ABCDEFGHIJKL");
  EXPECT_EQ(image[0xB6], 0xCE);
  EXPECT_EQ(image[0xB8], 2);
  EXPECT_EQ(image[0xBC], 3);
}

TEST(RowText, Columns) {
  RomEntry entry;
  entry.fileName = "Game";
  entry.title = "\xC4\xE3\xBA\xC3";  // not UTF-8: shown through GB18030
  entry.size = 4194304;
  entry.saveUnits = 8;
  EXPECT_EQ(RowText(entry, kColumnFileName, 0), "Game");
  EXPECT_EQ(RowText(entry, kColumnRomName, 0), "\xE4\xBD\xA0\xE5\xA5\xBD");
  EXPECT_EQ(RowText(entry, kColumnRomSize, 0), "32.00M");
  EXPECT_EQ(RowText(entry, kColumnSaverSize, 0), "1024K");
  EXPECT_EQ(RowText(entry, kColumnIcon, 0), "");
  EXPECT_EQ(ColumnTitle(kColumnFileName), "File Name");
  EXPECT_EQ(ColumnTitle(kColumnGoldenFinger), "Golden Finger");
  EXPECT_EQ(ColumnTitle(kColumnIcon), " ");
}

TEST(RowText, GoldenFingerColumnFollowsCheatState) {
  RomEntry entry;
  EXPECT_EQ(RowText(entry, kColumnGoldenFinger, 0), "Can't Support");
  EXPECT_EQ(RowText(entry, kColumnGoldenFinger, kSecondModelSignature), "No Golden Finger");
  entry.cheats.NewCode();
  entry.cheats.NewCode();
  EXPECT_EQ(RowText(entry, kColumnGoldenFinger, kSecondModelSignature), "Disabled");
  entry.cheats.game->groups[0]->codes[0]->enabled = true;
  EXPECT_EQ(RowText(entry, kColumnGoldenFinger, kSecondModelSignature), "Part Enabled");
  entry.cheats.game->groups[1]->codes[0]->enabled = true;
  EXPECT_EQ(RowText(entry, kColumnGoldenFinger, kSecondModelSignature), "All Enabled");
  EXPECT_EQ(RowText(entry, kColumnGoldenFinger, 0x12345678), "Can't Support");
}

}  // namespace
}  // namespace qz
