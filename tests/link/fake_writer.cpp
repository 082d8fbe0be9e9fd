#include "fake_writer.h"

#include <cstdio>

namespace qz::test {

void WriterState::SetCart(std::uint32_t id, std::uint32_t signature) {
  for (int i = 0; i < 4; ++i) {
    info[i] = static_cast<std::uint8_t>(id >> (8 * i));
    info[44 + i] = static_cast<std::uint8_t>(signature >> (8 * i));
  }
}

namespace {

class FakeHandle : public DeviceHandle {
 public:
  explicit FakeHandle(WriterState& state) : state_(state) {}

  std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                        CommandPacket& packet) override {
    if (state_.unplugged) return kErrorDeviceNotConnected;
    char line[64];
    if (code == QZ_IOCTL_SEND && packet.pipe == QZ_EP_COMMAND_OUT) {
      std::string text = input ? "04" : "04-";
      for (std::uint32_t i = 0; i < packet.length; ++i) {
        std::snprintf(line, sizeof line, " %02X", packet.payload[i]);
        text += line;
      }
      state_.log.push_back(text);
    } else {
      std::snprintf(line, sizeof line, "%02X %u", packet.pipe, packet.length);
      state_.log.push_back(line);
    }
    Answer(code, packet);
    return kErrorNone;
  }

 private:
  void Answer(std::uint32_t code, CommandPacket& packet) {
    if (code == QZ_IOCTL_SEND) {
      if (packet.pipe == QZ_EP_COMMAND_OUT && packet.payload[0] == QZ_CMD_SET_READ_ADDRESS) {
        state_.readAddress = packet.payload[1] | packet.payload[2] << 8 | packet.payload[3] << 16;
      }
      if (packet.pipe == QZ_EP_DATA_OUT && state_.sramEcho != 0) {
        for (std::uint32_t i = 0; i < packet.length; ++i) packet.payload[i] = state_.sramEcho;
      }
      return;
    }
    if (packet.pipe == QZ_EP_INFO_IN) {
      std::copy(std::begin(state_.info), std::end(state_.info), packet.payload);
    } else if (packet.pipe == QZ_EP_REPLY_IN) {
      std::uint32_t status = state_.idleStatus;
      if (!state_.statuses.empty()) {
        status = state_.statuses.front();
        state_.statuses.pop_front();
      }
      for (int i = 0; i < 4; ++i) packet.payload[i] = static_cast<std::uint8_t>(status >> (8 * i));
    } else if (packet.pipe == QZ_EP_DATA_IN) {
      // Every byte holds the low byte of its own byte address plus one, so offsets show.
      const std::uint32_t base = state_.readAddress * 2;
      for (std::uint32_t i = 0; i < packet.length; ++i) {
        packet.payload[i] = static_cast<std::uint8_t>(base + i + 1);
      }
    }
  }

  WriterState& state_;
};

}  // namespace

std::vector<std::string> FakeDeviceIo::List() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < opens_.size(); ++i) names.push_back("fake" + std::to_string(i));
  return names;
}

OpenResult FakeDeviceIo::Open(std::size_t index) {
  OpenResult result;
  if (index >= opens_.size() || state_.unplugged) return result;
  opened.push_back(index);
  if (!opens_[index]) {
    result.status = OpenStatus::kCannotOpen;
    result.error = "fake" + std::to_string(index) + " is busy";
    return result;
  }
  result.status = OpenStatus::kOpened;
  result.handle = std::make_unique<FakeHandle>(state_);
  return result;
}

}  // namespace qz::test
