#include "qz/saves/save_folder.h"

#include <algorithm>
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
using resources::Text;

// Manifests are small; a larger file is no manifest of ours.
constexpr std::uint64_t kMaxManifestBytes = 4u << 20;
// The largest file a folder holds: a game image of the flash a write can reach.
constexpr std::uint64_t kMaxFolderFileBytes = 64ull << 20;

const char* KindName(FolderKind kind) { return kind == FolderKind::kSaves ? "saves" : "games"; }

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

std::string FolderFileName(const CartGame& game, FolderKind kind) {
  std::string title = game.title;
  for (char& c : title) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                       (c >= '0' && c <= '9') || c == '-' || c == '.' || u >= 0x80;
    if (!plain) c = '_';
  }
  if (title.empty()) title.push_back('_');
  std::string name = std::to_string(game.slot);
  name += '-';
  name += title;
  name += kind == FolderKind::kSaves ? ".sav" : ".gba";
  return name;
}

Result<SaveFolder> WriteSaveFolder(const std::filesystem::path& folder, FolderKind kind,
                                   const CartridgeKey& cart, std::span<const FolderItem> items) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Status::Fail(Format(resources::kStrFolderNotMade, folder.c_str(), error.message().c_str()));

  SaveFolder written{kind, cart, {}};
  nlohmann::json games = nlohmann::json::array();
  for (const FolderItem& item : items) {
    FolderFile file{item.game, FolderFileName(item.game, kind), Sha256Hex(item.bytes)};
    const std::string_view contents(reinterpret_cast<const char*>(item.bytes.data()),
                                    item.bytes.size());
    if (Status status = WriteFileAtomically(folder / file.file, contents); !status) return status;
    nlohmann::json entry = GameJson(file.game);
    entry["file"] = file.file;
    entry["sha256"] = file.sha256;
    games.push_back(std::move(entry));
    written.files.push_back(std::move(file));
  }
  const nlohmann::json manifest = {
      {"kind", KindName(kind)}, {"cartridge", CartridgeJson(cart)}, {"games", games}};
  if (Status status = WriteFileAtomically(folder / kManifestName, manifest.dump(2) + "\n"); !status) {
    return status;
  }
  return written;
}

Result<SaveFolder> ReadSaveFolder(const std::filesystem::path& folder, FolderKind kind) {
  const std::filesystem::path path = folder / kManifestName;
  FileResult<std::string> text = ReadFileText(path, kMaxManifestBytes);
  if (!text) return Status::Fail(resources::UnreadableFileText(text.error()));
  const auto unusable = [&](std::uint32_t why) {
    return Status::Fail(Format(resources::kStrManifestUnusable, path.c_str(), Text(why).c_str()));
  };
  const nlohmann::json manifest = nlohmann::json::parse(*text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object()) return unusable(resources::kStrManifestNotOurs);
  SaveFolder read;
  try {
    if (manifest.at("kind").get<std::string>() != KindName(kind)) {
      return unusable(kind == FolderKind::kSaves ? resources::kStrManifestListsGames
                                                 : resources::kStrManifestListsSaves);
    }
    read.kind = kind;
    read.cart = CartridgeFromJson(manifest.at("cartridge"));
    for (const nlohmann::json& entry : manifest.at("games")) {
      FolderFile file{GameFromJson(entry), entry.at("file").get<std::string>(),
                      entry.at("sha256").get<std::string>()};
      // A manifest names files inside its own folder only.
      const std::filesystem::path name(file.file);
      if (file.file.empty() || name.has_parent_path() || name.is_absolute() || file.file == "." ||
          file.file == "..") {
        return unusable(resources::kStrManifestNotOurs);
      }
      read.files.push_back(std::move(file));
    }
  } catch (const nlohmann::json::exception&) {
    return unusable(resources::kStrManifestNotOurs);
  }
  std::stable_sort(read.files.begin(), read.files.end(),
                   [](const FolderFile& a, const FolderFile& b) { return a.game.slot < b.game.slot; });
  return read;
}

Result<std::vector<std::uint8_t>> ReadFolderFile(const std::filesystem::path& folder,
                                                 const FolderFile& file) {
  const std::filesystem::path path = folder / file.file;
  FileResult<std::string> text = ReadFileText(path, kMaxFolderFileBytes);
  if (!text) return Status::Fail(resources::UnreadableFileText(text.error()));
  if (Sha256Hex(Bytes(*text)) != file.sha256) {
    return Status::Fail(Format(resources::kStrFolderFileDamaged, path.c_str()));
  }
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

}  // namespace qz
