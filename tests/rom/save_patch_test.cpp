#include <gtest/gtest.h>

#include <sstream>

#include "qz/rom/patch_strings.h"
#include "qz/rom/save_patch.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

using Bytes = std::vector<std::uint8_t>;
using patch_strings::kStrings;
using qz_test::GbaImage;

Bytes S(int n) { return Bytes(kStrings[n].begin(), kStrings[n].end()); }

Bytes At(const Bytes& image, std::size_t offset, std::size_t length) {
  return Bytes(image.begin() + static_cast<std::ptrdiff_t>(offset),
               image.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

struct Outcome {
  bool patched;
  std::string diagnostics;
  Bytes image;
};

Outcome Patch(GbaImage image) {
  std::ostringstream out;
  Bytes bytes = std::move(image.bytes());
  const bool patched = PatchSaveLibraryImage(bytes, out);
  return {patched, out.str(), std::move(bytes)};
}

// Plants string `n` of the patch table at `offset`.
GbaImage& Plant(GbaImage& image, std::size_t offset, int n) { return image.Put(offset, kStrings[n]); }

TEST(IdentifySaveLibrary, MarkerOrderDecidesNotPosition) {
  GbaImage image(65536);
  image.Put(0x1000, "FLASH_V120").Put(0x2000, "EEPROM_V122");
  const auto info = IdentifySaveLibrary(image.bytes());
  EXPECT_EQ(info.saveClass, SaveClass::kEeprom);
  EXPECT_EQ(info.version, 122);

  GbaImage flash(65536);
  flash.Put(0x1000, "FLASH512_V131").Put(0x2000, "FLASH1M_V102");
  EXPECT_EQ(IdentifySaveLibrary(flash.bytes()).version, 102);  // FLASH1M_V is tested first

  GbaImage cut(65536);
  cut.Put(65536 - 9, "EEPROM_V1");
  EXPECT_EQ(IdentifySaveLibrary(cut.bytes()).version, 0);
  GbaImage letters(65536);
  letters.Put(0x1000, "SRAM_VABC");
  EXPECT_EQ(IdentifySaveLibrary(letters.bytes()).version, 0);
}

struct ReplaceCase {
  friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
  const char* name;
  const char* marker;
  std::vector<int> planted;  // strings planted at 0x1000, 0x2000, ...
  bool patched;
  std::vector<int> expected;  // per planted slot: the string found there afterwards (-1: unchanged)
  std::string diagnostics;
};

class ReplacePatchTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacePatchTest, Result) {
  const auto& c = GetParam();
  GbaImage image(65536);
  image.Put(0x100, c.marker);
  for (std::size_t k = 0; k < c.planted.size(); ++k) Plant(image, 0x1000 * (k + 1), c.planted[k]);
  const Bytes before = image.bytes();
  const Outcome out = Patch(image);
  EXPECT_EQ(out.patched, c.patched);
  EXPECT_EQ(out.diagnostics, c.diagnostics);
  for (std::size_t k = 0; k < c.planted.size(); ++k) {
    const std::size_t at = 0x1000 * (k + 1);
    if (c.expected[k] < 0) {
      EXPECT_EQ(At(out.image, at, 64), At(before, at, 64)) << "slot " << k;
    } else {
      EXPECT_EQ(At(out.image, at, kStrings[c.expected[k]].size()), S(c.expected[k])) << "slot " << k;
    }
  }
  EXPECT_EQ(out.image.size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(
    Versions, ReplacePatchTest,
    ::testing::Values(
        ReplaceCase{"EepromV122", "EEPROM_V122", {5, 6}, true, {7, 8},
                    "Type de Backup: Eeprom, Version: 122\n"},
        ReplaceCase{"EepromV120WriteMissing", "EEPROM_V120", {5}, false, {7},
                    "Type de Backup: Eeprom, Version: 120\nMotif for version V12x not found\n"},
        ReplaceCase{"EepromUnknownVersion", "EEPROM_V105", {5, 6}, false, {-1, -1},
                    "Type de Backup: Eeprom, Version: 105\nLibrary version not known or not found\n"},
        ReplaceCase{"FlashV121", "FLASH_V121", {9, 11, 13, 15}, true, {10, 12, 14, 16},
                    "Type de Backup: FlashEeprom, Version: 121\n"},
        ReplaceCase{"FlashV126", "FLASH_V126", {17, 19, 21, 23}, true, {18, 20, 22, 22},
                    "Type de Backup: FlashEeprom, Version: 126\n"},
        // The first replacement decides, even when the other three matched.
        ReplaceCase{"FlashV126FirstMissing", "FLASH_V126", {19, 21, 23}, false, {20, 22, 22},
                    "Type de Backup: FlashEeprom, Version: 126\nMotif for version V12x not found\n"},
        ReplaceCase{"FlashV130", "FLASH1M_V130", {24, 26, 21, 23}, true, {25, 20, 22, 22},
                    "Type de Backup: FlashEeprom, Version: 130\n"},
        ReplaceCase{"FlashV130FirstMissing", "FLASH512_V130", {26}, false, {20},
                    "Type de Backup: FlashEeprom, Version: 130\nMotif for version V13x not found\n"},
        ReplaceCase{"Flash1MV103", "FLASH1M_V103", {9, 17, 24}, false, {-1, -1, -1},
                    "Type de Backup: FlashEeprom, Version: 103\n"
                    "Library version not known or not found\n"},
        ReplaceCase{"FlashV128", "FLASH_V128", {17}, false, {-1},
                    "Type de Backup: FlashEeprom, Version: 128\n"
                    "Library version not known or not found\n"},
        ReplaceCase{"SramNeverPatched", "SRAM_V113", {5, 6, 17}, false, {-1, -1, -1},
                    "Type de Backup: Sram, Version: 113\n"},
        ReplaceCase{"SramFNeverPatched", "SRAM_F_V100", {5}, false, {-1},
                    "Type de Backup: Sram, Version: 100\n"},
        ReplaceCase{"NoLibrary", "NOTHING", {5, 6}, false, {-1, -1},
                    "Type de Backup: None, Version: 0\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveLibraryPatch, PatternAtOffsetZeroOrRunningPastTheEndIsNotReplaced) {
  GbaImage image(4096);
  Plant(image, 0, 17).Put(0x100, "FLASH_V124");
  Outcome out = Patch(image);
  EXPECT_FALSE(out.patched);
  EXPECT_EQ(At(out.image, 0, 16), At(image.bytes(), 0, 16));

  // String 10 (42 bytes) would replace string 9 (16 bytes) beyond the image's end.
  GbaImage tail(4096);
  Plant(tail, 4096 - 16, 9).Put(0x100, "FLASH_V120");
  out = Patch(tail);
  EXPECT_FALSE(out.patched);
  EXPECT_EQ(out.image, tail.bytes());
}

TEST(SaveLibraryPatch, RelocationOnA4MegabyteImage) {
  constexpr std::size_t kSize = 4 * 1024 * 1024;
  constexpr std::size_t kAddress = 0x10000;
  constexpr std::size_t kHook = 0x20000;
  GbaImage image(kSize, 0x11);
  image.Put(0x100, "EEPROM_V111");
  Plant(image, kAddress, 0);
  Plant(image, kHook, 3);
  const Outcome out = Patch(image);
  ASSERT_TRUE(out.patched);
  EXPECT_EQ(out.diagnostics, "Type de Backup: Eeprom, Version: 111\n");
  ASSERT_EQ(out.image.size(), 4194492u);
  Bytes routine = S(2);
  routine[184] = 0x21;  // returns to 0x08020021: Thumb code 0x20 bytes behind the hook
  routine[185] = 0x00;
  routine[186] = 0x02;
  EXPECT_EQ(At(out.image, kSize, 188), routine);
  EXPECT_EQ(At(out.image, kAddress, 24), S(1));
  EXPECT_EQ(At(out.image, kAddress + 24, 24), At(image.bytes(), kAddress + 24, 24));
  // The stub loads 0x08400001: the routine at 0x400000, Thumb.
  EXPECT_EQ(At(out.image, kHook, 10), (Bytes{0x00, 0x48, 0x00, 0x47, 0x01, 0x00, 0x40, 0x08, 0x79, 0x68}));
  EXPECT_EQ(At(out.image, kHook + 10, 10), At(image.bytes(), kHook + 10, 10));
}

TEST(SaveLibraryPatch, RelocationPadsToA256ByteBoundaryWith0xFF) {
  GbaImage image(0x12345, 0x11);
  image.Put(0x100, "EEPROM_V100");
  Plant(image, 0x1000, 0);
  Plant(image, 0x2000, 3);
  const Outcome out = Patch(image);
  ASSERT_TRUE(out.patched);
  ASSERT_EQ(out.image.size(), 0x12400u + 188);
  EXPECT_EQ(At(out.image, 0x12345, 0x12400 - 0x12345), Bytes(0x12400 - 0x12345, 0xFF));
  EXPECT_EQ(out.image[0x2000 + 5], 0x24);
  EXPECT_EQ(out.image[0x2000 + 6], 0x01);
}

TEST(SaveLibraryPatch, RelocationRefusals) {
  GbaImage missing(65536);
  missing.Put(0x100, "EEPROM_V110");
  Plant(missing, 0x1000, 0);
  Outcome out = Patch(missing);
  EXPECT_FALSE(out.patched);
  EXPECT_EQ(out.diagnostics, "Type de Backup: Eeprom, Version: 110\nMotif for version V11x not found\n");
  EXPECT_EQ(out.image, missing.bytes());

  // Beyond 16 MB the stub's 24-bit address cannot reach the routine.
  GbaImage large(16 * 1024 * 1024, 0x11);
  large.Put(0x100, "EEPROM_V110");
  Plant(large, 0x1000, 0);
  Plant(large, 0x2000, 3);
  out = Patch(large);
  EXPECT_FALSE(out.patched);
  EXPECT_EQ(out.image.size(), large.size());
}

TEST(PatchSaveLibrary, FilesAndTheirFailures) {
  qz_test::ScratchDir dir;
  GbaImage image(65536);
  image.Put(0x100, "EEPROM_V122");
  Plant(image, 0x1000, 5);
  Plant(image, 0x2000, 6);
  image.Write(dir / "game.gba");

  std::ostringstream out;
  ASSERT_TRUE(PatchSaveLibrary(dir / "game.gba", dir / "patched.gba", out));
  const Bytes patched = qz_test::ReadBytes(dir / "patched.gba");
  EXPECT_EQ(At(patched, 0x1000, 40), S(7));
  EXPECT_EQ(qz_test::ReadBytes(dir / "game.gba"), image.bytes());  // the source is never changed

  std::ostringstream unreadable;
  EXPECT_FALSE(PatchSaveLibrary(dir / "none.gba", dir / "x.gba", unreadable));
  EXPECT_EQ(unreadable.str(), "Prob with the file : " + (dir / "none.gba").string() + "\n");

  std::ostringstream unwritable;
  EXPECT_FALSE(PatchSaveLibrary(dir / "game.gba", dir / "no" / "x.gba", unwritable));
  EXPECT_EQ(unwritable.str(), "Type de Backup: Eeprom, Version: 122\nProb with the file : " +
                                  (dir / "no" / "x.gba").string() + "\n");

  std::ostringstream unpatched;
  GbaImage(65536).Put(0x100, "SRAM_V113").Write(dir / "sram.gba");
  EXPECT_FALSE(PatchSaveLibrary(dir / "sram.gba", dir / "sram-out.gba", unpatched));
  EXPECT_FALSE(std::filesystem::exists(dir / "sram-out.gba"));
}

}  // namespace
}  // namespace qz
