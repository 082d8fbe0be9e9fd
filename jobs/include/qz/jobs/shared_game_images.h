// The game images of a write onto several writers at once, prepared once and shared: the patch
// step (patch database or save-library patch, which depends on the cartridge's signature too),
// the logo, the in-image EEPROM patch and the cheats are the same on every writer; only the
// stamped header differs (the slot, when the writers append behind different games). The
// header packet (image bytes 0x80..0xBF) is held back by every write anyway (header last), so
// the bytes a writer sends are the shared bytes as they are: each writer stamps only its own
// copy of the image's first 0xC0 bytes.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "qz/jobs/game_image.h"

namespace qz {

// A game made ready for any writer: the image with its header packet erased, and the first
// 0xC0 bytes as they are before the stamp (the logo put in place, if it was missing).
struct SharedGameImage {
  GameImage image;  // trouble, error and logoPut as PrepareUnstampedImage says
  std::array<std::uint8_t, kHeaderPacketOffset + kHeaderPacketSize> head{};
};

// A thread-safe memo of the images, keyed by the game file the user named and the cartridge's
// signature. The first writer that needs an image prepares it through its own write context
// (its diagnostics hear the patch lines, its host any question); the others wait for it. An
// image is let go once each of the `writers` took it, so memory holds the games being written,
// whatever the number of writers.
class SharedGameImages {
 public:
  using Preparer = std::function<GameImage(WriteContext& context, const RomEntry& entry)>;

  // `prepare` makes an image (PrepareUnstampedImage of the whole file by default; tests count
  // through it).
  explicit SharedGameImages(std::size_t writers, Preparer prepare = {});

  // The image of `entry` for the cartridge of `context`'s session, prepared now if no writer
  // did yet.
  std::shared_ptr<const SharedGameImage> Take(WriteContext& context, const RomEntry& entry);

 private:
  using Key = std::pair<std::filesystem::path, std::uint32_t>;
  struct Slot {
    std::shared_ptr<const SharedGameImage> image;  // null while it is being prepared
    std::size_t taken = 0;
  };

  std::size_t writers_;
  Preparer prepare_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::map<Key, Slot> slots_;
};

}  // namespace qz
