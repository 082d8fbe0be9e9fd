// Planning an edit: the edits a user asks for, and what the plan does with each game and each
// erase block, with its modelled time. Nothing here talks to the writer.
#include "qz/jobs/cart_edit.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "edit_layout.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

using namespace resources;
using edit::Layout;
using edit::NewImage;
using edit::Placement;

// The writer's costs, as the virtual writer models them (docs/sim.md): a block erase, one
// 64-byte buffered program (the chips' 218 us and the firmware loading the buffer), a 64-byte
// packet read from the flash (the firmware's read loop sets the pace), and a 64-byte packet of
// save RAM written and read.
constexpr double kEraseSeconds = 1.0;
constexpr double kCyclesPerSecond = 6e6;
constexpr double kProgramPacketSeconds = 218e-6 + 846 / kCyclesPerSecond;
constexpr double kReadPacketSeconds = 864 / kCyclesPerSecond;
constexpr double kSramWritePacketSeconds = 5674 / kCyclesPerSecond;
constexpr double kSramReadPacketSeconds = 5362 / kCyclesPerSecond;
constexpr double kHeaderSeconds = 0.002;  // two requests on their own frames
constexpr std::uint32_t kPacket = 64;
// Below this share of a full rewrite an edit counts as much cheaper.
constexpr double kCheapShare = 0.5;

double Packets(std::uint64_t bytes) { return static_cast<double>((bytes + kPacket - 1) / kPacket); }

CartEdit Unchanged(const CartDirectory& directory) {
  CartEdit edit;
  for (std::size_t i = 0; i < directory.games.size(); ++i) edit.games.push_back({i, {}});
  return edit;
}

Status CheckSlot(const CartDirectory& directory, std::size_t slot) {
  if (slot >= 1 && slot <= directory.games.size()) return Status::Ok();
  return Status::Fail(Format(kStrEditNoSuchSlot, static_cast<unsigned>(slot),
                             static_cast<unsigned>(directory.games.size())));
}

Status CheckPlace(const CartDirectory& directory, std::size_t place) {
  if (place >= 1 && place <= directory.games.size() + 1) return Status::Ok();
  return Status::Fail(Format(kStrEditPlacePastEnd, static_cast<unsigned>(place),
                             static_cast<unsigned>(directory.games.size() + 1)));
}

// Bytes of the images the plan writes into the erase block at `block` (up to the new end).
std::uint64_t BytesInBlock(const Layout& layout, std::uint32_t block) {
  const std::uint64_t end = std::min<std::uint64_t>(block + std::uint64_t{kEraseBlockSize}, layout.newEnd);
  return end > block ? end - block : 0;
}

bool Journaled(const Layout& layout, std::uint32_t block) { return block < layout.oldEnd; }

// The modelled seconds of formatting the cartridge and writing every game again, with the
// read-back the write does after it: every block up to the new end erased, programmed and read.
double RewriteSeconds(const Layout& layout) {
  const std::uint64_t bytes = layout.newEnd;
  const double blocks = std::ceil(static_cast<double>(bytes) / kEraseBlockSize);
  return blocks * kEraseSeconds + Packets(bytes) * (kProgramPacketSeconds + kReadPacketSeconds);
}

}  // namespace

Result<CartEdit> RemoveGames(const CartDirectory& directory, std::span<const std::size_t> slots) {
  if (slots.empty()) return Status::Fail(Text(kStrEditNoSlotNamed));
  std::vector<bool> removed(directory.games.size(), false);
  for (const std::size_t slot : slots) {
    if (Status checked = CheckSlot(directory, slot); !checked) return checked;
    if (removed[slot - 1]) return Status::Fail(Format(kStrEditSlotTwice, static_cast<unsigned>(slot)));
    removed[slot - 1] = true;
  }
  CartEdit edit;
  for (std::size_t i = 0; i < directory.games.size(); ++i) {
    if (!removed[i]) edit.games.push_back({i, {}});
  }
  return edit;
}

