#include "qz/saves/snapshot_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <system_error>

#include "game_json.h"
#include "qz/platform/atomic_file.h"
#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "qz/resources/strings.h"
#include "qz/saves/digest.h"

namespace qz {

namespace {

using resources::Format;

constexpr char kSaveRamFile[] = "saveram.bin";
constexpr char kInfoFile[] = "snapshot.json";
constexpr std::uint64_t kMaxInfoBytes = 1u << 20;
constexpr std::uint64_t kMaxSaveRamBytes = 1u << 20;

// Flushes a folder's entries (a rename into it) to the disk.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool Hidden(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  return name.empty() || name.front() == '.';
}

std::optional<SnapshotInfo> ReadInfo(const std::filesystem::path& folder) {
  FileResult<std::string> text = ReadFileText(folder / kInfoFile, kMaxInfoBytes);
  if (!text) return std::nullopt;
  const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  SnapshotInfo info;
  try {
    info.id = json.at("id").get<std::string>();
    info.job = json.at("job").get<std::string>();
    info.time = json.at("time").get<std::int64_t>();
    info.cart = CartridgeFromJson(json.at("cartridge"));
    for (const nlohmann::json& game : json.at("games")) info.games.push_back(GameFromJson(game));
    info.saveRamSize = json.at("saveRamSize").get<std::uint32_t>();
    info.sha256 = json.at("sha256").get<std::string>();
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
  if (info.id != folder.filename().string()) return std::nullopt;
  info.folder = folder;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code sizeError;
    const auto size = entry.file_size(sizeError);
    if (!sizeError) info.bytes += size;
  }
  return info;
}

}  // namespace

std::string SnapshotStamp(std::int64_t time) {
  const std::time_t t = static_cast<std::time_t>(time);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  return stamp;
}

SnapshotStore::SnapshotStore(std::filesystem::path root, SnapshotLimits limits, FileWriter writer)
    : root_(std::move(root)), limits_(limits), writer_(std::move(writer)) {
  if (!writer_) {
    writer_ = [](const std::filesystem::path& path, std::string_view contents) {
      return WriteFileAtomically(path, contents);
    };
  }
}

Result<SnapshotInfo> SnapshotStore::Keep(const CartridgeKey& cart, std::string_view job,
                                         std::int64_t time, std::span<const CartGame> games,
                                         std::span<const std::uint8_t> saveRam) {
  const std::filesystem::path cartFolder = root_ / CartridgeFolderName(cart);
  const auto fail = [&](const std::string& why) {
    return Status::Fail(Format(resources::kStrSnapshotNotKept, cartFolder.c_str(), why.c_str()));
  };
  std::error_code error;
  std::filesystem::create_directories(cartFolder, error);
  if (error) return fail(error.message());
  // What a cut left half-written before is no snapshot.
  for (const auto& entry : std::filesystem::directory_iterator(cartFolder, error)) {
    std::error_code ignored;
    if (Hidden(entry.path())) std::filesystem::remove_all(entry.path(), ignored);
  }

  SnapshotInfo info;
  const std::string stamp = SnapshotStamp(time);
  info.id = stamp;
  for (int n = 2; Find(info.id).ok(); ++n) info.id = stamp + "-" + std::to_string(n);
  info.job = std::string(job);
  info.time = time;
  info.cart = cart;
  info.games.assign(games.begin(), games.end());
  info.saveRamSize = static_cast<std::uint32_t>(saveRam.size());
  info.sha256 = Sha256Hex(saveRam);
  info.folder = cartFolder / info.id;

  nlohmann::json gamesJson = nlohmann::json::array();
  for (const CartGame& game : games) gamesJson.push_back(GameJson(game));
  const std::string infoText =
      nlohmann::json{{"id", info.id},           {"job", info.job},
                     {"time", info.time},       {"cartridge", CartridgeJson(cart)},
                     {"games", gamesJson},      {"saveRamSize", info.saveRamSize},
                     {"sha256", info.sha256}}
          .dump(2) + "\n";

  const std::filesystem::path partial = cartFolder / ("." + info.id + ".partial");
  std::filesystem::create_directory(partial, error);
  if (error) return fail(error.message());
  const std::string_view ram(reinterpret_cast<const char*>(saveRam.data()), saveRam.size());
  Status status = writer_(partial / kSaveRamFile, ram);
  if (status) status = writer_(partial / kInfoFile, infoText);
  if (status) {
    std::filesystem::rename(partial, info.folder, error);
    if (error) status = Status::Fail(error.message());
  }
  if (!status) {
    std::error_code ignored;
    std::filesystem::remove_all(partial, ignored);
    return fail(status.message());
  }
  SyncFolder(cartFolder);
  info.bytes = saveRam.size() + infoText.size();
  Prune(info);
  return info;
}

void SnapshotStore::Prune(const SnapshotInfo& kept) const {
  std::uint64_t total = 0;
  std::size_t sameCart = 0;
  for (const SnapshotInfo& snapshot : List()) {
    const bool mine = snapshot.cart == kept.cart;
    if (mine) ++sameCart;
    total += snapshot.bytes;
    const bool over = (mine && sameCart > limits_.perCartridge) || total > limits_.totalBytes;
    if (over && snapshot.id != kept.id) {
      std::error_code ignored;
      std::filesystem::remove_all(snapshot.folder, ignored);
      total -= snapshot.bytes;
      if (mine) --sameCart;
    }
  }
}

std::vector<SnapshotInfo> SnapshotStore::List(std::optional<CartridgeKey> cart) const {
  std::vector<SnapshotInfo> found;
  std::error_code error;
  for (const auto& cartEntry : std::filesystem::directory_iterator(root_, error)) {
    if (Hidden(cartEntry.path()) || !cartEntry.is_directory()) continue;
    if (cart && cartEntry.path().filename() != CartridgeFolderName(*cart)) continue;
    std::error_code inner;
    for (const auto& entry : std::filesystem::directory_iterator(cartEntry.path(), inner)) {
      if (Hidden(entry.path()) || !entry.is_directory()) continue;
      if (std::optional<SnapshotInfo> info = ReadInfo(entry.path())) found.push_back(std::move(*info));
    }
  }
  std::sort(found.begin(), found.end(), [](const SnapshotInfo& a, const SnapshotInfo& b) {
    return a.time != b.time ? a.time > b.time : a.id > b.id;
  });
  return found;
}

Result<SnapshotInfo> SnapshotStore::Find(std::string_view id) const {
  for (SnapshotInfo& info : List()) {
    if (info.id == id) return std::move(info);
  }
  return Status::Fail(Format(resources::kStrSnapshotUnknown, std::string(id).c_str()));
}

Result<std::vector<std::uint8_t>> SnapshotStore::LoadSaveRam(const SnapshotInfo& snapshot) const {
  const std::filesystem::path path = snapshot.folder / kSaveRamFile;
  FileResult<std::string> bytes = ReadFileText(path, kMaxSaveRamBytes);
  const auto damaged = [&](const std::string& why) {
    return Status::Fail(Format(resources::kStrSnapshotDamaged, snapshot.id.c_str(), why.c_str()));
  };
  if (!bytes) return damaged(resources::UnreadableFileReason(bytes.error()));
  const std::span<const std::uint8_t> ram(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                          bytes->size());
  if (bytes->size() != snapshot.saveRamSize || Sha256Hex(ram) != snapshot.sha256) {
    return damaged(Format(resources::kStrFolderFileDamaged, path.c_str()));
  }
  return std::vector<std::uint8_t>(ram.begin(), ram.end());
}

}  // namespace qz
