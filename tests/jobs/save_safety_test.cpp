// The save safety net on the virtual writer: every save into a folder and back onto its own
// game after the cartridge was formatted and written in another order, snapshots and getting
// them back, and cuts at every request.
#include "qz/jobs/save_safety.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "cart_fixture.h"
#include "qz/jobs/flash_jobs.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/notices.h"
#include "qz/jobs/rom_list.h"
#include "qz/jobs/save_files.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/jobs/rom_check.h"
#include "qz/jobs/sram_banks.h"
#include "qz/link/session_scope.h"
#include "qz/link/status.h"
#include "qz/resources/strings.h"
#include "qz/saves/save_folder.h"

namespace qz::test {
namespace {

// One game image the fixture builds: its header title and code, its length in bytes, and the text
// `MakeGame` writes at offset 0x1000 when the text is not empty.
struct GameFile {
  const char* title;
  const char* code;
  std::uint32_t size;
  const char* saveMarker;  // empty: no save library
};

// ALPHA and CHARLIE have save areas; BRAVO has none.
const GameFile kGames[] = {{"ALPHA", "AALE", kMB, "SRAM_V113"},
                           {"BRAVO", "BBBE", kMB, ""},
                           {"CHARLIE", "CCCE", 2 * kMB, "FLASH512_V131"}};

// Adds to `CartFixture` one image file for each entry of `kGames`, kept in `files` by title. Its
// helpers format and write the cartridge, read its directory back, and read or overwrite the whole
// save RAM, so each test can move games and saves around on the virtual writer.
struct SafetyFixture : CartFixture {
  // A fresh job on the fixture's writer, as a front end makes one per command.
  CartJob Job() { return CartJob(*session, *status, host); }

  // Every image is built before any test body runs, so `WriteInOrder` and the cases below can look
  // a title up in `files` without building it first.
  SafetyFixture() {
    for (const GameFile& game : kGames) files[game.title] = MakeGame(game);
  }

  // The bytes from 0xC0 to the end are `i * 7 + title[0]`, so the same offset holds a different
  // byte in each game. For example, ALPHA's byte at 0xC0 is (192 * 7 + 65) mod 256 = 1409 mod 256
  // = 0x81. The header fields and the save marker are written after the fill, so they replace the
  // filled bytes at their offsets.
  std::filesystem::path MakeGame(const GameFile& game) {
    qz_test::GbaImage image(game.size, 0);
    for (std::size_t i = 0xC0; i < game.size; ++i) {
      image.bytes()[i] = static_cast<std::uint8_t>(i * 7 + game.title[0]);
    }
    image.Title(game.title).GameCode(game.code);
    if (*game.saveMarker != 0) image.Put(0x1000, game.saveMarker);
    const std::filesystem::path path = dir / (std::string(game.title) + ".gba");
    image.Write(path);
    return path;
  }

  // Formats the cartridge, then writes the games of `titles` in that order.
  void WriteInOrder(std::initializer_list<const char*> titles) {
    // The job formats the cartridge first, so the write always starts on an empty directory and
    // the slot numbers follow `titles` from 1 upward.
    CartJob job = Job();
    FormatCart(job);
    RomList list(*session, system, true);
    for (const char* title : titles) EXPECT_TRUE(list.AddRomFile(files[title]).ok());
    WriteContext context = Context();
    // The write must finish as `kDone`, or the slots the tests expect do not exist. Because this
    // is an ASSERT inside a helper, a failure returns only from the helper, and the test goes on.
    ASSERT_EQ(WriteAllGames(context, list.entries(), true).outcome, WriteOutcome::kDone);
  }

  // Reads the directory on every call, so the result shows the latest write and not the games the
  // test started with.
  std::vector<CartGame> Games() { return CartGames(ReadCartDirectory(*job, system).games); }

