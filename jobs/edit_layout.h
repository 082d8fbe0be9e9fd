// Where every image of a cartridge lies once an edit is made, worked out from the directory
// alone: the planner's figures and the executor's writes both come from it, so the two never
// disagree on a single address.
//
// The rules. Images are walked from address 0 and their slots must rise. A kept game stays
// where it is (no byte rewritten) when the images before it end at its address, or at an old
// image from which on everything up to it is free (games taken off, hidden images, old copies
// of games placed elsewhere): the free games there are hidden in place, the hidden ones stay,
// so the kept game keeps its address and its slot. Otherwise it moves to where the images
// before it end. A new game goes where the images before it end; when the next game is a kept
// one that can stay behind it, the new game takes all the free room up to it (stamped with
// those blocks, and with at least the save units of that room, so that the saves behind stay
// too). New and moved images take the slot after the image before them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qz/jobs/cart_edit.h"

namespace qz::edit {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// An image of the cartridge as the directory shows it: the boot loader first, then the games
// and the hidden images in address order.
struct OldImage {
  std::uint32_t address = 0;
  std::uint32_t size = 0;
  std::uint32_t saveOffset = 0;
  std::uint32_t saveUnits = 0;
  std::uint8_t slot = 0;
  bool hidden = false;
  std::size_t game = kNone;  // its index in CartDirectory::games
  std::string title;
};

enum class Placement {
  kStays,  // an old image left where it is (the boot loader, a kept game, a hidden image)
  kHides,  // an old game left where it is, its header stamped hidden
  kMoves,  // a kept game copied to another address
  kNew,    // a new game file
};

struct NewImage {
  Placement placement = Placement::kStays;
  std::size_t oldImage = kNone;  // kStays, kHides, kMoves: the old image
  std::size_t editGame = kNone;  // the games of the edit (CartEdit::games); kNone otherwise
  std::uint32_t address = 0;
  std::uint32_t size = 0;        // stamped, whole 32 KB blocks
  std::uint32_t saveOffset = 0;
  std::uint32_t saveUnits = 0;   // stamped
  std::uint8_t slot = 0;
  bool rewritten() const { return placement == Placement::kMoves || placement == Placement::kNew; }
};

struct Layout {
  std::vector<OldImage> old;
  std::vector<NewImage> images;  // the new walk from address 0, the boot loader first
  std::uint32_t oldEnd = 0;      // where the old walk ends (behind its last image)
  std::uint32_t newEnd = 0;      // where the new walk ends
  // The erase blocks the edit writes to, in address order: those holding bytes of a new or
  // moved image or the header of a game hidden in place.
  std::vector<std::uint32_t> blocks;
  // Set when the old image at newEnd must be cut off the walk (its kind cleared) and its block
  // is not among `blocks`.
  bool endMarker = false;
};

// The erase block holding byte `address`.
constexpr std::uint32_t BlockOf(std::uint32_t address) { return address & ~(kEraseBlockSize - 1); }

// Lays out `edit` on `directory`. Fails, naming the game or slot, for an edit that names a game
// of the directory twice or one it does not hold, a cartridge without the boot loader or without
// games, and new games that do not fit into the flash (`capacity`, 0: the writer's address
// reach), the save RAM or the menu.
Result<Layout> LayOut(const CartDirectory& directory, const CartEdit& edit, std::uint32_t capacity);

// The title an edit game shows: the directory's, or the new file's (its file name when the
// header has none).
std::string TitleOf(const CartDirectory& directory, const EditGame& game);

}  // namespace qz::edit
