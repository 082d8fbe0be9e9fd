// The ROM list model: adding files (archives, capacity), removing rows, edits, and what it
// counts as used of the flash and the save RAM.
#include "qz/jobs/rom_list.h"

#include <gtest/gtest.h>

#include "cart_fixture.h"
#include "qz/link/status.h"
#include "qz_test/zip_builder.h"

namespace qz::test {
namespace {

TEST(RomList, AddsImagesAndArchivesAndRefusesWhatItCannotRead) {
  CartFixture cart;
  RomList list(*cart.session, cart.system, true);
  const auto plain = cart.Game("plain.gba", kMB, "PLAIN");
  const auto image = qz_test::ReadBytes(cart.Game("zipped.gba", kMB, "ZIPPED"));
  qz_test::WriteText(cart.dir / "game.zip",
                     [&] {
                       const auto zip = qz_test::ZipBuilder()
                                            .Add("readme.txt", {'h', 'i'})
                                            .Add("dir/zipped.gba", image)
                                            .Build();
                       return std::string(zip.begin(), zip.end());
                     }());
  const auto noGba = qz_test::ZipBuilder().Add("readme.txt", {'h', 'i'}).Build();
  qz_test::WriteText(cart.dir / "none.zip", std::string(noGba.begin(), noGba.end()));
  qz_test::WriteText(cart.dir / "empty.gba", "");

  EXPECT_TRUE(list.AddRomFile(plain).ok());
  const AddResult zipped = list.AddRomFile(cart.dir / "game.zip");
  ASSERT_TRUE(zipped.ok()) << zipped.message;
  EXPECT_EQ(list.entries()[1].title, "ZIPPED");
  EXPECT_EQ(list.entries()[1].sourcePath, cart.dir / "game.zip");
  EXPECT_EQ(list.AddRomFile(cart.dir / "absent.gba").outcome, AddOutcome::kMissing);
  EXPECT_EQ(list.AddRomFile(cart.dir / "none.zip").outcome, AddOutcome::kNoImageInArchive);
  const AddResult empty = list.AddRomFile(cart.dir / "empty.gba");
  EXPECT_EQ(empty.outcome, AddOutcome::kUnreadable);
  EXPECT_NE(empty.message.find("empty.gba"), std::string::npos);
  EXPECT_EQ(list.size(), 2u);
}

TEST(RomList, FileThatFitsOnlyWithoutTheLoaderIsRefusedWithIt) {
  CartFixture cart(16 * kMB);
  const auto whole = cart.Game("whole.gba", 16 * kMB, "WHOLE");
  RomList withLoader(*cart.session, cart.system, true);
  EXPECT_EQ(withLoader.AddRomFile(whole).outcome, AddOutcome::kNoRoom);
  EXPECT_EQ(withLoader.usage().romBytes, 0u);
  RomList alone(*cart.session, cart.system, false);
  EXPECT_TRUE(alone.AddRomFile(whole).ok());
}

// Each cartridge limit refuses the first game past it as a game without room, with a message
// that names the file and what is full.
TEST(RomList, RefusesWhatTheCartridgeCannotHold) {
  struct Case {
    const char* name;
    std::uint32_t capacity;
    std::uint32_t gameSize;
    const char* marker;     // save library: its save units
    std::size_t accepted;   // games added before the first refusal
    AddOutcome refusal;
    const char* said;
  };
  const Case cases[] = {
      // 8 games of 2 units fill the 16 units of save RAM.
      {"SaveRam", 32 * kMB, 0x8000, "SRAM_V113", 8, AddOutcome::kNoSaveRoom,
       "units of 16 KB would end at unit 18, past the 16 units"},
      // The writer's addresses reach 32 MB: behind the loader, three 8 MB games fit, not four.
      {"Flash64MB", 64 * kMB, 8 * kMB, "", 3, AddOutcome::kNoRoom, "the 32 MB of flash"},
      {"Menu", 32 * kMB, 0x8000, "", 127, AddOutcome::kNoMenuSlot, "at most 127 games"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CartFixture cart(c.capacity);
    RomList list(*cart.session, cart.system, true);
    for (std::size_t i = 0; i < c.accepted; ++i) {
      const AddResult added = list.AddRomFile(
          cart.Game("g" + std::to_string(i) + ".gba", c.gameSize, "G" + std::to_string(i), c.marker));
      ASSERT_TRUE(added.ok()) << i << ": " << added.message;
    }
    const auto last = cart.Game("last.gba", c.gameSize, "LAST", c.marker);
    const AddResult refused = list.AddRomFile(last);
    EXPECT_EQ(refused.outcome, c.refusal);
    EXPECT_NE(refused.message.find("last.gba"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find(c.said), std::string::npos) << refused.message;
    EXPECT_EQ(list.size(), c.accepted);
  }
}

TEST(RomList, GameWithoutSaveAreaFitsWhereItsSaveWouldNot) {
  CartFixture cart;
  RomList list(*cart.session, cart.system, true);
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(list.AddRomFile(cart.Game("g" + std::to_string(i) + ".gba", 0x8000, "G", "SRAM_V113")).ok());
  }
  const auto ninth = cart.Game("ninth.gba", 0x8000, "NINTH", "SRAM_V113");
  ASSERT_EQ(list.AddRomFile(ninth).outcome, AddOutcome::kNoSaveRoom);
  ASSERT_TRUE(list.AddRomFile(ninth, SaveArea::kNone).ok());
  EXPECT_EQ(list.entries()[8].saveUnits, 0u);
  EXPECT_EQ(list.usage().saveBytes, 16u * 16384);
}

// The directory and the menu find games by the logo in their headers: a file without a GBA
// header is refused, one that lacks only the logo is taken (the write puts the logo in), and
// an archive is known by its first bytes whatever its name.
TEST(RomList, TakesOnlyWhatTheDirectoryWillFind) {
  CartFixture cart;
  std::vector<std::uint8_t> noise(300 * 1024);
  std::uint32_t seed = 1;
  for (auto& byte : noise) byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  noise[0xB2] = 0;  // not by chance the fixed byte of a header
  qz_test::WriteText(cart.dir / "rnd.bin", std::string(noise.begin(), noise.end()));
  qz_test::WriteText(cart.dir / "x.txt", std::string(4096, 'x'));
  qz_test::GbaImage homebrew(0x8000, 0);
  homebrew.Fill(0x04, 156, 0).Title("HOMEBREW");
  homebrew.Write(cart.dir / "homebrew.gba");
  const auto zipOf = [&](const char* file, const char* member) {
    const auto image = qz_test::ReadBytes(cart.Game("member.gba", 0x8000, "ZIPPED"));
    const auto zip = qz_test::ZipBuilder().Add(member, image).Build();
    qz_test::WriteText(cart.dir / file, std::string(zip.begin(), zip.end()));
    return cart.dir / file;
  };
  const auto zipped = zipOf("GAME.ZIP", "game.gba");
  const auto upper = zipOf("UPPER.ZIP", "GAME.GBA");

  RomList list(*cart.session, cart.system, true);
  struct Case {
    std::filesystem::path file;
    AddOutcome outcome;
    const char* said;
  };
  const Case cases[] = {
      {cart.dir / "rnd.bin", AddOutcome::kNotGbaImage, "is not a GBA image"},
      {cart.dir / "x.txt", AddOutcome::kNotGbaImage, "is not a GBA image"},
      {upper, AddOutcome::kNoImageInArchive, "lower-case \".gba\"; it holds GAME.GBA."},
      {cart.dir / "homebrew.gba", AddOutcome::kAdded, ""},
      {zipped, AddOutcome::kAdded, ""},
  };
  for (const Case& c : cases) {
    const AddResult added = list.AddRomFile(c.file);
    EXPECT_EQ(added.outcome, c.outcome) << c.file;
    EXPECT_NE(added.message.find(c.said), std::string::npos) << added.message;
    if (!added.ok()) {
      EXPECT_NE(added.message.find(c.file.filename().string()), std::string::npos);
    }
  }
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.entries()[0].title, "HOMEBREW");
  EXPECT_EQ(list.entries()[1].title, "ZIPPED");
  EXPECT_EQ(list.entries()[1].sourcePath, zipped);
}

// An edited title is cut at 28 characters, never inside one; the header's 12-byte title field
// then takes the whole characters that fit, so the cartridge's directory reads back a title
// that is still UTF-8.
TEST(RomList, EditedTitlesAreCutAtCharacters) {
  const std::string e = "\xC3\xA9";          // é: 2 bytes
  const std::string han = "\xE6\xBC\xA2";    // 漢: 3 bytes
  const std::string face = "\xF0\x9F\x98\x80";  // 😀: 4 bytes
  const auto times = [](const std::string& text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i) all += text;
    return all;
  };
  struct Case {
    const char* name;
    std::string typed;
    std::string listed;   // the list's title
    std::string stamped;  // the header's title field up to its first NUL
  };
  const Case cases[] = {
      {"short ASCII", "ZELDA", "ZELDA", "ZELDA"},
      {"ASCII past 28", std::string(40, 'x'), std::string(28, 'x'), std::string(12, 'x')},
      {"two-byte characters past 28", times(e, 30), times(e, 28), times(e, 6)},
      {"two-byte character across byte 12", "abcdefghijk" + e, "abcdefghijk" + e, "abcdefghijk"},
      {"three-byte characters", times(han, 29), times(han, 28), times(han, 4)},
      {"three-byte character across byte 12", "abcdefghij" + han, "abcdefghij" + han,
       "abcdefghij"},
      {"four-byte characters", times(face, 30), times(face, 28), times(face, 3)},
      {"four-byte character across byte 12", "abcdefghi" + face + "z", "abcdefghi" + face + "z",
       "abcdefghi"},
      {"28 characters mixed", std::string(27, 'a') + han + "b", std::string(27, 'a') + han,
       std::string(12, 'a')},
  };
  CartFixture cart;
  RomList list(*cart.session, cart.system, true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("a.gba", kMB, "ALPHA")).ok());
  for (const Case& c : cases) {
    list.SetTitle(0, c.typed);
    EXPECT_EQ(list.entries()[0].title, c.listed) << c.name;
    std::vector<std::uint8_t> header(kHeaderSize, 0xFF);
    StampHeader(header, kMB, list.entries()[0], QZ_KIND_GAME, 1, 0);
    EXPECT_EQ(HeaderText(header, kTitleOffset, QZ_HEADER_TITLE_LENGTH), c.stamped) << c.name;
    // The field is padded with NULs and nothing past it changed.
    for (std::size_t k = c.stamped.size(); k < QZ_HEADER_TITLE_LENGTH; ++k) {
      EXPECT_EQ(header[kTitleOffset + k], 0) << c.name << " byte " << k;
    }
    EXPECT_EQ(header[kGameCodeOffset], 0xFF) << c.name;
  }
}