  // The bytes of `title`'s save area in the save RAM as it is now.
  std::vector<std::uint8_t> SaveOf(const std::string& title) {
    for (const CartGame& game : Games()) {
      if (game.title == title) {
        const std::vector<std::uint8_t> ram = Sram();
        return {ram.begin() + game.saveOffset, ram.begin() + game.saveOffset + game.saveSize};
      }
    }
    return {};
  }

  // Writes the given bytes at offset 0, which replaces the whole save RAM when the vector is
  // `kSaveRamBytes` long. The `BusyScope` marks the session busy for as long as the write runs.
  void PutSaveRam(std::vector<std::uint8_t> ram) {
    CartJob job = Job();
    BusyScope busy(*session);
    WriteSram(job, ram.data(), static_cast<std::uint32_t>(ram.size()), 0);
  }

  std::map<std::string, std::filesystem::path> files;
};

// Builds a byte pattern that depends on `seed`. The `i / 251` term keeps the pattern from
// repeating every 256 bytes. With seed 1, byte 0 is 1, but byte 256 is (3328 + 1 + 1) mod 256 = 2,
// so areas at different offsets hold different bytes.
std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + seed + i / 251);
  return bytes;
}

// Only ALPHA and CHARLIE have save areas, so the backup writes two files, named by slot and title.
// After the rewrite, the restore must find each game by its title and not by its slot: ALPHA moves
// from slot 1 to slot 3, and CHARLIE from slot 3 to slot 1.
TEST(SaveSafety, BackupFormatRewriteInAnotherOrderRestoreGivesEveryGameItsOwnSave) {
  SafetyFixture cart;
  cart.WriteInOrder({"ALPHA", "BRAVO", "CHARLIE"});
  cart.PutSaveRam(Pattern(kSaveRamBytes, 1));
  const std::vector<std::uint8_t> alpha = cart.SaveOf("ALPHA"), charlie = cart.SaveOf("CHARLIE");
  ASSERT_FALSE(alpha.empty());
  ASSERT_FALSE(charlie.empty());

  CartJob job = cart.Job();
  const std::filesystem::path folder = cart.dir / "saves";
  SaveSetReport backup = BackupAllSaves(job, cart.system, folder);
  ASSERT_TRUE(backup.ok) << backup.message;
  EXPECT_EQ(backup.lines.size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(folder / "1-ALPHA.sav"));
  EXPECT_TRUE(std::filesystem::exists(folder / "3-CHARLIE.sav"));
  EXPECT_EQ(qz_test::ReadBytes(folder / "3-CHARLIE.sav"), charlie);

  // The saves are gone with a format, a fresh write in another order and a dead battery.
  cart.WriteInOrder({"CHARLIE", "BRAVO", "ALPHA"});
  // A save RAM of all 0xFF stands for lost saves. It is also what the restore's snapshot must
  // hold.
  cart.PutSaveRam(std::vector<std::uint8_t>(kSaveRamBytes, 0xFF));

  // An empty slot list asks for every save in the folder.
  SaveSetReport restore = RestoreAllSaves(job, cart.system, folder, {});
  ASSERT_TRUE(restore.ok) << restore.message;
  EXPECT_EQ(restore.lines,
            (std::vector<std::string>{resources::Format(resources::kStrSaveRestoredLine, 3u, "ALPHA", 1u),
                                      resources::Format(resources::kStrSaveRestoredLine, 1u, "CHARLIE", 3u)}));
  EXPECT_EQ(cart.SaveOf("ALPHA"), alpha);
  EXPECT_EQ(cart.SaveOf("CHARLIE"), charlie);
  // The restore kept the save RAM it overwrote.
  ASSERT_TRUE(restore.snapshot.has_value());
  EXPECT_EQ(restore.snapshot->job, snapshot_job::kRestoreSaves);
  EXPECT_EQ(*UserSnapshots(cart.system).LoadSaveRam(*restore.snapshot),
            std::vector<std::uint8_t>(kSaveRamBytes, 0xFF));
  // The restore must leave the session not busy once it ends.
  EXPECT_FALSE(cart.session->IsBusy());
}

