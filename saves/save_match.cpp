#include "qz/saves/save_match.h"

#include <algorithm>

namespace qz {

SaveMatchPlan MatchSaves(std::span<const CartGame> kept, std::span<const CartGame> cart,
                         std::span<const std::uint32_t> chosenSlots) {
  SaveMatchPlan plan;
  const auto chosen = [&](std::uint32_t slot) {
    return chosenSlots.empty() ||
           std::find(chosenSlots.begin(), chosenSlots.end(), slot) != chosenSlots.end();
  };
  for (const std::uint32_t slot : chosenSlots) {
    const bool known = std::any_of(kept.begin(), kept.end(), [&](const CartGame& game) {
      return game.slot == slot && game.saveSize > 0;
    });
    if (!known) plan.unknownSlots.push_back(slot);
  }

  // The cartridge's games in slot order, each taken by at most one kept save.
  std::vector<std::size_t> order(cart.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return cart[a].slot < cart[b].slot; });
  std::vector<bool> taken(cart.size(), false);

  std::vector<std::size_t> keptOrder;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i].saveSize > 0 && chosen(kept[i].slot)) keptOrder.push_back(i);
  }
  std::stable_sort(keptOrder.begin(), keptOrder.end(),
                   [&](std::size_t a, std::size_t b) { return kept[a].slot < kept[b].slot; });

  for (const std::size_t k : keptOrder) {
    const auto target = std::find_if(order.begin(), order.end(), [&](std::size_t c) {
      return !taken[c] && SameGame(kept[k], cart[c]);
    });
    if (target == order.end()) {
      plan.skipped.push_back({k, SkipReason::kGameGone});
      continue;
    }
    taken[*target] = true;
    const CartGame& game = cart[*target];
    if (game.saveSize == 0) {
      plan.skipped.push_back({k, SkipReason::kNoSaveArea});
    } else if (game.saveSize < kept[k].saveSize) {
      plan.skipped.push_back({k, SkipReason::kAreaTooSmall});
    } else {
      plan.matches.push_back({k, *target});
    }
  }
  const auto byKept = [](const auto& a, const auto& b) { return a.kept < b.kept; };
  std::sort(plan.matches.begin(), plan.matches.end(), byKept);
  std::sort(plan.skipped.begin(), plan.skipped.end(), byKept);
  return plan;
}

}  // namespace qz
