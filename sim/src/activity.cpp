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
    .command = {47,     // 0x00: not a command
                295,    // SetReadAddress
                493,    // SetWriteAddress
                166,    // SetSramReadOffset
                173,    // SetSramWriteOffset
                178,    // BeginSession
                196,    // EndSession
                2541,   // OpenRomAccess: the unlock sequence at both models' addresses
                2538,   // CloseRomAccess
                2538,   // SelectSramBank
                158,    // WakeBus
                240,    // SetReadMode
                2065,   // QueryCartId
                143,    // 0x0D: no handler
                1874,   // ReadFlashStatus
                678,    // EraseBlock
                435,    // LockBlock
                340,    // PrepareWrite
                251},   // PrepareAccess
    .otherCommand = 47,
    .flashPacket = 990,
    .bufferLoad = 846,
    .sramPacket = 5674,
    .droppedPacket = 47,  // not measured apart: the path of a code outside the table
    .flashRead = 864,
    .sramRead = 5362,
    .infoBlock = 7083,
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
