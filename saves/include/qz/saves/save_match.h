// Which kept save goes onto which game of the cartridge now in the writer. Saves are matched by
// game (SameGame), never by slot alone, so a cartridge written again in another order still
// gets every save onto its own game; a game that is gone, or whose save area cannot take the
// kept save, is skipped and said.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "qz/saves/saved_game.h"

namespace qz {

enum class SkipReason {
  kGameGone,      // no game on the cartridge is this one (or all such games took earlier saves)
  kNoSaveArea,    // the game is there but has no save area now
  kAreaTooSmall,  // the game's save area is smaller than the kept save: restoring would cut it
  kDamaged,       // the kept save cannot be used (the caller found it damaged)
};

struct SaveMatch {
  std::size_t kept = 0;    // index into the kept games
  std::size_t target = 0;  // index into the cartridge's games
};

struct SkippedSave {
  std::size_t kept = 0;
  SkipReason reason = SkipReason::kGameGone;
};

struct SaveMatchPlan {
  std::vector<SaveMatch> matches;        // in the kept games' order
  std::vector<SkippedSave> skipped;      // in the kept games' order
  std::vector<std::uint32_t> unknownSlots;  // chosen slots no kept game has
};

// Matches `kept` (the games of a save folder or snapshot; those with a save area only) to
// `cart`. With `chosenSlots` non-empty only the kept games of those slots (as the folder or
// snapshot lists them) take part. When a game is on the cartridge more than once, its kept
// copies go to its copies in slot order. A kept save shorter than the target's area is matched
// (the caller pads it as erased save RAM).
SaveMatchPlan MatchSaves(std::span<const CartGame> kept, std::span<const CartGame> cart,
                         std::span<const std::uint32_t> chosenSlots);

}  // namespace qz