// The slots asked for name entries of the backup folder: 1 is ALPHA and 2 is CHARLIE. Slot 7 does
// not exist. The report must list the unknown slot, then the restored save, then the skipped one.
TEST(SaveSafety, RestoreSaysWhatItSkippedAndTouchesNothingElse) {
  SafetyFixture cart;
  cart.WriteInOrder({"ALPHA", "CHARLIE"});
  cart.PutSaveRam(Pattern(kSaveRamBytes, 2));
  CartJob job = cart.Job();
  const std::filesystem::path folder = cart.dir / "saves";
  ASSERT_TRUE(BackupAllSaves(job, cart.system, folder).ok);

  // CHARLIE is gone; ALPHA moved; a slot that held no save was asked for.
  cart.WriteInOrder({"BRAVO", "ALPHA"});
  const std::vector<std::uint8_t> before = Pattern(kSaveRamBytes, 3);
  cart.PutSaveRam(before);
  const std::uint32_t slots[] = {2, 1, 7};
  SaveSetReport restore = RestoreAllSaves(job, cart.system, folder, slots);
  ASSERT_TRUE(restore.ok) << restore.message;
  EXPECT_EQ(restore.lines,
            (std::vector<std::string>{resources::Format(resources::kStrUnknownSlot, 7u),
                                      resources::Format(resources::kStrSaveRestoredLine, 2u, "ALPHA", 1u),
                                      resources::Format(resources::kStrSaveSkippedGone, 2u, "CHARLIE")}));
  // Only ALPHA's area changed.
  const std::vector<CartGame> games = cart.Games();
  std::vector<std::uint8_t> expected = before;
  // BRAVO was written first in the second write, so ALPHA is the second game.
  const CartGame& alpha = games[1];
  const std::vector<std::uint8_t> kept = qz_test::ReadBytes(folder / "1-ALPHA.sav");
  // The expected save RAM is the RAM from before the restore with only ALPHA's area replaced by
  // its backup file. Every other byte must come out unchanged.
  std::copy(kept.begin(), kept.end(), expected.begin() + alpha.saveOffset);
  EXPECT_EQ(cart.Sram(), expected);
}

// A restore that cannot keep its snapshot must fail before it writes anything. A job built with
// the guard turned off must restore without a snapshot.
TEST(SaveSafety, ASnapshotThatCannotBeKeptStopsTheRestoreBeforeAnythingChanges) {
  SafetyFixture cart;
  cart.WriteInOrder({"ALPHA", "CHARLIE"});
  cart.PutSaveRam(Pattern(kSaveRamBytes, 4));
  CartJob job = cart.Job();
  const std::filesystem::path folder = cart.dir / "saves";
  ASSERT_TRUE(BackupAllSaves(job, cart.system, folder).ok);
  const std::vector<std::uint8_t> now = Pattern(kSaveRamBytes, 5);
  cart.PutSaveRam(now);

  // The state folder is a file: nothing can be written there.
  qz_test::WriteText(cart.dir / "state", "x");
  cart.system.SetStateFolder(cart.dir / "state");
  SaveSetReport restore = RestoreAllSaves(job, cart.system, folder, {});
  EXPECT_FALSE(restore.ok);
  EXPECT_NE(restore.message.find(resources::Text(resources::kStrSnapshotStopped)), std::string::npos)
      << restore.message;
  // The failed restore left the save RAM exactly as it was.
  EXPECT_EQ(cart.Sram(), now);

  // Turned off by the user, the restore goes on without one.
  CartJob unguarded(*cart.session, *cart.status, cart.host, false);
  restore = RestoreAllSaves(unguarded, cart.system, folder, {});
  EXPECT_TRUE(restore.ok) << restore.message;
  EXPECT_FALSE(restore.snapshot.has_value());
  EXPECT_NE(cart.Sram(), now);
}

