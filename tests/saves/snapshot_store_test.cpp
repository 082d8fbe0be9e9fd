#include "qz/saves/snapshot_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "qz/resources/strings.h"
#include "qz_test/scratch_dir.h"

namespace qz {
namespace {

constexpr std::int64_t kDay = 1797120000;  // 2026-12-13 00:00 UTC
const CartridgeKey kCartA{0x00890089, 32u << 20};
const CartridgeKey kCartB{0x00890089, 16u << 20};

std::vector<CartGame> Games() {
  CartGame game;
  game.slot = 1;
  game.title = "ALPHA";
  game.gameCode = "AAAE";
  game.flashOffset = 0x8000;
  game.romSize = 0x40000;
  game.saveSize = 0x8000;
  return {game};
}

std::vector<std::uint8_t> Ram(std::uint8_t fill, std::size_t size = 0x40000) {
  return std::vector<std::uint8_t>(size, fill);
}

std::vector<std::string> Ids(const std::vector<SnapshotInfo>& list) {
  std::vector<std::string> ids;
  for (const SnapshotInfo& info : list) ids.push_back(info.id);
  return ids;
}

TEST(SnapshotStore, KeptSnapshotListsAndLoadsBackByteForByte) {
  qz_test::ScratchDir dir;
  SnapshotStore store(dir / "snapshots");
  std::vector<std::uint8_t> ram = Ram(0x5a);
  ram[7] = 1;
  Result<SnapshotInfo> kept = store.Keep(kCartA, "format", kDay + 3600, Games(), ram);
  ASSERT_TRUE(kept.ok()) << kept.message();
  EXPECT_EQ(kept->id, "20261213-010000");

  const std::vector<SnapshotInfo> list = store.List(kCartA);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].job, "format");
  EXPECT_EQ(list[0].games, Games());
  EXPECT_EQ(list[0].cart, kCartA);
  EXPECT_TRUE(store.List(kCartB).empty());
  Result<SnapshotInfo> found = store.Find(kept->id);
  ASSERT_TRUE(found.ok());
  EXPECT_EQ(*store.LoadSaveRam(*found), ram);
  EXPECT_FALSE(store.Find("20200101-000000").ok());
}

TEST(SnapshotStore, SnapshotsOfOneSecondGetTheirOwnIds) {
  qz_test::ScratchDir dir;
  SnapshotStore store(dir.path());
  ASSERT_TRUE(store.Keep(kCartA, "format", kDay, Games(), Ram(1)).ok());
  ASSERT_TRUE(store.Keep(kCartB, "format", kDay, Games(), Ram(2)).ok());
  ASSERT_TRUE(store.Keep(kCartA, "rom check", kDay, Games(), Ram(3)).ok());
  EXPECT_EQ(Ids(store.List()),
            (std::vector<std::string>{"20261213-000000-3", "20261213-000000-2", "20261213-000000"}));
  EXPECT_EQ(*store.LoadSaveRam(*store.Find("20261213-000000-2")), Ram(2));
}

TEST(SnapshotStore, OldestGoFirstBeyondEitherLimit) {
  qz_test::ScratchDir dir;
  // Each snapshot is 1 KB of save RAM plus its description.
  SnapshotStore store(dir.path(), SnapshotLimits{3, 5 * 1024});
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(store.Keep(kCartA, "format", kDay + i, Games(), Ram(i, 1024)).ok());
  }
  EXPECT_EQ(Ids(store.List(kCartA)),
            (std::vector<std::string>{"20261213-000003", "20261213-000002", "20261213-000001"}));
  // The other cartridge's snapshots count toward the bytes: the oldest of all go.
  ASSERT_TRUE(store.Keep(kCartB, "format", kDay + 10, Games(), Ram(9, 1024)).ok());
  ASSERT_TRUE(store.Keep(kCartB, "format", kDay + 11, Games(), Ram(9, 1024)).ok());
  EXPECT_EQ(Ids(store.List()), (std::vector<std::string>{"20261213-000011", "20261213-000010",
                                                         "20261213-000003"}));
  // One larger than the whole limit is still kept: it is the newest.
  ASSERT_TRUE(store.Keep(kCartA, "format", kDay + 20, Games(), Ram(9, 8 * 1024)).ok());
  EXPECT_EQ(Ids(store.List()), std::vector<std::string>{"20261213-000020"});
}

TEST(SnapshotStore, ASnapshotThatCannotBeWrittenWholeLeavesNone) {
  qz_test::ScratchDir dir;
  for (int failAt : {1, 2}) {
    int calls = 0;
    SnapshotStore store(dir / "s", {}, [&](const std::filesystem::path&, std::string_view) {
      return ++calls == failAt ? Status::Fail(std::strerror(ENOSPC)) : Status::Ok();
    });
    Result<SnapshotInfo> kept = store.Keep(kCartA, "format", kDay, Games(), Ram(1));
    ASSERT_FALSE(kept.ok()) << failAt;
    EXPECT_NE(kept.message().find(std::strerror(ENOSPC)), std::string::npos) << kept.message();
    EXPECT_NE(kept.message().find(CartridgeFolderName(kCartA)), std::string::npos);
    EXPECT_TRUE(store.List().empty());
    EXPECT_TRUE(std::filesystem::is_empty(dir / "s" / CartridgeFolderName(kCartA))) << failAt;
  }
  // A store whose folder cannot be made (a file is in its place).
  std::ofstream(dir / "file") << "x";
  SnapshotStore blocked(dir / "file" / "snapshots");
  EXPECT_FALSE(blocked.Keep(kCartA, "format", kDay, Games(), Ram(1)).ok());
}

TEST(SnapshotStore, PartialAndDamagedSnapshotsAreNeitherListedNorLoaded) {
  qz_test::ScratchDir dir;
  SnapshotStore store(dir.path());
  Result<SnapshotInfo> kept = store.Keep(kCartA, "format", kDay, Games(), Ram(1));
  ASSERT_TRUE(kept.ok());
  // A cut left a partial folder behind: not listed, and cleared by the next Keep.
  const std::filesystem::path partial = dir / CartridgeFolderName(kCartA) / ".20261213-000005.partial";
  std::filesystem::create_directories(partial);
  std::ofstream(partial / "saveram.bin") << "half";
  EXPECT_EQ(store.List().size(), 1u);
  ASSERT_TRUE(store.Keep(kCartA, "format", kDay + 9, Games(), Ram(2)).ok());
  EXPECT_FALSE(std::filesystem::exists(partial));

  // Its save RAM changed on the disk: found by the checksum.
  std::ofstream(kept->folder / "saveram.bin", std::ios::binary | std::ios::trunc)
      << std::string(0x40000, '\x02');
  Result<std::vector<std::uint8_t>> ram = store.LoadSaveRam(*store.Find(kept->id));
  ASSERT_FALSE(ram.ok());
  EXPECT_NE(ram.message().find(kept->id), std::string::npos) << ram.message();
  // Its description is not ours: not listed.
  std::ofstream(kept->folder / "snapshot.json", std::ios::trunc) << "{}";
  EXPECT_EQ(store.List().size(), 1u);
}

}  // namespace
}  // namespace qz
