// A folder of kept saves or read-back games: one raw file per game, "<slot>-<title>.sav" (or
// ".gba" for games), and manifest.json naming the cartridge and, for each file, the game it
// belongs to and the file's SHA-256. Every file is replaced atomically and the manifest is
// written last, so a cut leaves each file whole, old or new, and a file that does not match
// the manifest is found by its checksum instead of being restored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "qz/platform/result.h"
#include "qz/saves/saved_game.h"

namespace qz {

enum class FolderKind { kSaves, kGames };

inline constexpr char kManifestName[] = "manifest.json";

// One file of a folder: the game, the file's name and its checksum.
struct FolderFile {
  CartGame game;
  std::string file;
  std::string sha256;
};

struct SaveFolder {
  FolderKind kind = FolderKind::kSaves;
  CartridgeKey cart;
  std::vector<FolderFile> files;  // in slot order
};

// The file name of `game` in a folder of `kind`: its slot, a dash and its title with every
// character a file name should not hold replaced by '_' ("3-POKEMON_EMER.sav").
std::string FolderFileName(const CartGame& game, FolderKind kind);

// One file to write: the game and its bytes (a save area, or a game's image).
struct FolderItem {
  CartGame game;
  std::span<const std::uint8_t> bytes;
};

// Makes `folder` when needed, replaces each item's file atomically, then the manifest. Fails,
// naming the file or folder, at the first file that cannot be written; the files written
// before it stay whole, and the earlier manifest stays until all files are in place.
Result<SaveFolder> WriteSaveFolder(const std::filesystem::path& folder, FolderKind kind,
                                   const CartridgeKey& cart, std::span<const FolderItem> items);

// Reads `folder`'s manifest. Fails, naming it, when it is missing, unreadable or not a
// manifest of `kind`.
Result<SaveFolder> ReadSaveFolder(const std::filesystem::path& folder, FolderKind kind);

// The bytes of one file of a folder read by ReadSaveFolder; fails, naming the file, when it
// cannot be read or its size or checksum is not what the manifest says.
Result<std::vector<std::uint8_t>> ReadFolderFile(const std::filesystem::path& folder,
                                                 const FolderFile& file);

}  // namespace qz
