// What the save safety net knows of a cartridge and of each game on it: enough to put a save
// back onto the game it belongs to after the games were reordered, removed or written again.
#pragma once

#include <cstdint>
#include <string>

namespace qz {

// Tells cartridges apart as far as the writer can: the flash chips' id and the capacity.
// Two cartridges of the same model share a key; every snapshot lists its games, so the user
// sees which one it was taken from.
struct CartridgeKey {
  std::uint32_t cartId = 0;
  std::uint32_t capacity = 0;  // bytes
  bool operator==(const CartridgeKey&) const = default;
};

// The name of a cartridge's folder in the snapshot store, e.g. "cart-00890089-32M".
std::string CartridgeFolderName(const CartridgeKey& key);

// One game as the cartridge's directory lists it.
struct CartGame {
  std::uint32_t slot = 0;        // its place in the boot loader's menu (0: a lone game)
  std::string title;             // the header's title as the directory shows it
  std::string gameCode;          // the header's four-character code; empty when it has none
  std::uint32_t flashOffset = 0; // byte address of the image
  std::uint32_t romSize = 0;     // bytes of the image
  std::uint32_t saveOffset = 0;  // byte offset of its save area in save RAM
  std::uint32_t saveSize = 0;    // bytes of its save area (0: none)
  bool operator==(const CartGame&) const = default;
};

// Whether `a` and `b` are the same game: equal codes and titles. A save belongs to the game,
// not to the slot: slots change whenever the cartridge is written in another order.
bool SameGame(const CartGame& a, const CartGame& b);

}  // namespace qz
