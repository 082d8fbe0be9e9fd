// Where everything lies in cartridge flash. With the boot loader, its one-block image sits at
// address 0 and the games follow back to back on 32 KB block boundaries in list order, slots
// 1, 2, 3, ...; without it, one game alone at address 0 with slot 0. Every image's stamped
// header is its directory entry: the directory is found by walking the images from address 0.
// Save memory is reserved per game in 16 KB units, in flash order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "qz/link/cart_link.h"
#include "qz/platform/system.h"
#include "qz/rom/rom_entry.h"

namespace qz {

inline constexpr std::uint32_t kBootLoaderSize = 32768;  // one block
inline constexpr const char kBootLoaderTitle[] = "QZBootLoader";
inline constexpr const char kBootLoaderProgressText[] = "QZ Boot Loader";
inline constexpr std::size_t kMaxCartGames = 128;  // directory records read, menu entries shown
inline constexpr std::uint32_t kDirectoryReadSize = 256;  // header bytes read per image
inline constexpr std::size_t kLogoCompareLength = 144;    // logo bytes that mark an image

// The 32 KB boot loader image for the cartridge: the second model's menu when `cartSignature`
// names the second model, else the first model's; padded with 0xFF (erased flash) and stamped
// as the boot loader (slot 0, title "QZBootLoader", 1 block, no save units, no cheats).
std::vector<std::uint8_t> PrepareBootLoader(std::uint32_t cartSignature);

// Flash address of list entry `index` behind the boot loader: 32 KB plus the rounded sizes of
// the entries before it.
std::uint32_t GameAddress(std::span<const RomEntry> list, std::size_t index);

// The capacity rule for adding a file: the loader's block (when used), every listed size and
// the new one must fit into `capacity`.
bool FitsOnCart(std::uint32_t capacity, bool useBootLoader, std::span<const RomEntry> list,
                std::uint32_t newSize);

// Busy-guarded: walks the images from address 0 and returns the games found (at most
// kMaxCartGames), as entries with onCard set, title, size, flashOffset, saveUnits and
// saveOffset from their headers, no path and no cheats. Stops at the first image without the
// logo, of an unknown kind or of size 0, or at the detected cartridge's capacity (0: only the
// image at address 0 is read). Sets the link's romUsedBytes (the address behind the last game)
// and saveUsedBytes (their save units in bytes); both 0 when no game is found.
std::vector<RomEntry> ReadCartDirectory(CartLink& link, System& system);

}  // namespace qz
