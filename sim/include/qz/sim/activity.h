// What a virtual writer did: the request trace (off by default) and the modelled hardware time.
// One record is shared by every handle opened on the same writer, so tests and benchmarks can
// read it while the link layer owns the handle.
#pragma once

#include <cstdint>
#include <vector>

#include "qz/sim/cartridge.h"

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

// Hardware time of the work done, in whole USB frames and flash operations:
// - USB 1.1 full speed: a request starts on a frame and moves at most 19 bulk packets of
//   64 bytes per 1 ms frame, so n bytes take ceil(ceil(n / 64) / 19) frames (at least one);
// - flash: 218 us per buffered write (the two chips program their halves in parallel) and
//   1 s per block erase.
// The firmware does one thing at a time, so the parts add up.
class ModelledTime {
 public:
  static constexpr std::uint32_t kPacketsPerFrame = 19;
  static constexpr double kFrameSeconds = 0.001;
  static constexpr double kBufferProgramSeconds = 218e-6;
  static constexpr double kBlockEraseSeconds = 1.0;

  void AddTransfer(std::uint32_t bytes);
  void AddFlashWork(const FlashWork& work);

  std::uint64_t usbFrames() const { return usbFrames_; }
  std::uint64_t blockErases() const { return blockErases_; }
  std::uint64_t bufferPrograms() const { return bufferPrograms_; }
  double seconds() const;

 private:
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
