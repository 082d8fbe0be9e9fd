// The job context: the time-seeded pattern and the opening and closing of flash jobs.
#include "qz/link/job.h"

#include <cstdlib>
#include <ctime>

namespace qz {

void FillTimeSeededPattern(std::span<std::uint8_t> bytes) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(std::rand() & 0xFF);
}

void OpenFlashWriteJob(CartLink& link) {
  link.AcquireBusy();
  link.BeginSession();
  link.OpenRomAccess();
  link.PrepareWrite();
  link.PrepareAccess();
  link.WaitReady();
}

void CloseFlashJob(CartLink& link) {
  link.CloseRomAccess();
  link.EndSession();
  link.ReleaseBusy();
}

}  // namespace qz
