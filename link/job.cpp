// The job context: the time-seeded pattern and the scopes that open and close the writer.
#include "qz/link/job.h"

#include <cstdlib>
#include <ctime>

namespace qz {

void FillTimeSeededPattern(std::span<std::uint8_t> bytes) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(std::rand() & 0xFF);
}

FlashJobScope::FlashJobScope(CartLink& link, Use use, System* pauseOn, std::uint32_t pauseMs)
    : busy_(link), link_(&link) {
  if (pauseOn != nullptr) pauseOn->Sleep(pauseMs);
  link.BeginSession();
  link.OpenRomAccess();
  if (use == Use::kRead) {
    link.SetReadMode();
  } else {
    link.PrepareWrite();
    link.PrepareAccess();
    link.WaitReady();
  }
}

FlashJobScope FlashJobScope::ForWrite(CartLink& link) {
  return FlashJobScope(link, Use::kWrite, nullptr, 0);
}

FlashJobScope FlashJobScope::ForRead(CartLink& link, System& system, std::uint32_t pauseMs) {
  return FlashJobScope(link, Use::kRead, &system, pauseMs);
}

void FlashJobScope::Close() {
  if (link_ == nullptr) return;
  link_->CloseRomAccess();
  link_->EndSession();
  busy_.Close();
  link_ = nullptr;
}

}  // namespace qz
