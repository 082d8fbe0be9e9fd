#include "qz/saves/save_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace {

CartGame Game(std::uint32_t slot, std::string title, std::string code, std::uint32_t saveSize,
              std::uint32_t saveOffset = 0) {
  CartGame game;
  game.slot = slot;
  game.title = std::move(title);
  game.gameCode = std::move(code);
  game.saveOffset = saveOffset;
  game.saveSize = saveSize;
  return game;
}

// The saved slot each target slot gets, and the reason per skipped saved slot.
struct Outcome {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> moves;  // kept slot -> cartridge slot
  std::vector<std::pair<std::uint32_t, SkipReason>> skipped;
  std::vector<std::uint32_t> unknown;
  bool operator==(const Outcome&) const = default;
};

Outcome Plan(const std::vector<CartGame>& kept, const std::vector<CartGame>& cart,
            const std::vector<std::uint32_t>& slots = {}) {
  const SaveMatchPlan plan = MatchSaves(kept, cart, slots);
  Outcome out;
  for (const SaveMatch& m : plan.matches) out.moves.emplace_back(kept[m.kept].slot, cart[m.target].slot);
  for (const SkippedSave& s : plan.skipped) out.skipped.emplace_back(kept[s.kept].slot, s.reason);
  out.unknown = plan.unknownSlots;
  return out;
}

constexpr std::uint32_t k64K = 64 * 1024;

TEST(MatchSaves, FollowsEachGameNotItsSlot) {
  const std::vector<CartGame> kept = {Game(1, "ALPHA", "AAAE", k64K), Game(2, "BRAVO", "BBBE", k64K),
                                      Game(3, "CHARLIE", "CCCE", k64K)};
  struct Case {
    const char* name;
    std::vector<CartGame> cart;
    std::vector<std::uint32_t> slots;
    Outcome expected;
  };
  const Case cases[] = {
      {"same order", {Game(1, "ALPHA", "AAAE", k64K), Game(2, "BRAVO", "BBBE", k64K), Game(3, "CHARLIE", "CCCE", k64K)},
       {}, {{{1, 1}, {2, 2}, {3, 3}}, {}, {}}},
      {"reversed", {Game(1, "CHARLIE", "CCCE", k64K), Game(2, "BRAVO", "BBBE", k64K), Game(3, "ALPHA", "AAAE", k64K)},
       {}, {{{1, 3}, {2, 2}, {3, 1}}, {}, {}}},
      {"one gone", {Game(1, "CHARLIE", "CCCE", k64K), Game(2, "ALPHA", "AAAE", k64K)},
       {}, {{{1, 2}, {3, 1}}, {{2, SkipReason::kGameGone}}, {}}},
      {"same title, other code is another game", {Game(1, "ALPHA", "AAAJ", k64K)},
       {}, {{}, {{1, SkipReason::kGameGone}, {2, SkipReason::kGameGone}, {3, SkipReason::kGameGone}}, {}}},
      {"area now smaller", {Game(1, "ALPHA", "AAAE", 32 * 1024)},
       {1}, {{}, {{1, SkipReason::kAreaTooSmall}}, {}}},
      {"no area now", {Game(1, "ALPHA", "AAAE", 0)}, {1}, {{}, {{1, SkipReason::kNoSaveArea}}, {}}},
      {"larger area takes it", {Game(4, "ALPHA", "AAAE", 2 * k64K)}, {1}, {{{1, 4}}, {}, {}}},
      {"chosen slots only, unknown named", {Game(1, "ALPHA", "AAAE", k64K), Game(2, "BRAVO", "BBBE", k64K)},
       {2, 9}, {{{2, 2}}, {}, {9}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Plan(kept, c.cart, c.slots), c.expected) << c.name;
  }
}

TEST(MatchSaves, CopiesOfOneGameGoToItsCopiesInSlotOrder) {
  const std::vector<CartGame> kept = {Game(5, "ALPHA", "AAAE", k64K), Game(2, "ALPHA", "AAAE", k64K)};
  const std::vector<CartGame> cart = {Game(7, "ALPHA", "AAAE", k64K), Game(3, "ALPHA", "AAAE", k64K),
                                      Game(4, "ZULU", "ZZZE", k64K)};
  EXPECT_EQ(Plan(kept, cart), (Outcome{{{5, 7}, {2, 3}}, {}, {}}));
}

TEST(MatchSaves, GamesWithoutASaveAreaAreNotKeptSaves) {
  const std::vector<CartGame> kept = {Game(1, "ALPHA", "AAAE", 0)};
  EXPECT_EQ(Plan(kept, {Game(1, "ALPHA", "AAAE", k64K)}), Outcome{});
  EXPECT_EQ(Plan(kept, {Game(1, "ALPHA", "AAAE", k64K)}, {1}), (Outcome{{}, {}, {1}}));
}

}  // namespace
}  // namespace qz
