// Reading games back, save files in and out of a game's save area, and when the list's
// cartridge commands are available.
#include "qz/jobs/save_files.h"

#include <functional>

#include <gtest/gtest.h>

#include "cart_fixture.h"
#include "qz/link/status.h"
#include "qz/gba/cartridge.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/rom_list.h"
#include "qz/resources/strings.h"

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
    list.ShowCartridge(Directory());
  }
  const RomEntry& entry(std::size_t i) { return list.entries()[i]; }

  RomList list{*session, system, true};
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
  CartJob& job = *cart.job;
  const auto out = cart.dir / "back.gba";
  const SaveFileResult result = SaveCurrentGame(job, cart.system, &cart.entry(1), out);
  EXPECT_EQ(result.outcome, SaveFileOutcome::kDone) << result.message;
  const std::vector<std::uint8_t> back = qz_test::ReadBytes(out);
  EXPECT_EQ(back, StampedImage(cart.sramGame, 2 * kMB, "SRAMGAME", 2, 2));
  EXPECT_EQ(back[0xB6], 0xCF);
  EXPECT_FALSE(cart.session->IsBusy());
}

TEST(ReadBack, FileThatCannotBeStoredFailsBeforeTheCartridgeIsRead) {
  SavesFixture cart;
  CartJob& job = *cart.job;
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
  CartJob& job = *cart.job;
  const auto out = cart.dir / "back.gba";
  const SaveFileResult result = SaveCurrentGame(job, cart.system, &cart.entry(0), out);
  EXPECT_EQ(result.outcome, SaveFileOutcome::kFailed);
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(cart.session->IsBusy());
}

// A cartridge built in place (no write job): the boot loader and one 64 KB game with two save
// units, its save RAM filled with a pattern; and a session of its own per cut on the same
// writer.
struct CutFixture : CartFixture {
  CutFixture() : CartFixture(16 * kMB, sim::CartridgeModel::kFirst, Cartridge()) {
    // In place: the folder has the file mapped.
    const std::vector<std::uint8_t> saves = Pattern(kSaveRamBytes, 61);
    std::fstream(writer() / sim::kSramFileName, std::ios::binary | std::ios::in | std::ios::out)
        .write(reinterpret_cast<const char*>(saves.data()), static_cast<std::streamsize>(saves.size()));
    games = Directory().games;
    // The folder takes one opener at a time: each cut's session opens it afresh.
    session->Disconnect();
  }
  static std::vector<std::uint8_t> Cartridge() {
    gba::CartridgeBuilder builder(16 * kMB);
    builder.Add(qz_test::GbaImage(0x8000).bytes(), {.title = "QZBootLoader", .kind = gba::kKindBootLoader, .blocks = 1});
    builder.Add(qz_test::GbaImage(0x10000, 0x3C).bytes(), {.title = "GAME", .slot = 1, .saveUnits = 2});
    builder.flash().resize(0x20000);
    return builder.flash();
  }

  std::vector<RomEntry> games;
};

// A session and a job on the fixture's writer whose requests carry `faults`, counted from its
// first open.
struct CutSession {
  CutSession(CartFixture& cart, sim::RequestFaults faults)
      : io(*cart.virtualIo, faults),
        session(io, cart.registry, cart.system, cart.host),
        status(session, cart.system),
        job(session, status, cart.host) {
    status.Refresh();
  }
  std::uint64_t requests() const { return io.injector().requests(); }

  sim::FaultDeviceIo io;
  DeviceSession session;
  DeviceStatus status;
  CartJob job;
};

