// The request procedure and the writer's command set.
#include <algorithm>
#include <cstring>

#include "qz/link/device_session.h"

namespace qz {

namespace {

std::uint32_t LoadU32(const std::uint8_t* bytes) {
  return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
         std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
}

std::uint8_t Byte(std::uint32_t value, int shift) {
  return static_cast<std::uint8_t>((value >> shift) & 0xFF);
}

}  // namespace

std::uint32_t DeviceSession::Issue(std::uint32_t code, bool withInput, DropMode drop) {
  // With no handle the request fails as a call on a closed handle does.
  const std::uint32_t error =
      handle_ ? handle_->Control(code, withInput ? packet_.get() : nullptr, *packet_)
              : std::uint32_t{kErrorInvalidHandle};
  if (drop == DropMode::kOnError) DropHandleOnError(error);
  return error;
}

std::uint32_t DeviceSession::Send(std::uint8_t pipe, std::uint32_t length, bool withInput,
                             DropMode drop) {
  packet_->pipe = pipe;
  packet_->length = length;
  return Issue(QZ_IOCTL_SEND, withInput, drop);
}

const std::uint8_t* DeviceSession::Receive(std::uint8_t pipe, std::uint32_t length) {
  // A failed read must not hand back bytes of an earlier request: clear what it would fill.
  packet_->pipe = pipe;
  packet_->length = length;
  std::memset(packet_->payload, 0, length);
  Issue(QZ_IOCTL_RECEIVE, false, DropMode::kOnError);
  return packet_->payload;
}

void DeviceSession::Command(std::initializer_list<std::uint8_t> bytes, bool withInput,
                       DropMode drop) {
  std::copy(bytes.begin(), bytes.end(), packet_->payload);
  Send(QZ_EP_COMMAND_OUT, static_cast<std::uint32_t>(bytes.size()), withInput, drop);
}

std::uint32_t DeviceSession::ReadReply() { return LoadU32(Receive(QZ_EP_REPLY_IN, kReplyLength)); }

void DeviceSession::SetReadAddress(std::uint32_t a) {
  Command({QZ_CMD_SET_READ_ADDRESS, Byte(a, 0), Byte(a, 8), Byte(a, 16)});
}

void DeviceSession::SetWriteAddress(std::uint32_t a) {
  Command({QZ_CMD_SET_WRITE_ADDRESS, Byte(a, 0), Byte(a, 8), Byte(a, 16)});
}

// The save RAM offset and bank commands go without an input buffer; the writer treats both
// forms alike.
void DeviceSession::SetSramReadOffset(std::uint32_t o) {
  Command({QZ_CMD_SET_SRAM_READ_OFFSET, Byte(o, 0), Byte(o, 8)}, false);
}

void DeviceSession::SetSramWriteOffset(std::uint32_t o) {
  Command({QZ_CMD_SET_SRAM_WRITE_OFFSET, Byte(o, 0), Byte(o, 8)}, false);
}

void DeviceSession::SelectSramBank(std::uint8_t bank) { Command({QZ_CMD_SELECT_SRAM_BANK, bank}, false); }

void DeviceSession::BeginSession() { Command({QZ_CMD_BEGIN_SESSION}); }
void DeviceSession::EndSession() { Command({QZ_CMD_END_SESSION}); }
void DeviceSession::OpenRomAccess() { Command({QZ_CMD_OPEN_ROM_ACCESS}); }
void DeviceSession::CloseRomAccess() { Command({QZ_CMD_CLOSE_ROM_ACCESS}); }
void DeviceSession::SetReadMode() { Command({QZ_CMD_SET_READ_MODE}); }
void DeviceSession::PrepareWrite() { Command({QZ_CMD_PREPARE_WRITE}); }
void DeviceSession::PrepareAccess() { Command({QZ_CMD_PREPARE_ACCESS}); }

// The identifier query keeps the handle when only its command step fails: the reply read
// that follows decides.
std::uint32_t DeviceSession::QueryCartId() {
  Command({QZ_CMD_QUERY_CART_ID}, true, DropMode::kKeep);
  return ReadReply();
}

std::uint32_t DeviceSession::ReadFlashStatus() {
  Command({QZ_CMD_READ_FLASH_STATUS});
  return ReadReply();
}

// The argument is the block's word address / 65,536: two units per 256 KB block.
void DeviceSession::EraseBlock(std::uint32_t address) {
  const std::uint32_t v = (address >> 18) * 2;
  Command({QZ_CMD_ERASE_BLOCK, Byte(v, 0), Byte(v, 8)});
}

// Unlike EraseBlock, the argument is the 64 KB unit of the byte address.
void DeviceSession::LockBlock(std::uint32_t address) {
  Command({QZ_CMD_LOCK_BLOCK, Byte(address, 16), Byte(address, 24)});
}

std::uint32_t DeviceSession::ReadCartInfo() {
  const std::uint8_t* info = Receive(QZ_EP_INFO_IN, QZ_INFO_SIZE);
  cartSignature_ = LoadU32(info + QZ_INFO_SRAM_OFFSET);
  return LoadU32(info + QZ_INFO_ID_OFFSET);
}

// A transfer of nothing is no request: the writer would refuse a zero length, and the refusal
// would drop the handle.
void DeviceSession::WriteRomData(const std::uint8_t* data, std::uint32_t n) {
  if (n == 0) return;
  n = std::min(n, kMaxTransfer);
  std::memcpy(packet_->payload, data, n);
  Send(QZ_EP_DATA_OUT, n, true);
}

void DeviceSession::WriteSramData(std::uint8_t* data, std::uint32_t n) {
  if (n == 0) return;
  n = std::min(n, kMaxTransfer);
  std::memcpy(packet_->payload, data, n);
  Send(QZ_EP_DATA_OUT, n, true);
  std::memcpy(data, packet_->payload, n);
}

void DeviceSession::ReadData(std::uint8_t* buffer, std::uint32_t n) {
  if (n == 0) return;
  n = std::min(n, kMaxTransfer);
  std::memcpy(buffer, Receive(QZ_EP_DATA_IN, n), n);
}

void DeviceSession::WaitReady() {
  const std::uint32_t start = system_.TickCount();
  for (;;) {
    const std::uint32_t status = ReadFlashStatus();
    // A writer that is gone answers nothing real: waiting longer cannot help.
    if (!IsOpen()) return;
    PumpOneMessage();
    // Sleeping after a ready answer would only idle the job: at one erase per 256 KB that
    // adds seconds to every cartridge write.
    if (IsFlashReady(status)) return;
    system_.Sleep(kReadyPollMs);
    // Nor can a writer whose chips never report ready (a cartridge pulled out reads 0xFFFF).
    // The wait fails as a request does: the job's next step would program flash that was
    // never erased, or read back what was never programmed, and end as a success.
    if (system_.TickCount() - start >= kReadyTimeoutMs) {
      readyTimedOut_ = true;
      Disconnect();
      return;
    }
  }
}

void DeviceSession::AcquireBusy() {
  if (busy_) system_.Sleep(kBusyWaitMs);
  busy_ = true;
}

void DeviceSession::ReleaseBusy() { busy_ = false; }

void DeviceSession::PumpOneMessage() { pump_.PumpOneMessage(); }

}  // namespace qz
