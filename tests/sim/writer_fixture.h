// A host's-eye view of a writer handle: commands and transfers as the link layer sends them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "qz/platform/device_io.h"

namespace qz::sim {

class HostSide {
 public:
  explicit HostSide(DeviceHandle* handle = nullptr) : handle_(handle) {}
  void Attach(DeviceHandle* handle) { handle_ = handle; }

  std::uint32_t Send(std::uint8_t pipe, const std::vector<std::uint8_t>& bytes) {
    packet_->pipe = pipe;
    packet_->length = static_cast<std::uint32_t>(bytes.size());
    std::memcpy(packet_->payload, bytes.data(), bytes.size());
    return handle_->Control(QZ_IOCTL_SEND, packet_.get(), *packet_);
  }
  std::uint32_t Receive(std::uint8_t pipe, std::uint32_t length) {
    packet_->pipe = pipe;
    packet_->length = length;
    std::memset(packet_->payload, 0, QZ_PACKET_PAYLOAD_SIZE);
    return handle_->Control(QZ_IOCTL_RECEIVE, nullptr, *packet_);
  }
  // A command on 0x04 that must be taken.
  void Command(const std::vector<std::uint8_t>& bytes) {
    ASSERT_EQ(Send(QZ_EP_COMMAND_OUT, bytes), kErrorNone) << "command " << int(bytes[0]);
  }
  std::vector<std::uint8_t> Read(std::uint8_t pipe, std::uint32_t length) {
    EXPECT_EQ(Receive(pipe, length), kErrorNone) << "read from " << int(pipe);
    return {packet_->payload, packet_->payload + length};
  }
  std::uint32_t ReadU32(std::uint8_t pipe, std::uint32_t offset = 0) {
    const std::vector<std::uint8_t> b = Read(pipe, 64);
    return b[offset] | b[offset + 1] << 8 | b[offset + 2] << 16 | std::uint32_t{b[offset + 3]} << 24;
  }
  // Opens flash work as the link's flash jobs do: session, access, unlock all, clear status.
  void OpenFlash() {
    Command({QZ_CMD_BEGIN_SESSION});
    Command({QZ_CMD_OPEN_ROM_ACCESS});
    Command({QZ_CMD_PREPARE_WRITE});
    Command({QZ_CMD_PREPARE_ACCESS});
  }
  void WriteRom(std::uint32_t wordAddress, const std::vector<std::uint8_t>& data) {
    Command({QZ_CMD_SET_WRITE_ADDRESS, std::uint8_t(wordAddress), std::uint8_t(wordAddress >> 8),
             std::uint8_t(wordAddress >> 16)});
    ASSERT_EQ(Send(QZ_EP_DATA_OUT, data), kErrorNone);
  }
  std::vector<std::uint8_t> ReadRom(std::uint32_t wordAddress, std::uint32_t length) {
    Command({QZ_CMD_SET_READ_ADDRESS, std::uint8_t(wordAddress), std::uint8_t(wordAddress >> 8),
             std::uint8_t(wordAddress >> 16)});
    return Read(QZ_EP_DATA_IN, length);
  }

 private:
  DeviceHandle* handle_;
  std::unique_ptr<CommandPacket> packet_ = std::make_unique<CommandPacket>();
};

inline std::vector<std::uint8_t> Pattern(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(n);
  std::uint32_t x = seed * 2654435761u + 1;
  for (auto& b : bytes) {
    x = x * 1103515245u + 12345u;
    b = static_cast<std::uint8_t>(x >> 16);
  }
  return bytes;
}

}  // namespace qz::sim