TEST(RomList, UsageFollowsAddsEditsAndRemovals) {
  CartFixture cart;
  RomList list(*cart.session, cart.system, true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("a.gba", kMB, "ALPHA", "FLASH512_V131")).ok());
  ASSERT_TRUE(list.AddRomFile(cart.Game("b.gba", 3 * kMB, "BRAVO", "SRAM_V113")).ok());
  // The loader's block is counted once, with the first game.
  EXPECT_EQ(list.usage().romBytes, 0x8000u + 4 * kMB);
  EXPECT_EQ(list.usage().saveBytes, 6u * 16384);

  list.SetSaveUnits(0, 0);  // 512K -> 0K
  EXPECT_EQ(list.usage().saveBytes, 2u * 16384);
  list.SetTitle(1, std::string(40, 'x'));
  EXPECT_EQ(list.entries()[1].title, std::string(28, 'x'));

  ASSERT_TRUE(list.ReplaceFile(0, cart.Game("c.gba", 2 * kMB, "CHARLIE", "EEPROM_V122")));
  EXPECT_EQ(list.entries()[0].title, "CHARLIE");
  EXPECT_EQ(list.entries()[0].saveUnits, 0u);  // the row keeps its save size
  EXPECT_EQ(list.usage().romBytes, 0x8000u + 5 * kMB);
  EXPECT_FALSE(list.ReplaceFile(0, cart.dir / "absent.gba"));
  EXPECT_EQ(list.entries()[0].title, "CHARLIE");

  list.Remove({0});
  EXPECT_EQ(list.usage().romBytes, 0x8000u + 3 * kMB);
  EXPECT_EQ(list.usage().saveBytes, 2u * 16384);
  list.Remove({0});
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.usage().romBytes, 0u);
  EXPECT_EQ(list.usage().saveBytes, 0u);
}

TEST(RomList, RebuildShowsTheCartridgeOnlyWhenOneIsPresent) {
  CartFixture cart;
  RomList list(*cart.session, cart.system, true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("a.gba", kMB, "ALPHA", "SRAM_V113")).ok());
  WriteContext context = cart.Context();
  WriteAllGames(context, list.entries(), true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("b.gba", kMB, "BRAVO")).ok());

  list.ShowCartridge(cart.Directory());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.entries()[0].title, "ALPHA");
  EXPECT_TRUE(list.entries()[0].onCard);
  EXPECT_EQ(list.entries()[0].saveUnits, 2u);
  EXPECT_EQ(list.usage().romBytes, 0x108000u);

  // No cartridge, or one a check or a format just emptied: nothing counts as used.
  list.ForgetCartridge();
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(list.usage(), CartUsage{});
}

}  // namespace
}  // namespace qz::test
