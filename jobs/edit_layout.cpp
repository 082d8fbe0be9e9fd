#include "edit_layout.h"

#include <algorithm>
#include <memory>

#include "qz/link/status.h"
#include "qz/resources/strings.h"

namespace qz::edit {
namespace {

using namespace resources;

std::vector<OldImage> OldImages(const CartDirectory& directory) {
  std::vector<OldImage> images;
  images.push_back({0, kBootLoaderSize, 0, 0, 0, false, kNone, kBootLoaderTitle});
  for (std::size_t i = 0; i < directory.games.size(); ++i) {
    const RomEntry& game = directory.games[i];
    images.push_back({game.flashOffset, game.size, game.saveOffset, game.saveUnits, game.slot,
                      false, i, game.title});
  }
  for (const RomEntry& hidden : directory.hidden) {
    images.push_back({hidden.flashOffset, hidden.size, hidden.saveOffset, hidden.saveUnits,
                      hidden.slot, true, kNone, hidden.title});
  }
  std::sort(images.begin() + 1, images.end(),
            [](const OldImage& a, const OldImage& b) { return a.address < b.address; });
  return images;
}

// The state of the placement as it walks the new menu.
class Placer {
 public:
  Placer(const CartDirectory& directory, const CartEdit& edit)
      : edit_(edit), old_(OldImages(directory)), placeOfGame_(directory.games.size(), kNone),
        imageOfGame_(directory.games.size(), kNone) {
    for (std::size_t i = 0; i < edit.games.size(); ++i) {
      if (edit.games[i].kept) placeOfGame_[*edit.games[i].kept] = i;
    }
    for (std::size_t j = 0; j < old_.size(); ++j) {
      if (old_[j].game != kNone) imageOfGame_[old_[j].game] = j;
    }
  }

  // Whether a new or moved image would have needed a slot past 255.
  bool slotsRunOut() const { return slotsRunOut_; }

  Layout Place() {
    Layout layout;
    layout.images.push_back({Placement::kStays, 0, kNone, 0, kBootLoaderSize, 0, 0, 0});
    for (std::size_t i = 0; i < edit_.games.size(); ++i) {
      const EditGame& game = edit_.games[i];
      if (game.kept) {
        PlaceKept(i, imageOfGame_[*game.kept], layout.images);
      } else {
        PlaceNew(i, layout.images);
      }
    }
    layout.old = old_;
    const OldImage& last = old_.back();
    layout.oldEnd = last.address + last.size;
    layout.newEnd = cursor_;
    return layout;
  }

 private:
  // Whether old image `j` may be written over or hidden when the menu's game `i` is placed:
  // a hidden image, a game taken off, or a kept game placed before `i`.
  bool Free(std::size_t j, std::size_t i) const {
    if (j == 0) return false;
    const OldImage& image = old_[j];
    if (image.hidden) return true;
    const std::size_t place = placeOfGame_[image.game];
    return place == kNone || place < i;
  }

  // The old image that starts at the cursor and the ones up to `target` (exclusive) when all
  // of them are free and their slots still rise behind the images placed so far; kNone when
  // the cursor is no such place.
  std::size_t FreeRunTo(std::size_t target, std::size_t i) const {
    if (old_[target].address < cursor_) return kNone;
    std::size_t j0 = target;
    while (j0 > 0 && old_[j0].address > cursor_) --j0;
    if (old_[j0].address != cursor_ || old_[j0].slot <= slot_) return kNone;
    for (std::size_t j = j0; j < target; ++j) {
      if (!Free(j, i)) return kNone;
    }
    return j0;
  }

  void PlaceKept(std::size_t i, std::size_t target, std::vector<NewImage>& images) {
    const OldImage& image = old_[target];
    if (const std::size_t j0 = FreeRunTo(target, i); j0 != kNone) {
      for (std::size_t j = j0; j < target; ++j) {
        Append(images, old_[j].hidden ? Placement::kStays : Placement::kHides, j, kNone,
               old_[j].size, old_[j].saveUnits, old_[j].slot);
      }
      Append(images, Placement::kStays, target, i, image.size, image.saveUnits, image.slot);
      return;
    }
    Append(images, Placement::kMoves, target, i, image.size, image.saveUnits,
           static_cast<std::uint8_t>(slot_ + 1));
  }

  void PlaceNew(std::size_t i, std::vector<NewImage>& images) {
    const RomEntry& entry = edit_.games[i].added;
    std::uint32_t size =
        static_cast<std::uint32_t>(std::max<std::uint64_t>(RoundToBlock(entry.size), kBlockSize));
    std::uint32_t saveUnits = entry.saveUnits;
    // The free room up to a kept game that can stay behind it is the new game's.
    if (i + 1 < edit_.games.size() && edit_.games[i + 1].kept) {
      const std::size_t next = imageOfGame_[*edit_.games[i + 1].kept];
      const OldImage& behind = old_[next];
      bool free = behind.address >= std::uint64_t{cursor_} + size && behind.slot > slot_ + 1;
      for (std::size_t j = 1; free && j < next; ++j) {
        const bool overlaps = old_[j].address + old_[j].size > cursor_;
        if (overlaps && !Free(j, i + 1)) free = false;
      }
      if (free) {
        size = behind.address - cursor_;
        if (behind.saveOffset >= save_) saveUnits = std::max(saveUnits, behind.saveOffset - save_);
      }
    }
    Append(images, Placement::kNew, kNone, i, size, saveUnits,
           static_cast<std::uint8_t>(slot_ + 1));
  }

