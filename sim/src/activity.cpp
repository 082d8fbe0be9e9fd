#include "qz/sim/activity.h"

#include <algorithm>
#include <cmath>

#include "qz_protocol.h"

namespace qz::sim {
namespace {

constexpr double kFrameCycles = ModelledTime::kFrameSeconds * ModelledTime::kCyclesPerSecond;

}  // namespace

// Measured on the emulated firmware by bench/ezusb (BM_FirmwareCosts); docs/sim.md lists them.
const FirmwareCycles kWriterFirmwareCycles = {
    .command = {65,     // 0x00: not a command
                265,    // SetReadAddress
                479,    // SetWriteAddress
                173,    // SetSramReadOffset
                181,    // SetSramWriteOffset
                185,    // BeginSession
                199,    // EndSession
                2497,   // OpenRomAccess: the unlock sequence at both models' addresses
                2515,   // CloseRomAccess
                2500,   // SelectSramBank
                190,    // WakeBus
                235,    // SetReadMode
                2051,   // QueryCartId
                130,    // 0x0D: no handler
                1851,   // ReadFlashStatus
                672,    // EraseBlock
                440,    // LockBlock
                344,    // PrepareWrite
                253},   // PrepareAccess
    .otherCommand = 65,
    .flashPacket = 986,
    .bufferLoad = 837,
    .sramPacket = 5672,
    .droppedPacket = 65,  // not measured apart: the path of a code outside the table
    .flashRead = 956,
    .sramRead = 5360,
    .infoBlock = 6971,
};

void ModelledTime::BeginRequest(std::uint32_t bytes) {
  const std::uint64_t packets =
      bytes == 0 ? 1 : (std::uint64_t{bytes} + QZ_USB_PACKET_SIZE - 1) / QZ_USB_PACKET_SIZE;
  usbFrames_ += (packets + kPacketsPerFrame - 1) / kPacketsPerFrame;
  requestStart_ = (std::floor(now_ / kFrameCycles) + 1) * kFrameCycles;
  now_ = requestStart_;
}

void ModelledTime::PacketSlot(std::uint32_t index) {
  now_ = std::max(now_, requestStart_ + (index / kPacketsPerFrame) * kFrameCycles);
}

void ModelledTime::Firmware(std::uint32_t cycles) { now_ += cycles; }

void ModelledTime::WaitForFlash() { now_ = std::max(now_, flashReady_); }

void ModelledTime::AddFlashWork(const FlashWork& work) {
  blockErases_ += work.blockErases;
  bufferPrograms_ += work.bufferPrograms;
  const double busy = static_cast<double>(work.blockErases) * kBlockEraseSeconds +
                      static_cast<double>(work.bufferPrograms) * kBufferProgramSeconds;
  if (busy > 0) flashReady_ = now_ + busy * kCyclesPerSecond;
}

}  // namespace qz::sim
