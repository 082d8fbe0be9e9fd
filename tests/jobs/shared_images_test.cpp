// A write onto several writers at once: the game images are prepared once and shared; each
// writer stamps its own header (its slot differs when it appends behind other games), and ends
// with the flash a write onto it alone leaves.
#include "qz/jobs/shared_game_images.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "cart_fixture.h"
#include "qz/jobs/rom_list.h"
#include "qz/rom/patch_strings.h"

namespace qz::test {
namespace {

constexpr std::uint32_t kCapacity = 16 * kMB;
constexpr std::uint32_t kCompared = 2 * kMB;  // every game of the test lies below

// The games: one the save patch lengthens (a patched copy is made), one whose header lacks
// only the logo, and one with a cheat code.
struct Games {
  explicit Games(CartFixture& files) {
    qz_test::GbaImage eepromImage(0x10000, 0x11);
    eepromImage.Title("EEPROMGAME").Put(0x200, "EEPROM_V111");
    eepromImage.Put(0x400, patch_strings::kStrings[0]).Put(0x800, patch_strings::kStrings[3]);
    eeprom = files.dir / "eeprom.gba";
    eepromImage.Write(eeprom);
    qz_test::GbaImage homebrewImage(0x8000, 0);
    homebrewImage.Fill(0x04, 156, 0).Title("HOMEBREW");
    homebrew = files.dir / "homebrew.gba";
    homebrewImage.Write(homebrew);
    cheat = files.Game("cheat.gba", kMB / 2, "CHEAT");
  }
  std::filesystem::path eeprom, homebrew, cheat;
};

// One writer: a cartridge, fresh or holding one game already, and its list of the games.
struct Writer {
  explicit Writer(bool holdsAGame) : cart(kCapacity) {
    if (holdsAGame) {
      RomList first(*cart.session, cart.system, true);
      EXPECT_TRUE(first.AddRomFile(cart.Game("first.gba", 0x18000, "FIRST")).ok());
      WriteContext context = cart.Context();
      EXPECT_EQ(WriteAllGames(context, first.entries(), true).written.size(), 1u);
    }
  }

  WriteReport Write(const Games& games, SharedGameImages* shared) {
    RomList list(*cart.session, cart.system, true);
    list.ShowCartridge(cart.Directory());
    for (const auto& file : {games.eeprom, games.homebrew, games.cheat}) {
      EXPECT_TRUE(list.AddRomFile(file).ok()) << file;
    }
    RomEntry& cheat = list.entries().back();
    cheat.cheats.game = std::make_unique<GoldFingerGame>();
    auto& group = *cheat.cheats.game->groups.emplace_back(std::make_unique<GoldFingerGroup>());
    group.liveCount = 1;
    group.codes.push_back(std::make_unique<GoldFingerCode>(
        GoldFingerCode{.name = "on", .address = 0x2000, .data = {0xAA, 0xBB}, .enabled = true}));
    WriteContext context = cart.Context();
    context.verify = true;
    context.shared = shared;
    return WriteAllGames(context, list.entries(), true);
  }

  CartFixture cart;
};

TEST(SharedGameImages, WritersSharingTheImagesEndAsAWriteOfTheirOwnAndEachGameIsPreparedOnce) {
  CartFixture files;
  const Games games(files);
  // What a write onto each kind of cartridge alone leaves.
  std::map<bool, std::vector<std::uint8_t>> alone;
  for (const bool holdsAGame : {false, true}) {
    Writer writer(holdsAGame);
    const WriteReport report = writer.Write(games, nullptr);
    ASSERT_EQ(report.written.size(), 3u);
    alone[holdsAGame] = writer.cart.Flash(0, kCompared);
  }

  std::mutex mutex;
  std::map<std::filesystem::path, int> prepared;
  SharedGameImages shared(4, [&](WriteContext& context, const RomEntry& entry) {
    {
      std::lock_guard lock(mutex);
      ++prepared[entry.path];
    }
    return PrepareUnstampedImage(context, entry, [](std::uint64_t) { return true; });
  });
  const std::vector<bool> holding{false, true, false, true};
  std::vector<std::unique_ptr<Writer>> writers;
  for (const bool holdsAGame : holding) writers.push_back(std::make_unique<Writer>(holdsAGame));
  std::vector<WriteReport> reports(writers.size());
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < writers.size(); ++i) {
      threads.emplace_back([&, i] { reports[i] = writers[i]->Write(games, &shared); });
    }
  }
  for (std::size_t i = 0; i < writers.size(); ++i) {
    EXPECT_EQ(reports[i].written.size(), 3u) << i;
    EXPECT_FALSE(reports[i].mismatch) << i;
    EXPECT_EQ(reports[i].logoPut, std::vector<std::size_t>{holding[i] ? 2u : 1u}) << i;
    EXPECT_EQ(writers[i]->cart.Flash(0, kCompared), alone[holding[i]]) << "writer " << i;
  }
  EXPECT_EQ(prepared, (std::map<std::filesystem::path, int>{
                          {games.eeprom, 1}, {games.homebrew, 1}, {games.cheat, 1}}));
}

// A game file that cannot be read is reported by every writer; room is each writer's own: a
// cartridge without room for a shared image skips it while the others write it.
TEST(SharedGameImages, TroublesOfTheSharedImageReachEveryWriterAndRoomIsEachWritersOwn) {
  CartFixture files;
  const auto big = files.Game("big.gba", 9 * kMB, "BIG");
  const auto gone = files.Game("gone.gba", kMB / 2, "GONE");
  CartFixture small(16 * kMB);
  CartFixture large(32 * kMB);
  std::map<CartFixture*, std::vector<RomEntry>> lists;
  for (CartFixture* cart : {&small, &large}) {
    std::vector<RomEntry>& list = lists[cart];
    list.resize(3);
    ASSERT_TRUE(LoadRomEntry(list[0], big, {}));
    ASSERT_TRUE(LoadRomEntry(list[1], gone, {}));
    ASSERT_TRUE(LoadRomEntry(list[2], big, {}));
  }
  std::filesystem::remove(gone);
  SharedGameImages shared(2);
  for (CartFixture* cart : {&small, &large}) {
    WriteContext context = cart->Context();
    context.shared = &shared;
    const WriteReport report = WriteGamesWithLoader(context, lists[cart]);
    const bool isSmall = cart == &small;
    EXPECT_EQ(report.written, (isSmall ? std::vector<std::size_t>{0} : std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(report.noRoom, (isSmall ? std::vector<std::size_t>{2} : std::vector<std::size_t>{}));
    ASSERT_EQ(report.unreadable.size(), 1u);
    EXPECT_EQ(report.unreadable.front().file, gone.string());
  }
}

}  // namespace
}  // namespace qz::test
