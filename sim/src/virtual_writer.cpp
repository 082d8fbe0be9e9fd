#include "qz/sim/virtual_writer.h"

#include <algorithm>
#include <cstring>

namespace qz::sim {
namespace {

constexpr std::uint32_t kPacket = QZ_USB_PACKET_SIZE;

std::uint32_t Packets(std::uint32_t length) { return (length + kPacket - 1) / kPacket; }

bool ValidRequest(std::uint32_t code, const CommandPacket& packet) {
  if (packet.length < 1 || packet.length > QZ_PACKET_PAYLOAD_SIZE) return false;
  if (code == QZ_IOCTL_SEND) {
    return packet.pipe == QZ_EP_DATA_OUT || packet.pipe == QZ_EP_COMMAND_OUT;
  }
  if (code == QZ_IOCTL_RECEIVE) {
    return packet.pipe == QZ_EP_DATA_IN || packet.pipe == QZ_EP_REPLY_IN ||
           packet.pipe == QZ_EP_INFO_IN;
  }
  return false;
}

std::uint16_t Both(std::uint8_t command) {
  return static_cast<std::uint16_t>(command << 8 | command);
}

// Commands whose firmware strobes the flash chips or the control registers: they wait for
// chips still busy with an earlier buffer or erase.
bool TouchesFlash(std::uint8_t code) {
  switch (code) {
    case QZ_CMD_SET_WRITE_ADDRESS: case QZ_CMD_OPEN_ROM_ACCESS: case QZ_CMD_CLOSE_ROM_ACCESS:
    case QZ_CMD_SELECT_SRAM_BANK: case QZ_CMD_SET_READ_MODE: case QZ_CMD_QUERY_CART_ID:
    case QZ_CMD_READ_FLASH_STATUS: case QZ_CMD_ERASE_BLOCK: case QZ_CMD_LOCK_BLOCK:
    case QZ_CMD_PREPARE_WRITE: case QZ_CMD_PREPARE_ACCESS:
      return true;
    default:
      return false;
  }
}

FlashWork Since(const FlashWork& before, const FlashWork& after) {
  return {after.blockErases - before.blockErases, after.bufferPrograms - before.bufferPrograms};
}

}  // namespace

VirtualWriter::VirtualWriter(std::shared_ptr<Cartridge> cartridge,
                             std::shared_ptr<WriterActivity> activity, std::function<void()> sync)
    : cartridge_(std::move(cartridge)), activity_(std::move(activity)), sync_(std::move(sync)) {}

std::uint32_t VirtualWriter::Control(std::uint32_t code, const CommandPacket* input,
                                     CommandPacket& packet) {
  const ModelledTime before = activity_->time();
  const std::uint32_t result = Handle(code, packet);
  if (result != kErrorNone) activity_->time() = before;  // only what was done takes time
  if (activity_->tracing()) {
    TraceEntry entry{code, packet.pipe, packet.length, input != nullptr, {}, result};
    const bool showPayload = code == QZ_IOCTL_SEND || result == kErrorNone;
    if (showPayload && packet.length <= QZ_PACKET_PAYLOAD_SIZE) {
      entry.head.assign(packet.payload, packet.payload + std::min<std::uint32_t>(packet.length, 8));
    }
    activity_->Record(std::move(entry));
  }
  return result;
}

std::uint32_t VirtualWriter::Handle(std::uint32_t code, CommandPacket& packet) {
  if (!ValidRequest(code, packet)) return kErrorInvalidParameter;
  const std::uint32_t length = packet.length;
  ModelledTime& time = activity_->time();
  time.BeginRequest(length);
  switch (packet.pipe) {
    case QZ_EP_COMMAND_OUT:
      for (std::uint32_t done = 0; done < length; done += kPacket) {
        const std::uint32_t n = std::min(kPacket, length - done);
        std::memcpy(commandBuffer_.data(), packet.payload + done, n);
        if (sync_) sync_();
        time.PacketSlot(done / kPacket);
        const std::uint8_t command = commandBuffer_[0];
        if (TouchesFlash(command)) time.WaitForFlash();
        time.Firmware(command <= QZ_CMD_LAST ? kWriterFirmwareCycles.command[command]
                                             : kWriterFirmwareCycles.otherCommand);
        const FlashWork flashBefore = cartridge_->work();
        Command(commandBuffer_.data());
        time.AddFlashWork(Since(flashBefore, cartridge_->work()));
      }
      return kErrorNone;
    case QZ_EP_DATA_OUT:
      WriteData(packet.payload, length);
      return kErrorNone;
    case QZ_EP_DATA_IN:
      return ReadData(packet.payload, length);
    case QZ_EP_REPLY_IN:
      if (!replyWaiting_) return kErrorSemTimeout;
      time.PacketSlot(0);
      replyWaiting_ = false;
      std::memcpy(packet.payload, reply_.data(), std::min(kPacket, length));
      return kErrorNone;
    default: {  // QZ_EP_INFO_IN
      std::uint8_t block[QZ_INFO_SIZE];
      if (sync_) sync_();
      time.WaitForFlash();
      time.Firmware(kWriterFirmwareCycles.infoBlock);
      BuildInfoBlock(block);
      std::memcpy(packet.payload, block, std::min<std::uint32_t>(QZ_INFO_SIZE, length));
      return kErrorNone;
    }
  }
}

void VirtualWriter::FlashCommand(std::uint8_t command, std::uint32_t wordAddress) {
  cartridge_->WriteRom(wordAddress, Both(command));
}

void VirtualWriter::SetRegister(std::uint32_t reg, std::uint8_t value) {
  for (const std::uint32_t shift : {0ul, QZ_MODEL2_REG_SHIFT}) {
    cartridge_->WriteRom(QZ_UNLOCK_ADDR_A - shift, QZ_UNLOCK_WORD_1);
    cartridge_->WriteRom(QZ_UNLOCK_ADDR_B - shift, QZ_UNLOCK_WORD_2);
    cartridge_->WriteRom(QZ_UNLOCK_ADDR_A - shift, QZ_UNLOCK_WORD_3);
    cartridge_->WriteRom(QZ_UNLOCK_ADDR_B - shift, QZ_UNLOCK_WORD_4);
    cartridge_->WriteRom(reg - shift, value);
    cartridge_->WriteRom(QZ_REG_CLOSE - shift, 0);
  }
}

void VirtualWriter::SetReply(std::uint16_t first, std::uint16_t second) {
  reply_.fill(0);
  reply_[0] = static_cast<std::uint8_t>(first);
  reply_[1] = static_cast<std::uint8_t>(first >> 8);
  reply_[2] = static_cast<std::uint8_t>(second);
  reply_[3] = static_cast<std::uint8_t>(second >> 8);
  replyWaiting_ = true;
}

void VirtualWriter::Command(const std::uint8_t* bytes) {
  const std::uint32_t address24 = bytes[1] | bytes[2] << 8 | bytes[3] << 16;
  const auto offset16 = static_cast<std::uint16_t>(bytes[1] | bytes[2] << 8);
  // EraseBlock and LockBlock latch byte 1 as the high byte of the word address.
  const std::uint32_t blockAddress = std::uint32_t{bytes[1]} << 16;
  switch (bytes[0]) {
    case QZ_CMD_SET_READ_ADDRESS:
      readAddress_ = address24;
      readTarget_ = Target::kFlash;
      break;
    case QZ_CMD_SET_WRITE_ADDRESS:
      FlashCommand(QZ_FLASH_READ_STATUS);
      writeAddress_ = address24;
      writeTarget_ = Target::kFlash;
      break;
    case QZ_CMD_SET_SRAM_READ_OFFSET:
      sramReadOffset_ = offset16;
      readTarget_ = Target::kSram;
      break;
    case QZ_CMD_SET_SRAM_WRITE_OFFSET:
      sramWriteOffset_ = offset16;
      writeTarget_ = Target::kSram;
      break;
    case QZ_CMD_BEGIN_SESSION:
      session_ = true;
      busDriven_ = true;
      break;
    case QZ_CMD_END_SESSION:
      session_ = false;
      busDriven_ = false;
      break;
    case QZ_CMD_OPEN_ROM_ACCESS:
      SetRegister(QZ_REG_FLASH_ACCESS, QZ_FLASH_ACCESS_ON);
      break;
    case QZ_CMD_CLOSE_ROM_ACCESS:
      SetRegister(QZ_REG_FLASH_ACCESS, QZ_FLASH_ACCESS_OFF);
      break;
    case QZ_CMD_SELECT_SRAM_BANK:
      bank_ = bytes[1];
      SetRegister(QZ_REG_SRAM_BANK, bank_);
      break;
    case QZ_CMD_WAKE_BUS:
      busDriven_ = true;
      break;
    case QZ_CMD_SET_READ_MODE:
      FlashCommand(QZ_FLASH_READ_ARRAY);
      break;
    case QZ_CMD_QUERY_CART_ID: {
      FlashCommand(QZ_FLASH_READ_ID);
      const std::uint16_t maker = cartridge_->ReadRom(0);
      SetReply(maker, cartridge_->ReadRom(1));
      break;
    }
    case QZ_CMD_READ_FLASH_STATUS: {
      FlashCommand(QZ_FLASH_READ_STATUS);
      const std::uint16_t first = cartridge_->ReadRom(0);
      SetReply(first, cartridge_->ReadRom(0));
      break;
    }
    case QZ_CMD_ERASE_BLOCK:
      FlashCommand(QZ_FLASH_READ_STATUS);
      FlashCommand(QZ_FLASH_BLOCK_ERASE, blockAddress);
      FlashCommand(QZ_FLASH_CONFIRM, blockAddress);
      break;
    case QZ_CMD_LOCK_BLOCK:
      FlashCommand(QZ_FLASH_LOCK_SETUP, blockAddress);
      FlashCommand(QZ_FLASH_SET_LOCK, blockAddress);
      break;
    case QZ_CMD_PREPARE_WRITE:
      FlashCommand(QZ_FLASH_LOCK_SETUP);
      FlashCommand(QZ_FLASH_CONFIRM);
      break;
    case QZ_CMD_PREPARE_ACCESS:
      FlashCommand(QZ_FLASH_CLEAR_STATUS);
      break;
    default:  // QZ_CMD_NONE and codes outside the table
      break;
  }
}

void VirtualWriter::WriteData(const std::uint8_t* data, std::uint32_t length) {
  ModelledTime& time = activity_->time();
  if (writeTarget_ != Target::kFlash) {
    const std::uint32_t cost = writeTarget_ == Target::kSram ? kWriterFirmwareCycles.sramPacket
                                                             : kWriterFirmwareCycles.droppedPacket;
    for (std::uint32_t i = 0; i < Packets(length); ++i) {
      time.PacketSlot(i);
      time.Firmware(cost);
    }
  }
  if (writeTarget_ == Target::kSram) {
    cartridge_->WriteSramBytes(sramWriteOffset_, data, length);
    sramWriteOffset_ = static_cast<std::uint16_t>(sramWriteOffset_ + Packets(length) * kPacket);
    return;
  }
  if (writeTarget_ == Target::kNone) return;  // no address latched: the packets are dropped
  // Each packet: the firmware takes it, waits for the chips to finish the previous buffer,
  // loads this one and hands the endpoint back while the chips program.
  const FirmwareCycles& cycles = kWriterFirmwareCycles;
  for (std::uint32_t done = 0; done < length; done += kPacket) {
    time.PacketSlot(done / kPacket);
    time.Firmware(cycles.flashPacket - cycles.bufferLoad);
    time.WaitForFlash();
    time.Firmware(cycles.bufferLoad);
    const FlashWork flashBefore = cartridge_->work();
    const std::uint32_t n = std::min(kPacket, length - done);
    if (n == kPacket) {
      cartridge_->ProgramBuffer(writeAddress_, data + done);
    } else {
      std::uint8_t padded[kPacket];
      std::memset(padded, 0xFF, kPacket);
      std::memcpy(padded, data + done, n);
      cartridge_->ProgramBuffer(writeAddress_, padded);
    }
    time.AddFlashWork(Since(flashBefore, cartridge_->work()));
    writeAddress_ = (writeAddress_ + Cartridge::kBufferWords) & (Cartridge::kBusWords - 1);
  }
}

std::uint32_t VirtualWriter::ReadData(std::uint8_t* out, std::uint32_t length) {
  if (readTarget_ == Target::kNone) return kErrorSemTimeout;
  // The firmware fills each packet when the host asks for it; the host takes it in its frame.
  ModelledTime& time = activity_->time();
  if (readTarget_ == Target::kFlash) time.WaitForFlash();
  const std::uint32_t cost = readTarget_ == Target::kFlash ? kWriterFirmwareCycles.flashRead
                                                           : kWriterFirmwareCycles.sramRead;
  for (std::uint32_t i = 0; i < Packets(length); ++i) {
    time.Firmware(cost);
    time.PacketSlot(i);
  }
  switch (readTarget_) {
    case Target::kNone:
      return kErrorSemTimeout;
    case Target::kSram:
      cartridge_->ReadSramBytes(sramReadOffset_, out, length);
      sramReadOffset_ = static_cast<std::uint16_t>(sramReadOffset_ + Packets(length) * kPacket);
      return kErrorNone;
    case Target::kFlash:
      break;
  }
  const std::uint32_t whole = length / 2;
  cartridge_->ReadRomWords(readAddress_, out, whole);
  if (length % 2 != 0) {
    std::uint8_t last[2];
    cartridge_->ReadRomWords(readAddress_ + whole, last, 1);
    out[length - 1] = last[0];
  }
  readAddress_ = (readAddress_ + Packets(length) * Cartridge::kBufferWords) & (Cartridge::kBusWords - 1);
  return kErrorNone;
}

void VirtualWriter::BuildInfoBlock(std::uint8_t* block) {
  std::memset(block, 0, QZ_INFO_SIZE);
  SetRegister(QZ_REG_FLASH_ACCESS, QZ_FLASH_ACCESS_ON);
  FlashCommand(QZ_FLASH_READ_ID);
  const std::uint16_t maker = cartridge_->ReadRom(0);
  const std::uint16_t device = cartridge_->ReadRom(1);
  FlashCommand(QZ_FLASH_READ_ARRAY);
  SetRegister(QZ_REG_FLASH_ACCESS, QZ_FLASH_ACCESS_OFF);
  block[QZ_INFO_ID_OFFSET + 0] = static_cast<std::uint8_t>(maker);
  block[QZ_INFO_ID_OFFSET + 1] = static_cast<std::uint8_t>(maker >> 8);
  block[QZ_INFO_ID_OFFSET + 2] = static_cast<std::uint8_t>(device);
  block[QZ_INFO_ID_OFFSET + 3] = static_cast<std::uint8_t>(device >> 8);
  // The first bytes of the whole save RAM, whatever bank a save job left selected.
  if (bank_ != 0) SetRegister(QZ_REG_SRAM_BANK, 0);
  const std::uint8_t first = cartridge_->ReadSram(0);
  const std::uint8_t second = cartridge_->ReadSram(1);
  if (bank_ != 0) SetRegister(QZ_REG_SRAM_BANK, bank_);
  block[QZ_INFO_SRAM_OFFSET + 0] = first;
  block[QZ_INFO_SRAM_OFFSET + 1] = second;
  block[QZ_INFO_SRAM_OFFSET + 2] = static_cast<std::uint8_t>(~first);
  block[QZ_INFO_SRAM_OFFSET + 3] = static_cast<std::uint8_t>(~second);
}

}  // namespace qz::sim