  void Append(std::vector<NewImage>& images, Placement placement, std::size_t oldImage,
              std::size_t editGame, std::uint32_t size, std::uint32_t saveUnits, std::uint8_t slot) {
    // Slots are one byte: a slot past 255 would wrap below the images before it.
    if (slot <= slot_) slotsRunOut_ = true;
    images.push_back({placement, oldImage, editGame, cursor_, size, save_, saveUnits, slot});
    cursor_ += size;
    save_ += saveUnits;
    slot_ = slot;
  }

  const CartEdit& edit_;
  std::vector<OldImage> old_;
  std::vector<std::size_t> placeOfGame_;   // per directory game: its place in the edit
  std::vector<std::size_t> imageOfGame_;   // per directory game: its old image
  std::uint32_t cursor_ = kBootLoaderSize;
  std::uint32_t save_ = 0;
  std::uint8_t slot_ = 0;
  bool slotsRunOut_ = false;
};

std::vector<std::uint32_t> BlocksOf(const Layout& layout) {
  std::vector<std::uint32_t> blocks;
  const auto add = [&](std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t block = BlockOf(from); block < to; block += kEraseBlockSize) {
      blocks.push_back(block);
    }
  };
  for (const NewImage& image : layout.images) {
    if (image.rewritten()) add(image.address, image.address + image.size);
    if (image.placement == Placement::kHides) {
      add(image.address + kHeaderPacketOffset, image.address + kHeaderPacketOffset + kHeaderPacketSize);
    }
  }
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  return blocks;
}

}  // namespace

std::string TitleOf(const CartDirectory& directory, const EditGame& game) {
  if (game.kept) return directory.games[*game.kept].title;
  return game.added.title.empty() ? game.added.fileName : game.added.title;
}

Result<Layout> LayOut(const CartDirectory& directory, const CartEdit& edit, std::uint32_t capacity) {
  if (directory.games.empty() && directory.hidden.empty()) {
    return Status::Fail(Text(kStrEditEmptyCart));
  }
  const auto first = [](const std::vector<RomEntry>& list) {
    return list.empty() ? UINT32_MAX : list.front().flashOffset;
  };
  if (std::min(first(directory.games), first(directory.hidden)) < kBootLoaderSize) {
    return Status::Fail(Text(kStrEditNoLoader));
  }
  std::vector<bool> named(directory.games.size(), false);
  for (const EditGame& game : edit.games) {
    if (!game.kept) continue;
    if (*game.kept >= directory.games.size()) {
      return Status::Fail(Format(kStrEditNoSuchSlot, static_cast<unsigned>(*game.kept + 1),
                                 static_cast<unsigned>(directory.games.size())));
    }
    if (named[*game.kept]) {
      return Status::Fail(Format(kStrEditSlotTwice, static_cast<unsigned>(*game.kept + 1)));
    }
    named[*game.kept] = true;
  }

  Placer placer(directory, edit);
  Layout layout = placer.Place();
  const std::uint64_t flashEnd = capacity == 0 ? QZ_ADDRESS_REACH : WritableBytes(capacity);
  std::size_t images = 0;
  for (const NewImage& image : layout.images) {
    if (image.editGame == kNone) {
      images += image.oldImage == 0 ? 0 : 1;
      continue;
    }
    ++images;
    const std::string title = TitleOf(directory, edit.games[image.editGame]);
    if (std::uint64_t{image.address} + image.size > flashEnd) {
      return Status::Fail(Format(kStrEditNoFlash, title, static_cast<unsigned>(image.address + image.size),
                                 static_cast<unsigned>(flashEnd)));
    }
    if (image.saveOffset + image.saveUnits > kSaveRamUnits) {
      return Status::Fail(Format(kStrEditNoSaveRam, title));
    }
    if (images > kMaxMenuGames || placer.slotsRunOut()) {
      return Status::Fail(Format(kStrEditNoMenuSlot, title));
    }
  }
  layout.blocks = BlocksOf(layout);
  // The walk must end behind the new last image: an old image that starts there is cut off,
  // unless its block is written anyway (bytes behind the new end are left erased there).
  if (layout.newEnd < layout.oldEnd &&
      !std::binary_search(layout.blocks.begin(), layout.blocks.end(), BlockOf(layout.newEnd))) {
    layout.endMarker = std::any_of(layout.old.begin(), layout.old.end(), [&](const OldImage& old) {
      return old.address == layout.newEnd;
    });
  }
  return layout;
}

}  // namespace qz::edit
