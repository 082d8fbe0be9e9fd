// The ROM list model: adding files (archives, capacity), removing rows, edits, and the link's
// counters of used flash and save RAM.
#include "qz/jobs/rom_list.h"

#include <gtest/gtest.h>

#include "cart_fixture.h"
#include "qz/link/status.h"
#include "qz_test/zip_builder.h"

namespace qz::test {
namespace {

TEST(RomList, AddsImagesAndArchivesAndRefusesWhatItCannotRead) {
  CartFixture cart;
  RomList list(*cart.link, cart.system, true);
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

TEST(RomList, PlugInStepFillsTheEntryInsteadOfTheImageLoader) {
  CartFixture cart;
  RomList list(*cart.link, cart.system, true);
  qz_test::WriteText(cart.dir / "game.xyz", "not an image");
  list.SetPlugInStep([](const std::filesystem::path& file, RomEntry& entry) {
    if (file.extension() != ".xyz") return false;
    entry.path = file;
    entry.title = "FROMPLUGIN";
    entry.size = 0x8000;
    return true;
  });
  ASSERT_TRUE(list.AddRomFile(cart.dir / "game.xyz").ok());
  EXPECT_EQ(list.entries()[0].title, "FROMPLUGIN");
}

TEST(RomList, FileThatFitsOnlyWithoutTheLoaderIsRefusedWithIt) {
  CartFixture cart(16 * kMB);
  const auto whole = cart.Game("whole.gba", 16 * kMB, "WHOLE");
  RomList withLoader(*cart.link, cart.system, true);
  EXPECT_EQ(withLoader.AddRomFile(whole).outcome, AddOutcome::kNoRoom);
  EXPECT_EQ(cart.link->romUsedBytes(), 0u);
  RomList alone(*cart.link, cart.system, false);
  EXPECT_TRUE(alone.AddRomFile(whole).ok());
  EXPECT_EQ(NoRoomMessage(std::vector<std::string>{"a", "b"}),
            "This card has no room to write the following file:\na\nb\n");
}

TEST(RomList, CountersFollowAddsEditsAndRemovals) {
  CartFixture cart;
  RomList list(*cart.link, cart.system, true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("a.gba", kMB, "ALPHA", "FLASH512_V131")).ok());
  ASSERT_TRUE(list.AddRomFile(cart.Game("b.gba", 3 * kMB, "BRAVO", "SRAM_V113")).ok());
  // The loader's block is counted once, with the first game.
  EXPECT_EQ(cart.link->romUsedBytes(), 0x8000u + 4 * kMB);
  EXPECT_EQ(cart.link->saveUsedBytes(), 6u * 16384);

  list.SetSaveUnits(0, 0);  // 512K -> 0K
  EXPECT_EQ(cart.link->saveUsedBytes(), 2u * 16384);
  list.SetTitle(1, std::string(40, 'x'));
  EXPECT_EQ(list.entries()[1].title, std::string(28, 'x'));

  ASSERT_TRUE(list.ReplaceFile(0, cart.Game("c.gba", 2 * kMB, "CHARLIE", "EEPROM_V122")));
  EXPECT_EQ(list.entries()[0].title, "CHARLIE");
  EXPECT_EQ(list.entries()[0].saveUnits, 0u);  // the row keeps its save size
  EXPECT_EQ(cart.link->romUsedBytes(), 0x8000u + 5 * kMB);
  EXPECT_FALSE(list.ReplaceFile(0, cart.dir / "absent.gba"));
  EXPECT_EQ(list.entries()[0].title, "CHARLIE");

  list.Remove({0});
  EXPECT_EQ(cart.link->romUsedBytes(), 0x8000u + 3 * kMB);
  EXPECT_EQ(cart.link->saveUsedBytes(), 2u * 16384);
  list.Remove({0});
  EXPECT_EQ(list.size(), 0u);
  EXPECT_EQ(cart.link->romUsedBytes(), 0u);
  EXPECT_EQ(cart.link->saveUsedBytes(), 0u);
}

TEST(RomList, RebuildShowsTheCartridgeOnlyWhenOneIsPresent) {
  CartFixture cart;
  RomList list(*cart.link, cart.system, true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("a.gba", kMB, "ALPHA", "SRAM_V113")).ok());
  WriteContext context = cart.Context();
  WriteAllGames(context, list.entries(), true);
  ASSERT_TRUE(list.AddRomFile(cart.Game("b.gba", kMB, "BRAVO")).ok());

  list.RebuildListFromCart(kStateCart);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.entries()[0].title, "ALPHA");
  EXPECT_TRUE(list.entries()[0].onCard);
  EXPECT_EQ(list.entries()[0].saveUnits, 2u);
  EXPECT_EQ(cart.link->romUsedBytes(), 0x108000u);

  list.RebuildListFromCart(kStateNoCart);
  EXPECT_EQ(list.size(), 0u);
}

}  // namespace
}  // namespace qz::test
