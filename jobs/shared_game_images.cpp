/*
 * Lets several writers share one prepared game image per source file and cartridge signature: the
 * first writer to ask prepares it while the others wait, and the slot is dropped once every writer
 * has taken it. The shared bytes carry an erased header packet, and each writer stamps its own
 * copy of `head`.
 */
#include "qz/jobs/shared_game_images.h"

#include <algorithm>

#include "qz/link/device_session.h"

namespace qz {
namespace {

std::shared_ptr<const SharedGameImage> Share(GameImage image) {
  auto shared = std::make_shared<SharedGameImage>();
  if (image.trouble == GameImageTrouble::kNone) {
    // The stamped head is copied out and the packet range of the shared bytes is set to erased, so
    // no writer sends another writer's header.
    std::copy_n(image.bytes.begin(), shared->head.size(), shared->head.begin());
    std::fill(image.bytes.begin() + kHeaderPacketOffset,
              image.bytes.begin() + static_cast<std::ptrdiff_t>(shared->head.size()), 0xFF);
  }
  shared->image = std::move(image);
  return shared;
}

}  // namespace

SharedGameImages::SharedGameImages(std::size_t writers, Preparer prepare)
    : writers_(writers), prepare_(std::move(prepare)) {
  if (!prepare_) {
    prepare_ = [](WriteContext& context, const RomEntry& entry) {
      // The default preparer leaves the header unstamped and accepts any size.
      return PrepareUnstampedImage(context, entry, [](std::uint64_t) { return true; });
    };
  }
}

std::shared_ptr<const SharedGameImage> SharedGameImages::Take(WriteContext& context,
                                                              const RomEntry& entry) {
  // An archive's member is extracted by each writer's list on its own: the archive names it.
  const Key key{entry.sourcePath.empty() ? entry.path : entry.sourcePath,
                context.job.session().cartSignature()};
  std::unique_lock lock(mutex_);
  for (;;) {
    auto found = slots_.find(key);
    if (found == slots_.end()) break;
    if (found->second.image) {
      std::shared_ptr<const SharedGameImage> image = found->second.image;
      if (++found->second.taken >= writers_) slots_.erase(found);
      return image;
    }
    ready_.wait(lock);
  }
  // An empty slot marks the preparation as under way; the image is prepared with the lock
  // released.
  slots_.emplace(key, Slot{});
  lock.unlock();
  std::shared_ptr<const SharedGameImage> image;
  try {
    image = Share(prepare_(context, entry));
  } catch (...) {
    lock.lock();
    // On failure the marker is removed and the waiters are woken, so one of them tries again.
    slots_.erase(key);
    ready_.notify_all();
    throw;
  }
  lock.lock();
  Slot& slot = slots_[key];
  slot.image = image;
  if (++slot.taken >= writers_) slots_.erase(key);
  ready_.notify_all();
  return image;
}

}  // namespace qz