// A read-back cut off at any of its requests, by an unplugged writer or by one failed request,
// fails and leaves the earlier file byte for byte as it was, saying so; run to its end it
// replaces the file. For the save backup and for reading the game back alike.
TEST(ReadBack, CutAtAnyRequestLeavesTheEarlierFileAsItWas) {
  CutFixture cart;
  ASSERT_EQ(cart.games.size(), 1u);
  const RomEntry& game = cart.games[0];
  const std::filesystem::path file = cart.dir / "earlier.sav";
  const std::vector<std::uint8_t> earlier = Pattern(32768, 200);
  const struct {
    const char* name;
    std::function<SaveFileResult(CartJob&)> run;
  } jobs[] = {
      {"backup-save", [&](CartJob& job) { return BackupCurrentSram(job, &game, file); }},
      {"read-game", [&](CartJob& job) { return SaveCurrentGame(job, cart.system, &game, file); }},
  };
  const std::uint64_t opened = CutSession(cart, {}).requests();  // those of finding the cartridge
  for (const auto& job : jobs) {
    SCOPED_TRACE(job.name);
    // The requests the job sends, counted on a session without faults.
    std::uint64_t sent = 0;
    {
      CutSession probe(cart, {});
      ASSERT_EQ(job.run(probe.job).outcome, SaveFileOutcome::kDone);
      sent = probe.requests() - opened;
    }
    ASSERT_GE(sent, 5u);
    for (std::uint64_t k = 1; k <= sent; ++k) {
      for (const bool unplug : {true, false}) {
        SCOPED_TRACE(std::string(unplug ? "unplugged before request " : "failing request ") +
                     std::to_string(k));
        WriteBytes(file, earlier);
        const sim::RequestFaults faults = sim::RequestFaults::CutAt(opened + k, unplug);
        CutSession cut(cart, faults);
        const SaveFileResult result = job.run(cut.job);
        EXPECT_EQ(result.outcome, SaveFileOutcome::kFailed);
        EXPECT_EQ(result.message, "The writer was lost while reading from the cartridge; " +
                                      file.string() + " was left as it was.");
        EXPECT_EQ(qz_test::ReadBytes(file), earlier);
        EXPECT_FALSE(cut.session.IsBusy());
      }
    }
    // Cut after its last request, the job is whole: the file is replaced.
    WriteBytes(file, earlier);
    sim::RequestFaults after;
    after.unplugAfter = opened + sent;
    CutSession cut(cart, after);
    EXPECT_EQ(job.run(cut.job).outcome, SaveFileOutcome::kDone);
    EXPECT_NE(qz_test::ReadBytes(file), earlier);
  }
  // Without an earlier file, the message says that none was written.
  std::filesystem::remove(file);
  sim::RequestFaults faults;
  faults.unplugAfter = opened;
  CutSession cut(cart, faults);
  EXPECT_EQ(BackupCurrentSram(cut.job, &game, file).message,
            "The writer was lost while reading from the cartridge; " + file.string() +
                " was not written.");
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(SaveFiles, RestoreAndBackupMoveTheGamesOwnSaveArea) {
  SavesFixture cart;
  ASSERT_EQ(cart.entry(1).saveOffset, 4u);
  ASSERT_EQ(cart.entry(1).saveUnits, 2u);
  CartJob& job = *cart.job;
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
  CartJob& job = *cart.job;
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
  CartJob& job = *cart.job;
  EXPECT_EQ(BackupCurrentSram(job, &none, cart.dir / "none.qzf").outcome, SaveFileOutcome::kDone);
  EXPECT_EQ(std::filesystem::file_size(cart.dir / "none.qzf"), 0u);
}

TEST(SaveFiles, NothingMovesWithoutASelectionOrARestoreFile) {
  CartFixture cart;
  CartJob& job = *cart.job;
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

// A row not yet written has the placeholder flash address and save unit 0, which are the
// first game's: each job refuses it before anything reaches the writer, so FLASHGAME's save
// (unit 0) stays as it was and no file is made.
TEST(SaveFiles, EntryNotOnTheCartridgeIsRefused) {
  SavesFixture cart;
  ASSERT_TRUE(cart.list.AddRomFile(cart.Game("new.gba", 0x10000, "NEWGAME", "SRAM_V113")).ok());
  const RomEntry& added = cart.list.entries().back();
  ASSERT_FALSE(added.onCard);
  ASSERT_GT(added.saveUnits, 0u);
  ASSERT_EQ(added.saveOffset, 0u);
  WriteBytes(cart.dir / "in.sav", Pattern(32768, 3));
  const std::vector<std::uint8_t> saves = cart.Sram();
  const auto requests = cart.faultIo->injector().requests();
  CartJob& job = *cart.job;
  const struct {
    const char* name;
    std::function<SaveFileResult()> run;
    std::filesystem::path made;  // the file the job would make
  } cases[] = {
      {"restore", [&] { return RestoreCurrentSram(job, &added, cart.dir / "in.sav"); }, {}},
      {"backup", [&] { return BackupCurrentSram(job, &added, cart.dir / "out.sav"); }, cart.dir / "out.sav"},
      {"read back", [&] { return SaveCurrentGame(job, cart.system, &added, cart.dir / "out.gba"); },
       cart.dir / "out.gba"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes = cart.host.Boxes().size();
    const SaveFileResult result = c.run();
    EXPECT_EQ(result.outcome, SaveFileOutcome::kRefused);
    EXPECT_NE(result.message.find(added.path.string() + " is not on the cartridge"), std::string::npos)
        << result.message;
    ASSERT_EQ(cart.host.Boxes().size(), boxes + 1);
    EXPECT_EQ(cart.host.Boxes().back().text, result.message);
    if (!c.made.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.made));
    }
  }
  EXPECT_EQ(cart.faultIo->injector().requests(), requests);
  EXPECT_EQ(cart.Sram(), saves);
}

// Behind the boot loader: GOOD (64 KB, save units 0-1), WRAPS (64 KB, claims 256 save units
// from unit 2: its bank number would wrap onto GOOD's save) and HUGE (claims 65,535 blocks: a
// read-back of 2 GB, and one save unit past the save RAM).
std::vector<std::uint8_t> DamagedCartridge() {
  gba::CartridgeBuilder builder(16 * kMB);
  builder.Add(qz_test::GbaImage(0x8000).bytes(), {.title = "QZBootLoader", .kind = gba::kKindBootLoader, .blocks = 1});
  builder.Add(qz_test::GbaImage(0x10000, 1).bytes(), {.title = "GOOD", .slot = 1, .saveUnits = 2});
  builder.Add(qz_test::GbaImage(0x10000, 2).bytes(), {.title = "WRAPS", .slot = 2, .saveUnits = 256});
  builder.Add(qz_test::GbaImage(0x8000, 3).bytes(), {.title = "HUGE", .slot = 3, .saveUnits = 1, .blocks = 0xFFFF});
  builder.flash().resize(0x30000);
  return builder.flash();
}

// A directory entry that claims more than the cartridge holds is refused by the job that would
// follow it, before anything reaches the writer: no read of 2 GB, no restore over GOOD's save,
// no file made. The part of a game that does lie within the cartridge still works.
TEST(SaveFiles, DamagedDirectoryEntryIsRefused) {
  CartFixture cart(16 * kMB, sim::CartridgeModel::kFirst, DamagedCartridge());
  const std::vector<RomEntry> games = cart.Directory().games;
  ASSERT_EQ(games.size(), 3u);
  const RomEntry& wraps = games[1];
  const RomEntry& huge = games[2];
  ASSERT_EQ(wraps.saveOffset, 2u);
  WriteBytes(cart.dir / "in.sav", Pattern(32768, 3));
  const std::vector<std::uint8_t> saves = cart.Sram();
  const auto requests = cart.faultIo->injector().requests();
  CartJob& job = *cart.job;
  const struct {
    const char* name;
    std::function<SaveFileResult()> run;
    std::string refusal;
    std::filesystem::path made;  // the file the job would make
  } cases[] = {
      {"restore WRAPS", [&] { return RestoreCurrentSram(job, &wraps, cart.dir / "in.sav"); },
       "its save area (units 2 to 257) runs past the end of the 262144-byte save RAM", {}},
      {"backup WRAPS", [&] { return BackupCurrentSram(job, &wraps, cart.dir / "out.sav"); },
       "its save area (units 2 to 257)", cart.dir / "out.sav"},
      {"read back HUGE", [&] { return SaveCurrentGame(job, cart.system, &huge, cart.dir / "out.gba"); },
       "it claims 2147450880 bytes from 0x028000, past the end of the 16777216-byte flash",
       cart.dir / "out.gba"},
      {"backup HUGE", [&] { return BackupCurrentSram(job, &huge, cart.dir / "out.sav"); },
       "its save area (units 258 to 258)", cart.dir / "out.sav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SaveFileResult result = c.run();
    EXPECT_EQ(result.outcome, SaveFileOutcome::kRefused);
    EXPECT_NE(result.message.find(c.refusal), std::string::npos) << result.message;
    EXPECT_EQ(cart.host.Boxes().back().text, result.message);
    if (!c.made.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.made));
    }
  }
  EXPECT_EQ(cart.faultIo->injector().requests(), requests);
  EXPECT_EQ(cart.Sram(), saves);
  // WRAPS's image lies within the flash: it reads back.
  EXPECT_EQ(SaveCurrentGame(job, cart.system, &wraps, cart.dir / "wraps.gba").outcome,
            SaveFileOutcome::kDone);
  EXPECT_EQ(std::filesystem::file_size(cart.dir / "wraps.gba"), 0x10000u);

  // The list's commands follow the same rule, and the status bar says why they are off.
  const struct {
    const RomEntry* game;
    bool image;
    bool save;
    std::uint32_t hint;
  } commands[] = {
      {&games[0], true, true, 0},
      {&wraps, true, false, resources::kStrSelectionDamaged},
      {&huge, false, false, resources::kStrSelectionDamaged},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.game->title);
    const ListCommands available = AvailableCommands(true, 16 * kMB, games, c.game);
    EXPECT_EQ(available.saveCurrent, c.image);
    EXPECT_EQ(available.backupSram, c.save);
    EXPECT_EQ(available.restoreSram, c.save);
    EXPECT_EQ(available.selectionHint, c.hint);
  }
}

