// What a virtual writer did: the request trace (off by default) and the modelled hardware time.
// One record is shared by every handle opened on the same writer, so tests and benchmarks can
// read it while the link layer owns the handle.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qz/sim/cartridge.h"
#include "qz_protocol.h"

namespace qz::sim {

// One request as the writer received it.
struct TraceEntry {
  std::uint32_t code = 0;            // QZ_IOCTL_SEND or QZ_IOCTL_RECEIVE (or anything sent)
  std::uint8_t pipe = 0;
  std::uint32_t length = 0;
  bool hasInput = false;             // the input buffer was given (not null)
  std::vector<std::uint8_t> head;    // first up to 8 payload bytes: sent, or received on success
  std::uint32_t result = 0;          // the last-error value returned

  bool operator==(const TraceEntry&) const = default;
};

// The writer firmware's own cost, in machine cycles of its controller, per request kind:
// measured on the emulated firmware (bench/ezusb, BM_FirmwareCosts) and listed in docs/sim.md.
// Each figure runs from the moment the firmware sees the packet or the host's IN token to the
// moment it hands the endpoint back.
struct FirmwareCycles {
  std::array<std::uint32_t, QZ_CMD_LAST + 1> command{};  // one command packet on 0x04, by code
  std::uint32_t otherCommand = 0;  // a code outside the table
  std::uint32_t flashPacket = 0;   // one data packet on 0x02 in all, a buffered write ...
  std::uint32_t bufferLoad = 0;    // ... of which from the ready poll to the confirm strobe
  std::uint32_t sramPacket = 0;    // one data packet on 0x02 to the save RAM
  std::uint32_t droppedPacket = 0; // one data packet on 0x02 with no address: dropped
  std::uint32_t flashRead = 0;     // one packet on 0x82 from the flash
  std::uint32_t sramRead = 0;      // one packet on 0x82 from the save RAM
  std::uint32_t infoBlock = 0;     // the information block on 0x86
};

// The figures of our firmware (firmware/writer).
extern const FirmwareCycles kWriterFirmwareCycles;

// Hardware time of the work done, on one timeline, as the writer's controller counts it:
// - USB 1.1 full speed: a request starts on the next 1 ms frame and moves at most 19 bulk
//   packets of 64 bytes per frame, so packet k of a request waits for frame k / 19 of it;
// - the firmware: its cycles per command and packet (FirmwareCycles) at 6 million machine
//   cycles per second (24 MHz, 4 clocks per cycle);
// - the flash: 218 us per buffered write (the two chips program their halves in parallel) and
//   1 s per block erase. The chips work on their own: the firmware waits for them only at its
//   next access to them, so the host's next packets and the firmware's own work go on meanwhile.
class ModelledTime {
 public:
  static constexpr std::uint32_t kPacketsPerFrame = 19;
  static constexpr double kFrameSeconds = 0.001;
  static constexpr double kBufferProgramSeconds = 218e-6;
  static constexpr double kBlockEraseSeconds = 1.0;
  static constexpr double kCyclesPerSecond = 6e6;

  // A request of `bytes` begins on the next frame; it spans ceil(ceil(bytes / 64) / 19)
  // frames at least, one for an empty request (usbFrames() counts these).
  void BeginRequest(std::uint32_t bytes);
  // Packet `index` of the current request cannot move before its frame.
  void PacketSlot(std::uint32_t index);
  // The firmware works for `cycles`.
  void Firmware(std::uint32_t cycles);
  // The firmware's next access to the flash chips waits until they are ready.
  void WaitForFlash();
  // The chips start what the cartridge just did (from now on they are busy).
  void AddFlashWork(const FlashWork& work);

  std::uint64_t usbFrames() const { return usbFrames_; }
  std::uint64_t blockErases() const { return blockErases_; }
  std::uint64_t bufferPrograms() const { return bufferPrograms_; }
  double seconds() const { return now_ / kCyclesPerSecond; }

 private:
  double now_ = 0;           // machine cycles
  double requestStart_ = 0;  // the frame the current request started on
  double flashReady_ = 0;
  std::uint64_t usbFrames_ = 0;
  std::uint64_t blockErases_ = 0;
  std::uint64_t bufferPrograms_ = 0;
};

class WriterActivity {
 public:
  void EnableTrace(bool on) { tracing_ = on; }
  bool tracing() const { return tracing_; }
  const std::vector<TraceEntry>& trace() const { return trace_; }
  void ClearTrace() { trace_.clear(); }
  void Record(TraceEntry entry) {
    if (tracing_) trace_.push_back(std::move(entry));
  }

  ModelledTime& time() { return time_; }
  const ModelledTime& time() const { return time_; }

 private:
  bool tracing_ = false;
  std::vector<TraceEntry> trace_;
  ModelledTime time_;
};

}  // namespace qz::sim