// A snapshot records the save RAM and the games on the cartridge. When the games match, it comes
// back whole. When they do not, each game gets its own area. An export gives a folder that can be
// read as saves.
TEST(SaveSafety, SnapshotComesBackWholeOrPerGameAndExportsAsAFolder) {
  SafetyFixture cart;
  cart.WriteInOrder({"ALPHA", "BRAVO", "CHARLIE"});
  const std::vector<std::uint8_t> original = Pattern(kSaveRamBytes, 6);
  cart.PutSaveRam(original);
  CartJob job = cart.Job();
  Result<std::optional<SnapshotInfo>> kept = KeepSnapshot(job, cart.system, snapshot_job::kFormat);
  ASSERT_TRUE(kept.ok()) << kept.message();
  ASSERT_TRUE(kept->has_value());
  const std::string id = (*kept)->id;
  EXPECT_EQ((*kept)->games, cart.Games());

  // Same games: the whole save RAM comes back.
  cart.PutSaveRam(Pattern(kSaveRamBytes, 7));
  // The games are still those the snapshot recorded, so the restore writes the whole save RAM
  // back, and its report has one line naming the snapshot id.
  SaveSetReport whole = RestoreSnapshot(job, cart.system, id, {});
  ASSERT_TRUE(whole.ok) << whole.message;
  EXPECT_EQ(whole.lines, std::vector<std::string>{resources::Format(resources::kStrWholeSaveRamRestored, id.c_str())});
  EXPECT_EQ(cart.Sram(), original);

  // Written again in another order: each game gets its own save.
  const std::vector<std::uint8_t> alpha = cart.SaveOf("ALPHA"), charlie = cart.SaveOf("CHARLIE");
  // Dropping BRAVO and swapping the order moves both save areas, so the restore can no longer copy
  // the save RAM whole.
  cart.WriteInOrder({"CHARLIE", "ALPHA"});
  cart.PutSaveRam(std::vector<std::uint8_t>(kSaveRamBytes, 0));
  SaveSetReport perGame = RestoreSnapshot(job, cart.system, id, {});
  ASSERT_TRUE(perGame.ok) << perGame.message;
  EXPECT_EQ(cart.SaveOf("ALPHA"), alpha);
  EXPECT_EQ(cart.SaveOf("CHARLIE"), charlie);

  SaveSetReport exported = ExportSnapshot(cart.system, id, cart.dir / "export");
  ASSERT_TRUE(exported.ok) << exported.message;
  Result<SaveFolder> folder = ReadSaveFolder(cart.dir / "export", FolderKind::kSaves);
  ASSERT_TRUE(folder.ok()) << folder.message();
  ASSERT_EQ(folder->files.size(), 2u);
  // The second file of the exported folder must hold CHARLIE's save.
  EXPECT_EQ(*ReadFolderFile(cart.dir / "export", folder->files[1]), charlie);

  // A snapshot id that the store does not hold fails.
  EXPECT_FALSE(RestoreSnapshot(job, cart.system, "20000101-000000", {}).ok);
}

// Each dump is named by slot and title. It must equal the flash bytes at the game's offset for its
// ROM length, and the folder must read as a games folder.
TEST(SaveSafety, ReadAllGamesGivesEveryImageAsOnTheCartridge) {
  SafetyFixture cart;
  cart.WriteInOrder({"ALPHA", "BRAVO"});
  CartJob job = cart.Job();
  SaveSetReport read = ReadAllGames(job, cart.system, cart.dir / "games");
  ASSERT_TRUE(read.ok) << read.message;
  const std::vector<CartGame> games = cart.Games();
  EXPECT_EQ(qz_test::ReadBytes(cart.dir / "games" / "2-BRAVO.gba"),
            cart.Flash(games[1].flashOffset, games[1].romSize));
  EXPECT_TRUE(ReadSaveFolder(cart.dir / "games", FolderKind::kGames).ok());
}

