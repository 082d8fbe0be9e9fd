#include "qz/saves/saved_game.h"

#include <cstdio>

namespace qz {

std::string CartridgeFolderName(const CartridgeKey& key) {
  char name[40];
  std::snprintf(name, sizeof name, "cart-%08x-%uM", static_cast<unsigned>(key.cartId),
                static_cast<unsigned>(key.capacity >> 20));
  return name;
}

bool SameGame(const CartGame& a, const CartGame& b) {
  return a.gameCode == b.gameCode && a.title == b.title;
}

}  // namespace qz
