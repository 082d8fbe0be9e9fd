// A writer double for the link's unit tests where the virtual writer cannot serve: replies
// scripted word by word (flash status sequences, unknown identifiers), data echoed back, a
// writer that stays away. Records every request that reaches it as one line of text and
// answers reads from a few settable facts. Faults on requests come from sim::FaultDeviceIo. Lines: "04 0F 02 00" (a command with its bytes;
// "04-" when sent without an input buffer), "02 65536" (data out, length), "82 65536",
// "84 64", "86 64" (reads, length).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "qz/platform/device_io.h"

namespace qz::test {

struct WriterState {
  std::vector<std::string> log;
  std::uint8_t info[64] = {};           // cartridge information block
  std::deque<std::uint32_t> statuses;   // flash status replies; then `idleStatus`
  std::uint32_t idleStatus = 0x8080;
  std::uint32_t readAddress = 0;        // word address of the next data read
  bool unplugged = false;               // no writer: nothing listed, handles fail
  std::uint8_t sramEcho = 0;            // data out leaves this in the payload (0: unchanged)

  void SetCart(std::uint32_t id, std::uint32_t signature);
};

class FakeDeviceIo : public DeviceIo {
 public:
  // One entry per interface: true opens, false refuses.
  explicit FakeDeviceIo(std::vector<bool> opens = {true}) : opens_(std::move(opens)) {}

  std::vector<std::string> List() override;
  OpenResult Open(std::size_t index) override;

  WriterState& state() { return state_; }
  std::vector<std::size_t> opened;  // indexes opened, in order
  std::vector<bool> opens_;

 private:
  WriterState state_;
};

}  // namespace qz::test