// Every job that can change the save RAM or the games it belongs to keeps a snapshot first,
// and that snapshot gives the saves back byte for byte once the games are on the cartridge
// again.
TEST(SaveSafety, EveryDestructiveJobKeepsTheSavesItChanges) {
  using Run = std::function<std::optional<SnapshotInfo>(SafetyFixture&, CartJob&)>;
  // This is a save RAM unlike the one each case starts from. A folder or snapshot taken of it lets
  // the checks tell the restored data apart from the data the job's own snapshot kept.
  const std::vector<std::uint8_t> other = Pattern(kSaveRamBytes, 40);
  const struct {
    const char* job;
    Run run;
  } cases[] = {
      {snapshot_job::kRestore,
       [](SafetyFixture& f, CartJob& job) {
         // Restores a 100-byte file into the first game's save area. That is enough to change the
         // save RAM.
         const std::vector<RomEntry> games = ReadCartDirectory(*f.job, f.system).games;
         qz_test::WriteText(f.dir / "in.sav", std::string(100, 'x'));
         return RestoreCurrentSram(job, &games[0], f.dir / "in.sav").snapshot;
       }},
      {snapshot_job::kRestoreSaves,
       [&](SafetyFixture& f, CartJob& job) {
         const std::vector<std::uint8_t> now = f.Sram();
         f.PutSaveRam(other);
         EXPECT_TRUE(BackupAllSaves(job, f.system, f.dir / "other").ok);
         f.PutSaveRam(now);
         return RestoreAllSaves(job, f.system, f.dir / "other", {}).snapshot;
       }},
      {snapshot_job::kRestoreSnapshot,
       [&](SafetyFixture& f, CartJob& job) {
         const std::vector<std::uint8_t> now = f.Sram();
         f.PutSaveRam(other);
         // Keeps a snapshot of `other` under the format label and restores it after the starting
         // RAM is back. Only the restore's own snapshot must hold the starting RAM.
         Result<std::optional<SnapshotInfo>> kept = KeepSnapshot(job, f.system, snapshot_job::kFormat);
         f.PutSaveRam(now);
         return RestoreSnapshot(job, f.system, (*kept)->id, {}).snapshot;
       }},
      {snapshot_job::kSramCheck,
       [](SafetyFixture& f, CartJob& job) { return SramCheckCommand(job, SramPatternFile(f.system)).snapshot; }},
      {snapshot_job::kBatteryCheck,
       [](SafetyFixture&, CartJob& job) { return BatteryCheckCommand(job).snapshot; }},
      {snapshot_job::kSramPattern,
       [](SafetyFixture& f, CartJob& job) { return RecheckSramCommand(job, f.dir / "new.chk").snapshot; }},
      {snapshot_job::kSramPattern,
       [](SafetyFixture& f, CartJob& job) { return WriteSramChkCommand(job, f.dir / "new.chk").snapshot; }},
      {snapshot_job::kRomCheck,
       [](SafetyFixture&, CartJob& job) { return RomCheckCommand(job, 0, {}).snapshot; }},
      {snapshot_job::kFormat, [](SafetyFixture&, CartJob& job) { return FormatCommand(job, {}).snapshot; }},
      {snapshot_job::kWrite,
       [](SafetyFixture& f, CartJob&) {
         // The list does not show the games on the cartridge: the write starts from address 0.
         RomList list(*f.session, f.system, true);
         // BRAVO alone goes to address 0, over the games already there.
         EXPECT_TRUE(list.AddRomFile(f.files["BRAVO"]).ok());
         WriteContext context = f.Context();
         return WriteAllGames(context, list.entries(), true).snapshot;
       }},
  };
  // Each case gets a fresh fixture, so no case sees the snapshots or the cartridge another case
  // left behind.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.job);
    SafetyFixture cart;
    // Any question a job asks is answered yes, so each job goes ahead to the step that needs the
    // snapshot.
    cart.host.SetDefaultAnswer(Answer::kYes);
    cart.WriteInOrder({"ALPHA", "BRAVO", "CHARLIE"});
    const std::vector<CartGame> games = cart.Games();
    const std::vector<std::uint8_t> saves = Pattern(kSaveRamBytes, 41);
    cart.PutSaveRam(saves);
    CartJob job = cart.Job();
    const std::optional<SnapshotInfo> snapshot = c.run(cart, job);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->job, c.job);
    EXPECT_EQ(snapshot->games, games);
    EXPECT_EQ(*UserSnapshots(cart.system).LoadSaveRam(*snapshot), saves);

    // Jobs that format or rewrite change the games. Writing the same three games back in the same
    // order makes them match the snapshot, so the restore takes the whole save RAM path, and the
    // RAM must equal `saves` byte for byte.
    if (cart.Games() != games) cart.WriteInOrder({"ALPHA", "BRAVO", "CHARLIE"});
    ASSERT_TRUE(RestoreSnapshot(job, cart.system, snapshot->id, {}).ok);
    EXPECT_EQ(cart.Sram(), saves);
  }
}

