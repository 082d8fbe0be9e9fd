// The writer firmware's command table in C++, on the five bulk endpoints, driving a Cartridge.
//
// Requests: QZ_IOCTL_SEND to 0x02 or 0x04, QZ_IOCTL_RECEIVE from 0x82, 0x84 or 0x86, length
// 1 to 65,536. Anything else returns kErrorInvalidParameter and changes nothing. Transfers
// move in 64-byte USB packets:
// - 0x04: each packet is one command: byte 0 the code, bytes 1 to 3 the arguments. A short
//   packet overwrites only the first bytes of the endpoint buffer, so missing argument bytes
//   are those of the previous command. Codes outside 0x01-0x12 are dropped; 0x0D does nothing.
// - 0x02 after SetWriteAddress: each packet is one 32-word buffered write at the latched word
//   address, which then advances by 32. A short last packet is padded with 0xFF, which leaves
//   the flash bytes it does not cover as they were.
// - 0x02 after SetSramWriteOffset: the bytes go to the save window from the offset on (the
//   window shows the selected bank first, then the next banks); the offset advances by whole
//   packets.
// - 0x82 after SetReadAddress: words from the latched address (the chips answer in whatever
//   mode they are in: array, status or identifier); after SetSramReadOffset: save window
//   bytes from the offset. The address or offset advances by whole packets. Before either
//   command the endpoint has nothing to send: the read times out (kErrorSemTimeout).
// - 0x84: the reply of the last QueryCartId or ReadFlashStatus, once; a read with no reply
//   waiting times out. The reply's bytes 0-3 are the two identifier words, or two status reads.
// - 0x86: the information block, built at each read: identifier words at 0-3 (read with flash
//   access opened, then read array and access closed again), save RAM bytes 0 and 1 of bank 0
//   at 44-45 and their complements at 46-47, zeros elsewhere.
// Register writes (OpenRomAccess, CloseRomAccess, SelectSramBank) use the unlock sequence at
// both models' addresses, so both cartridge models can be driven. The modelled chips are never
// busy, so the firmware's waits for ready end at once.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "qz/platform/device_io.h"
#include "qz/sim/activity.h"
#include "qz/sim/cartridge.h"

namespace qz::sim {

class VirtualWriter final : public DeviceHandle {
 public:
  // `sync` (optional) runs before each command packet and information block, so that a
  // cartridge inserted or removed meanwhile (by another process) is seen.
  VirtualWriter(std::shared_ptr<Cartridge> cartridge, std::shared_ptr<WriterActivity> activity,
                std::function<void()> sync = {});

  std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                        CommandPacket& packet) override;

  Cartridge& cartridge() { return *cartridge_; }
  WriterActivity& activity() { return *activity_; }
  bool sessionOpen() const { return session_; }   // BeginSession .. EndSession
  bool busDriven() const { return busDriven_; }   // control lines in their working state

 private:
  enum class Target : std::uint8_t { kNone, kFlash, kSram };

  std::uint32_t Handle(std::uint32_t code, CommandPacket& packet);
  void Command(const std::uint8_t* bytes);
  void WriteData(const std::uint8_t* data, std::uint32_t length);
  std::uint32_t ReadData(std::uint8_t* out, std::uint32_t length);
  void BuildInfoBlock(std::uint8_t* block);
  void FlashCommand(std::uint8_t command, std::uint32_t wordAddress = 0);
  void SetRegister(std::uint32_t reg, std::uint8_t value);
  void SetReply(std::uint16_t first, std::uint16_t second);

  std::shared_ptr<Cartridge> cartridge_;
  std::shared_ptr<WriterActivity> activity_;
  std::function<void()> sync_;

  std::array<std::uint8_t, QZ_USB_PACKET_SIZE> commandBuffer_{};
  std::array<std::uint8_t, QZ_USB_PACKET_SIZE> reply_{};
  bool replyWaiting_ = false;
  bool session_ = false;
  bool busDriven_ = false;
  std::uint8_t bank_ = 0;  // last bank selected, restored after the information block
  Target writeTarget_ = Target::kNone;
  Target readTarget_ = Target::kNone;
  std::uint32_t writeAddress_ = 0;
  std::uint32_t readAddress_ = 0;
  std::uint16_t sramWriteOffset_ = 0;
  std::uint16_t sramReadOffset_ = 0;
};

}  // namespace qz::sim