Result<CartEdit> MoveGame(const CartDirectory& directory, std::size_t slot, std::size_t to) {
  if (Status checked = CheckSlot(directory, slot); !checked) return checked;
  if (Status checked = CheckPlace(directory, to); !checked) return checked;
  CartEdit edit = Unchanged(directory);
  EditGame moved = std::move(edit.games[slot - 1]);
  edit.games.erase(edit.games.begin() + static_cast<std::ptrdiff_t>(slot - 1));
  const std::size_t at = std::min(to - 1, edit.games.size());
  edit.games.insert(edit.games.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
  return edit;
}

Result<CartEdit> ReplaceGame(const CartDirectory& directory, std::size_t slot, const RomEntry& game) {
  if (Status checked = CheckSlot(directory, slot); !checked) return checked;
  CartEdit edit = Unchanged(directory);
  edit.games[slot - 1] = {std::nullopt, CopyRomEntry(game)};
  return edit;
}

Result<CartEdit> InsertGames(const CartDirectory& directory, std::size_t at,
                             std::span<const RomEntry> games) {
  if (Status checked = CheckPlace(directory, at); !checked) return checked;
  CartEdit edit = Unchanged(directory);
  std::vector<EditGame> added;
  for (const RomEntry& game : games) added.push_back({std::nullopt, CopyRomEntry(game)});
  edit.games.insert(edit.games.begin() + static_cast<std::ptrdiff_t>(at - 1),
                    std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
  return edit;
}

Result<CartPlan> PlanCartEdit(const CartDirectory& directory, const CartEdit& edit,
                              std::uint32_t capacity) {
  Result<Layout> laid = edit::LayOut(directory, edit, capacity);
  if (!laid) return Status::Fail(laid.message());
  const Layout& layout = *laid;
  CartPlan plan;

  // The games: the new menu, then those taken off.
  std::vector<bool> kept(directory.games.size(), false);
  for (const NewImage& image : layout.images) {
    if (image.editGame == edit::kNone) continue;
    const EditGame& game = edit.games[image.editGame];
    PlannedGame& planned = plan.games.emplace_back();
    planned.title = edit::TitleOf(directory, game);
    planned.newSlot = image.editGame + 1;
    planned.newAddress = image.address;
    planned.newSaveOffset = image.saveOffset;
    planned.size = image.size;
    planned.saveUnits = image.saveUnits;
    if (game.kept) {
      kept[*game.kept] = true;
      const RomEntry& old = directory.games[*game.kept];
      planned.change = image.placement == Placement::kStays ? GameChange::kStays : GameChange::kMoves;
      planned.oldSlot = *game.kept + 1;
      planned.oldAddress = old.flashOffset;
      planned.oldSaveOffset = old.saveOffset;
      if (planned.newSaveOffset != planned.oldSaveOffset) plan.savesMoved += old.saveUnits;
    } else {
      planned.change = GameChange::kNew;
    }
  }
  for (std::size_t i = 0; i < directory.games.size(); ++i) {
    if (kept[i]) continue;
    const RomEntry& old = directory.games[i];
    PlannedGame& planned = plan.games.emplace_back();
    planned.change = GameChange::kRemoved;
    planned.title = old.title;
    planned.oldSlot = i + 1;
    planned.oldAddress = old.flashOffset;
    planned.size = old.size;
    planned.oldSaveOffset = old.saveOffset;
    planned.saveUnits = old.saveUnits;
  }

  // The blocks, and what they cost on the writer.
  double seconds = 0;
  for (const std::uint32_t block : layout.blocks) {
    const bool journaled = Journaled(layout, block);
    plan.blocks.push_back({block, BlockAction::kEraseProgram, journaled});
    const double packets = Packets(BytesInBlock(layout, block));
    seconds += kEraseSeconds + packets * (kProgramPacketSeconds + kReadPacketSeconds);
    if (journaled) {
      plan.journalBytes += kEraseBlockSize;
      seconds += Packets(kEraseBlockSize) * kReadPacketSeconds;
    }
  }
  if (layout.endMarker) {
    const std::uint32_t block = edit::BlockOf(layout.newEnd);
    const auto at = std::lower_bound(plan.blocks.begin(), plan.blocks.end(), block,
                                     [](const PlannedBlock& b, std::uint32_t a) { return b.address < a; });
    plan.blocks.insert(at, {block, BlockAction::kProgramOnly, false});
    seconds += kHeaderSeconds;
  }
  std::size_t headers = 0;
  for (const NewImage& image : layout.images) {
    const bool inWrittenBlock = std::binary_search(
        layout.blocks.begin(), layout.blocks.end(), edit::BlockOf(image.address + kHeaderPacketOffset));
    if (inWrittenBlock) ++headers;
    // A moved game is read from the flash where its blocks are not kept in the journal anyway.
    if (image.placement != Placement::kMoves) continue;
    const edit::OldImage& source = layout.old[image.oldImage];
    for (std::uint32_t block = edit::BlockOf(source.address); block < source.address + source.size;
         block += kEraseBlockSize) {
      if (std::binary_search(layout.blocks.begin(), layout.blocks.end(), block)) continue;
      const std::uint32_t from = std::max(block, source.address);
      const std::uint32_t to = std::min(block + kEraseBlockSize, source.address + source.size);
      seconds += Packets(to - from) * kReadPacketSeconds;
    }
  }
  seconds += static_cast<double>(headers) * kHeaderSeconds;
  // Moved saves: read into the journal, then written at their new place.
  const double unitPackets = Packets(kSaveUnitSize);
  seconds += plan.savesMoved * unitPackets * (kSramReadPacketSeconds + kSramWritePacketSeconds);
  plan.journalBytes += std::uint64_t{plan.savesMoved} * kSaveUnitSize;
  plan.modelledSeconds = seconds;
  plan.rewriteSeconds = RewriteSeconds(layout);

  // Notes: what makes the plan cost what it costs, and what it leaves behind.
  if (layout.blocks.empty() && !layout.endMarker) plan.notes.push_back(Text(kStrEditNoteNothing));
  std::string moved;
  std::size_t movedCount = 0;
  std::uint32_t low = UINT32_MAX;
  std::uint32_t high = 0;
  const edit::OldImage* single = nullptr;
  std::uint32_t singleTo = 0;
  for (const NewImage& image : layout.images) {
    const edit::OldImage* old = image.oldImage == edit::kNone ? nullptr : &layout.old[image.oldImage];
    if (image.placement == Placement::kMoves) {
      low = std::min({low, old->address, image.address});
      high = std::max({high, old->address + old->size, image.address + image.size});
      moved += (moved.empty() ? "" : ", ") + old->title;
      ++movedCount;
      single = old;
      singleTo = image.address;
    } else if (image.placement == Placement::kHides) {
      plan.notes.push_back(Format(kStrEditNoteHidden, old->title, static_cast<unsigned>(old->size / 1024)));
    }
  }
  if (movedCount > 0) {
    const auto blocks = static_cast<unsigned>((edit::BlockOf(high - 1) - edit::BlockOf(low)) / kEraseBlockSize + 1);
    plan.notes.push_back(movedCount == 1
                             ? Format(kStrEditNoteMoves, single->title, static_cast<unsigned>(single->address),
                                      static_cast<unsigned>(singleTo), blocks)
                             : Format(kStrEditNoteMovesMany, moved, static_cast<unsigned>(edit::BlockOf(low)),
                                      static_cast<unsigned>(edit::BlockOf(high - 1) + kEraseBlockSize - 1), blocks));
  }
  if (plan.rewriteSeconds > 0 && plan.modelledSeconds > kCheapShare * plan.rewriteSeconds) {
    const auto share = static_cast<unsigned>(std::lround(100 * plan.modelledSeconds / plan.rewriteSeconds));
    const auto all = static_cast<unsigned>((layout.newEnd + kEraseBlockSize - 1) / kEraseBlockSize);
    plan.notes.push_back(Format(kStrEditNoteCostly, share, static_cast<unsigned>(layout.blocks.size()), all));
  }
  return plan;
}

}  // namespace qz