TEST(Availability, CartridgeCommandsNeedTheWriterAndACartridge) {
  std::vector<RomEntry> list(2);
  list[1].onCard = true;
  list[0].saveFile = "game.sav";
  const ListCommands none = AvailableCommands(true, 0, list, &list[0]);
  EXPECT_FALSE(none.addGame || none.removeGame || none.writeAll || none.saveCurrent ||
               none.backupSram || none.restoreSram || none.checks || none.saveSets ||
               none.dropSaveFile);
  EXPECT_FALSE(AvailableCommands(false, 32 * kMB, list, &list[1]).backupSram);
  EXPECT_FALSE(AvailableCommands(false, 32 * kMB, list, &list[1]).saveSets);

  const ListCommands mixed = AvailableCommands(true, 32 * kMB, list, &list[1]);
  EXPECT_TRUE(mixed.writeAll && mixed.saveCurrent && mixed.removeGame && mixed.addGame);
  EXPECT_TRUE(mixed.backupSram && mixed.restoreSram && mixed.checks && mixed.saveSets);
  // Only a new row's save file can be dropped: a game on the cartridge has its save there.
  EXPECT_FALSE(mixed.dropSaveFile);
  EXPECT_TRUE(AvailableCommands(true, 32 * kMB, list, &list[0]).dropSaveFile);
  list[0].saveFile.clear();
  EXPECT_FALSE(AvailableCommands(true, 32 * kMB, list, &list[0]).dropSaveFile);
  // The save sets need a game on the cartridge: a list of new files alone has none.
  EXPECT_FALSE(AvailableCommands(true, 32 * kMB, std::vector<RomEntry>(2), nullptr).saveSets);

  EXPECT_FALSE(AvailableCommands(true, 32 * kMB, {}, nullptr).removeGame);
  // The menu lists 127 games: a 128th row could never be written.
  EXPECT_TRUE(AvailableCommands(true, 32 * kMB, std::vector<RomEntry>(126), nullptr).addGame);
  EXPECT_FALSE(AvailableCommands(true, 32 * kMB, std::vector<RomEntry>(127), nullptr).addGame);
}

// The commands on a game follow the selected row, as the jobs do: only a game on the
// cartridge; a file not yet written says why in the status bar.
TEST(Availability, CommandsOnAGameFollowTheSelection) {
  std::vector<RomEntry> list(2);
  list[1].onCard = true;
  const struct {
    const char* name;
    const RomEntry* selected;
    bool on;
    std::uint32_t hint;
  } cases[] = {
      {"nothing selected", nullptr, false, 0},
      {"file not yet written", &list[0], false, resources::kStrSelectionNotOnCartridge},
      {"game on the cartridge", &list[1], true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ListCommands commands = AvailableCommands(true, 32 * kMB, list, c.selected);
    EXPECT_EQ(commands.saveCurrent, c.on);
    EXPECT_EQ(commands.backupSram, c.on);
    EXPECT_EQ(commands.restoreSram, c.on);
    EXPECT_EQ(commands.selectionHint, c.hint);
    EXPECT_TRUE(commands.checks && commands.writeAll && commands.addGame);
  }
}

}  // namespace
}  // namespace qz::test
