// Reading games back, save files in and out of a game's save area, and when the list's
// cartridge commands are available.
#include "qz/jobs/save_files.h"

#include <gtest/gtest.h>

#include "cart_fixture.h"
#include "qz/link/status.h"
#include "qz/jobs/rom_list.h"

namespace qz::test {
namespace {

// A cartridge holding two games written by the job: FLASHGAME (4 save units at unit 0) and
// SRAMGAME (2 save units at unit 4), listed from the cartridge's directory.
struct SavesFixture : CartFixture {
  explicit SavesFixture(sim::RequestFaults faults = {})
      : CartFixture(32 * kMB, sim::CartridgeModel::kFirst, {}, faults) {
    flashGame = Game("flash.gba", kMB, "FLASHGAME", "FLASH512_V131");
    sramGame = Game("sram.gba", 2 * kMB, "SRAMGAME", "SRAM_V113");
    for (const auto& file : {flashGame, sramGame}) EXPECT_TRUE(list.AddRomFile(file).ok());
    WriteContext context = Context();
    WriteAllGames(context, list.entries(), true);
    list.RebuildListFromCart(kStateCart);
  }
  const RomEntry& entry(std::size_t i) { return list.entries()[i]; }

  RomList list{*link, system, true};
  std::filesystem::path flashGame;
  std::filesystem::path sramGame;
};

std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + seed);
  return bytes;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(ReadBack, GameFileEqualsTheStampedImageOnTheCartridge) {
  SavesFixture cart;
  ASSERT_EQ(cart.entry(1).flashOffset, 0x108000u);
  LinkJob job = cart.Job();
  const auto out = cart.dir / "back.gba";
  const SaveFileResult result = SaveCurrentGame(job, cart.system, &cart.entry(1), out);
  EXPECT_EQ(result.outcome, SaveFileOutcome::kDone) << result.message;
  const std::vector<std::uint8_t> back = qz_test::ReadBytes(out);
  EXPECT_EQ(back, StampedImage(cart.sramGame, 2 * kMB, "SRAMGAME", 2, 2));
  EXPECT_EQ(back[0xB6], 0xCF);
  EXPECT_FALSE(cart.link->IsBusy());
}

TEST(ReadBack, FileThatCannotBeStoredFailsBeforeTheCartridgeIsRead) {
  SavesFixture cart;
  LinkJob job = cart.Job();
  const std::uint64_t requests = cart.faultIo->injector().requests();
  const auto out = cart.dir / "missing-folder" / "back.gba";
  const SaveFileResult result = SaveCurrentGame(job, cart.system, &cart.entry(0), out);
  EXPECT_EQ(result.outcome, SaveFileOutcome::kFailed);
  EXPECT_NE(result.message.find(out.string()), std::string::npos);
  EXPECT_EQ(cart.faultIo->injector().requests(), requests);
  ASSERT_EQ(cart.host.Boxes().size(), 1u);
  EXPECT_EQ(cart.host.Boxes()[0].caption, "Error");
}

TEST(ReadBack, WriterLostDuringTheReadWritesNoFile) {
  std::uint64_t ready = 0;
  {
    SavesFixture probe;
    ready = probe.faultIo->injector().requests();
  }
  sim::RequestFaults faults;
  faults.unplugAfter = ready + 20;  // a 1 MB read takes 16 transfers and their commands
  SavesFixture cart(faults);
  LinkJob job = cart.Job();
  const auto out = cart.dir / "back.gba";
  const SaveFileResult result = SaveCurrentGame(job, cart.system, &cart.entry(0), out);
  EXPECT_EQ(result.outcome, SaveFileOutcome::kFailed);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(cart.link->IsBusy());
}

TEST(SaveFiles, RestoreAndBackupMoveTheGamesOwnSaveArea) {
  SavesFixture cart;
  ASSERT_EQ(cart.entry(1).saveOffset, 4u);
  ASSERT_EQ(cart.entry(1).saveUnits, 2u);
  LinkJob job = cart.Job();
  const std::vector<std::uint8_t> save = Pattern(32768, 5);
  WriteBytes(cart.dir / "in.qzf", save);

  EXPECT_EQ(RestoreCurrentSram(job, &cart.entry(1), cart.dir / "in.qzf").outcome,
            SaveFileOutcome::kDone);
  const std::vector<std::uint8_t> sram = cart.Sram();
  EXPECT_TRUE(std::equal(save.begin(), save.end(), sram.begin() + 65536));
  EXPECT_EQ(sram[65535], 0xFF);
  EXPECT_EQ(sram[98304], 0xFF);

  EXPECT_EQ(BackupCurrentSram(job, &cart.entry(1), cart.dir / "out.sav").outcome,
            SaveFileOutcome::kDone);
  EXPECT_EQ(qz_test::ReadBytes(cart.dir / "out.sav"), save);
}

TEST(SaveFiles, ShortFileFillsTheStartOfTheAreaAndTheRestIsErased) {
  SavesFixture cart;
  LinkJob job = cart.Job();
  const std::vector<std::uint8_t> save = Pattern(8192, 9);
  WriteBytes(cart.dir / "short.sav", save);
  ASSERT_EQ(RestoreCurrentSram(job, &cart.entry(0), cart.dir / "short.sav").outcome,
            SaveFileOutcome::kDone);
  const std::vector<std::uint8_t> sram = cart.Sram();
  EXPECT_TRUE(std::equal(save.begin(), save.end(), sram.begin()));
  EXPECT_TRUE(std::all_of(sram.begin() + 8192, sram.begin() + 65536,
                          [](std::uint8_t b) { return b == 0xFF; }));
}

TEST(SaveFiles, GameWithoutSaveAreaBacksUpToAnEmptyFile) {
  CartFixture cart;
  RomEntry none;
  none.onCard = true;
  LinkJob job = cart.Job();
  EXPECT_EQ(BackupCurrentSram(job, &none, cart.dir / "none.qzf").outcome, SaveFileOutcome::kDone);
  EXPECT_EQ(std::filesystem::file_size(cart.dir / "none.qzf"), 0u);
}

TEST(SaveFiles, NothingMovesWithoutASelectionOrARestoreFile) {
  CartFixture cart;
  LinkJob job = cart.Job();
  WriteBytes(cart.dir / "in.qzf", Pattern(16, 1));
  const auto requests = cart.faultIo->injector().requests();

  EXPECT_EQ(BackupCurrentSram(job, nullptr, cart.dir / "x.qzf").outcome,
            SaveFileOutcome::kNoSelection);
  EXPECT_EQ(RestoreCurrentSram(job, nullptr, cart.dir / "in.qzf").outcome,
            SaveFileOutcome::kNoSelection);
  EXPECT_EQ(SaveCurrentGame(job, cart.system, nullptr, cart.dir / "x.gba").outcome,
            SaveFileOutcome::kNoSelection);
  RomEntry game;
  EXPECT_EQ(RestoreCurrentSram(job, &game, cart.dir / "absent.qzf").outcome,
            SaveFileOutcome::kFailed);

  ASSERT_EQ(cart.host.Boxes().size(), 4u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(cart.host.Boxes()[i].text, "No rom was selected.");
  EXPECT_EQ(cart.host.Boxes()[3].text,
            "File " + (cart.dir / "absent.qzf").string() + " can't open\xE3\x80\x82");
  EXPECT_EQ(cart.faultIo->injector().requests(), requests);
  EXPECT_FALSE(std::filesystem::exists(cart.dir / "x.qzf"));
}

TEST(Availability, CartridgeCommandsNeedTheWriterAndACartridge) {
  std::vector<RomEntry> list(2);
  list[1].onCard = true;
  const ListCommands none = AvailableCommands(true, 0, list);
  EXPECT_FALSE(none.addGame || none.removeGame || none.writeAll || none.saveCurrent ||
               none.backupSram || none.restoreSram || none.checks);
  EXPECT_FALSE(AvailableCommands(false, 32 * kMB, list).backupSram);

  const ListCommands mixed = AvailableCommands(true, 32 * kMB, list);
  EXPECT_TRUE(mixed.writeAll && mixed.saveCurrent && mixed.removeGame && mixed.addGame);
  EXPECT_TRUE(mixed.backupSram && mixed.restoreSram && mixed.checks);

  list[1].onCard = false;
  EXPECT_FALSE(AvailableCommands(true, 32 * kMB, list).saveCurrent);
  EXPECT_FALSE(AvailableCommands(true, 32 * kMB, {}).removeGame);
  // The menu lists 127 games: a 128th row could never be written.
  EXPECT_TRUE(AvailableCommands(true, 32 * kMB, std::vector<RomEntry>(126)).addGame);
  EXPECT_FALSE(AvailableCommands(true, 32 * kMB, std::vector<RomEntry>(127)).addGame);
}

}  // namespace
}  // namespace qz::test