// Cut by an unplugged writer at any request, a backup of every save leaves the earlier folder
// as it was, and a restore of every save leaves the save RAM as it was or a snapshot that holds
// it.
TEST(SaveSafety, CutAtAnyRequestLosesNoSave) {
  SafetyFixture cart;
  cart.WriteInOrder({"ALPHA", "CHARLIE"});
  cart.PutSaveRam(Pattern(kSaveRamBytes, 8));
  const std::filesystem::path folder = cart.dir / "saves";
  {
    CartJob job = cart.Job();
    ASSERT_TRUE(BackupAllSaves(job, cart.system, folder).ok);
  }
  // These bytes are taken before any cut. Every cut backup must leave them as they are.
  const std::vector<std::uint8_t> earlierFile = qz_test::ReadBytes(folder / "1-ALPHA.sav");
  const std::vector<std::uint8_t> earlierManifest = qz_test::ReadBytes(folder / kManifestName);
  const std::vector<std::uint8_t> now = Pattern(kSaveRamBytes, 9);
  cart.PutSaveRam(now);

  // A second session and status built over a wrapper around the fixture's virtual IO that counts
  // requests and can unplug the link. Refreshing the status at construction already sends
  // requests.
  struct CutLink {
    CutLink(CartFixture& cart, sim::RequestFaults faults)
        : io(*cart.virtualIo, faults),
          session(io, cart.registry, cart.system, cart.host),
          status(session, cart.system) {
      status.Refresh();
    }
    sim::FaultDeviceIo io;
    DeviceSession session;
    DeviceStatus status;
  };
  // `opened` is the number of requests a link sends just by being built. The cut points are
  // counted from there.
  const std::uint64_t opened = CutLink(cart, {}).io.injector().requests();
  // Runs a job over a link that is never cut and returns how many requests the job itself sent.
  const auto sent = [&](const std::function<void(CartJob&)>& run) {
    CutLink probe(cart, {});
    CartJob job(probe.session, probe.status, cart.host);
    run(job);
    return probe.io.injector().requests() - opened;
  };

  // The probe backs up into another folder, so the `saves` folder keeps the bytes taken above.
  const std::uint64_t backupRequests =
      sent([&](CartJob& job) { ASSERT_TRUE(BackupAllSaves(job, cart.system, cart.dir / "probe").ok); });
  ASSERT_GE(backupRequests, 16u);  // at least a request per bank of save RAM
  for (std::uint64_t k = 1; k <= backupRequests; ++k) {
    SCOPED_TRACE("backup unplugged before request " + std::to_string(k));
    sim::RequestFaults faults;
    // The link allows `opened + k - 1` requests, so the job's k-th request is the first to fail.
    // For example, with k = 1 the job's very first request fails.
    faults.unplugAfter = opened + k - 1;
    CutLink cut(cart, faults);
    CartJob job(cut.session, cut.status, cart.host);
    EXPECT_FALSE(BackupAllSaves(job, cart.system, folder).ok);
    EXPECT_EQ(qz_test::ReadBytes(folder / "1-ALPHA.sav"), earlierFile);
    EXPECT_EQ(qz_test::ReadBytes(folder / kManifestName), earlierManifest);
  }

  // A restore changes the save RAM, so the loop below puts `now` back before each cut.
  const std::uint64_t restoreRequests = sent([&](CartJob& job) {
    ASSERT_TRUE(RestoreAllSaves(job, cart.system, folder, {}).ok);
  });
  std::uint64_t cutWhileWriting = 0;
  for (std::uint64_t k = 1; k <= restoreRequests; ++k) {
    SCOPED_TRACE("restore unplugged before request " + std::to_string(k));
    cart.PutSaveRam(now);
    const std::vector<SnapshotInfo> earlier = UserSnapshots(cart.system).List();
    // The front of `List` is taken as the newest snapshot. An empty list gives an empty id.
    const std::string newestBefore = earlier.empty() ? "" : earlier.front().id;
    sim::RequestFaults faults;
    faults.unplugAfter = opened + k - 1;
    CutLink cut(cart, faults);
    CartJob job(cut.session, cut.status, cart.host);
    const SaveSetReport restore = RestoreAllSaves(job, cart.system, folder, {});
    EXPECT_FALSE(restore.ok);
    const std::vector<SnapshotInfo> snapshots = UserSnapshots(cart.system).List();
    // A save RAM that differs from `now` means some write got through before the cut. A newer
    // snapshot must then exist and hold `now`.
    if (cart.Sram() != now) {
      // Something was written: only after the snapshot that holds the save RAM as it was.
      ++cutWhileWriting;
      ASSERT_FALSE(snapshots.empty());
      ASSERT_NE(snapshots.front().id, newestBefore);
      EXPECT_EQ(*UserSnapshots(cart.system).LoadSaveRam(snapshots.front()), now);
    }
  }
  // At least one cut must have landed after the writing began, or the check in the branch above
  // never ran.
  EXPECT_GT(cutWhileWriting, 0u);
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

// The area is 0x8000 bytes. A file 16 bytes longer than its save has a clock, which is dropped.
// For example, 0x210 bytes keep 0x200 and drop the clock. A file that is longer than the area with
// no clock, or an empty file, fails, and the message names the file.
TEST(SaveWithGame, SaveFilesAsEmulatorsWriteThemFitTheArea) {
  qz_test::ScratchDir dir;
  const struct {
    const char* name;
    std::size_t size;
    bool ok;
    std::size_t kept;  // bytes of the file in the area
    bool clock;
  } cases[] = {
      {"raw, the area's size", 0x8000, true, 0x8000, false},
      {"shorter", 0x2000, true, 0x2000, false},
      {"with a clock", 0x8000 + 16, true, 0x8000, true},
      {"shorter with a clock", 0x200 + 16, true, 0x200, true},
      {"longer", 0x10000, false, 0, false},
      {"empty", 0, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> bytes = Pattern(c.size, 3);
    const std::filesystem::path file = dir / "game.sav";
    // `trunc` makes each case replace the previous case's file instead of leaving its longer tail
    // behind.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    Result<FittedSave> fitted = FitSaveFile(file, 0x8000);
    ASSERT_EQ(fitted.ok(), c.ok) << fitted.message();
    if (!c.ok) {
      EXPECT_NE(fitted.message().find("game.sav"), std::string::npos) << fitted.message();
      continue;
    }
    // Bytes of the area past the kept length are expected to be 0xFF.
    std::vector<std::uint8_t> expected(0x8000, 0xFF);
    std::copy_n(bytes.begin(), c.kept, expected.begin());
    EXPECT_EQ(fitted->bytes, expected);
    EXPECT_EQ(fitted->clockDropped, c.clock);
  }
}

// A `.sav` file next to a game file is written into that game's area once the game is written. A
// file too long for the area is reported and leaves the area alone.
TEST(SaveWithGame, ASaveBesideTheGameGoesIntoItsAreaOnceTheGameIsWritten) {
  SafetyFixture cart;
  cart.WriteInOrder({"BRAVO"});
  // Zeroing the save RAM first lets the test prove later that ALPHA's area was never written.
  cart.PutSaveRam(std::vector<std::uint8_t>(kSaveRamBytes, 0x00));
  // CHARLIE's save as an emulator wrote it, clock and all; ALPHA's too long for its area.
  const std::vector<std::uint8_t> charlie = Pattern(0x10000, 9);
  std::vector<std::uint8_t> withClock = charlie;
  // The 16 extra bytes of 0x77 are the clock that must be dropped.
  withClock.resize(charlie.size() + 16, 0x77);
  std::ofstream(cart.dir / "CHARLIE.sav", std::ios::binary)
      .write(reinterpret_cast<const char*>(withClock.data()), static_cast<std::streamsize>(withClock.size()));
  qz_test::WriteText(cart.dir / "ALPHA.sav", std::string(0x20000, 'a'));

  RomList list(*cart.session, cart.system, true);
  // The list starts with the cartridge's BRAVO, so ALPHA is entry 1 and CHARLIE is entry 2.
  list.ShowCartridge(cart.Directory());
  ASSERT_TRUE(list.AddRomFile(cart.files["ALPHA"]).ok());
  ASSERT_TRUE(list.AddRomFile(cart.files["CHARLIE"]).ok());
  EXPECT_EQ(list.entries()[2].saveFile, cart.dir / "CHARLIE.sav");
  WriteContext context = cart.Context();
  const WriteReport report = WriteAllGames(context, list.entries(), true);
  ASSERT_EQ(report.outcome, WriteOutcome::kDone);
  // Save reports follow the added games: ALPHA first, not written; CHARLIE second, written with
  // its clock dropped.
  ASSERT_EQ(report.saves.size(), 2u);
  EXPECT_FALSE(report.saves[0].written);
  EXPECT_TRUE(report.saves[1].written);
  EXPECT_TRUE(report.saves[1].clockDropped);

  std::vector<std::uint8_t> expected = charlie;
  // CHARLIE's save is padded with 0xFF to the size of its area.
  expected.resize(cart.SaveOf("CHARLIE").size(), 0xFF);
  EXPECT_EQ(cart.SaveOf("CHARLIE"), expected);
  EXPECT_EQ(cart.SaveOf("ALPHA"), std::vector<std::uint8_t>(cart.SaveOf("ALPHA").size(), 0x00));
  const std::vector<Notice> notices = WriteNotices(report, list.entries());
  const auto said = [&](const std::string& text) {
    return std::any_of(notices.begin(), notices.end(), [&](const Notice& n) { return n.text == text; });
  };
  EXPECT_TRUE(said(resources::Format(resources::kStrSaveWithGameClockDropped,
                                     (cart.dir / "CHARLIE.sav").c_str(), cart.files["CHARLIE"].c_str())));
  // The not-written notice wraps the too-long text, which names the file, its 0x20000 bytes and
  // ALPHA's area size.
  EXPECT_TRUE(said(resources::Format(
      resources::kStrSaveWithGameNotWritten, cart.files["ALPHA"].c_str(),
      resources::Format(resources::kStrSaveWithGameTooLong, (cart.dir / "ALPHA.sav").c_str(), 0x20000ull,
                        cart.SaveOf("ALPHA").size() == 0 ? 0u : static_cast<unsigned>(cart.SaveOf("ALPHA").size()))
          .c_str())));
}

}  // namespace
}  // namespace qz::test
