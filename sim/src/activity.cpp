#include "qz/sim/activity.h"

#include "qz_protocol.h"

namespace qz::sim {

void ModelledTime::AddTransfer(std::uint32_t bytes) {
  const std::uint64_t packets = bytes == 0 ? 1 : (std::uint64_t{bytes} + QZ_USB_PACKET_SIZE - 1) / QZ_USB_PACKET_SIZE;
  usbFrames_ += (packets + kPacketsPerFrame - 1) / kPacketsPerFrame;
}

void ModelledTime::AddFlashWork(const FlashWork& work) {
  blockErases_ += work.blockErases;
  bufferPrograms_ += work.bufferPrograms;
}

double ModelledTime::seconds() const {
  return static_cast<double>(usbFrames_) * kFrameSeconds +
         static_cast<double>(blockErases_) * kBlockEraseSeconds +
         static_cast<double>(bufferPrograms_) * kBufferProgramSeconds;
}

}  // namespace qz::sim
