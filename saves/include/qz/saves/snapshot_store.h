// Snapshots of a cartridge's save RAM, kept before every job that can change the saves or the
// games they belong to. A snapshot is a folder <root>/<cartridge>/<id>/ holding the whole save
// RAM (saveram.bin) and snapshot.json (time, job, cartridge, the directory's games, the save
// RAM's SHA-256). It is written into a hidden folder beside it, each file flushed to the disk,
// and renamed into place only when whole: a cut leaves no snapshot rather than half of one.
// The store keeps at most a number of snapshots per cartridge and a number of bytes in all,
// dropping the oldest first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "qz/platform/result.h"
#include "qz/saves/saved_game.h"

namespace qz {

struct SnapshotLimits {
  std::size_t perCartridge = 50;
  std::uint64_t totalBytes = 64ull << 20;
};

struct SnapshotInfo {
  std::string id;          // "20261213-153012" (UTC), with "-2", "-3" ... when taken in one second
  std::string job;         // the job it was kept before, e.g. "format"
  std::int64_t time = 0;   // seconds since 1970 (UTC)
  CartridgeKey cart;
  std::vector<CartGame> games;  // the directory when it was kept
  std::uint32_t saveRamSize = 0;
  std::string sha256;      // of the save RAM
  std::uint64_t bytes = 0; // what it takes on the disk
  std::filesystem::path folder;
};

// Writes a file whole or not at all; the store's files go through it (tests pass one that
// fails as a full or read-only disk does).
using FileWriter = std::function<Status(const std::filesystem::path&, std::string_view)>;

class SnapshotStore {
 public:
  // `root` is made on the first Keep. `writer` defaults to WriteFileAtomically.
  explicit SnapshotStore(std::filesystem::path root, SnapshotLimits limits = {},
                         FileWriter writer = {});

  // Keeps `saveRam` and `games` of `cart` as the snapshot taken before `job` at `time`, then
  // drops the oldest snapshots beyond the limits (never the one just kept). Fails, naming the
  // folder and the cause, when it cannot be written whole: then no snapshot was added.
  Result<SnapshotInfo> Keep(const CartridgeKey& cart, std::string_view job, std::int64_t time,
                            std::span<const CartGame> games,
                            std::span<const std::uint8_t> saveRam);

  // Every snapshot, newest first; with `cart`, that cartridge's only. Damaged or partial
  // folders are left out.
  std::vector<SnapshotInfo> List(std::optional<CartridgeKey> cart = std::nullopt) const;

  // The snapshot `id`; fails with "There is no snapshot ID." when none has it.
  Result<SnapshotInfo> Find(std::string_view id) const;

  // The snapshot's save RAM, checked against its checksum.
  Result<std::vector<std::uint8_t>> LoadSaveRam(const SnapshotInfo& snapshot) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  void Prune(const SnapshotInfo& kept) const;

  std::filesystem::path root_;
  SnapshotLimits limits_;
  FileWriter writer_;
};

// The time as a snapshot id ("20261213-153012", UTC).
std::string SnapshotStamp(std::int64_t time);

}  // namespace qz
