// The writer firmware's command set on the emulated controller against the C++ virtual
// writer: each script runs on two identical cartridges, one behind each writer, and must
// give the same results, the same data and the same cartridge state.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qz/sim/cartridge.h"
#include "qz/sim/ezusb/emulated_writer.h"
#include "qz/sim/virtual_writer.h"
#include "qz_protocol.h"

namespace qz::sim::ezusb {
namespace {

using Bytes = std::vector<std::uint8_t>;
// 0x1000000 bytes is 16 MiB. Both cartridges in a case are built with this size, so their flash
// images have the same length.
constexpr std::uint32_t k16MB = 0x1000000;

// One request: a send of `bytes` to `pipe`, or (for an IN pipe) a receive of `length` bytes.
struct Step {
  // Endpoint address. Play treats bit 0x80 as an IN pipe, which means a receive rather than a
  // send.
  std::uint8_t pipe;
  // Bytes to send. It stays empty for a receive.
  Bytes bytes;
  // Used only for receives. A send takes its length from bytes.size() instead.
  std::uint32_t length = 0;
};

// The first byte is the command code and any further bytes are its arguments. A command with fewer
// argument bytes is sent shorter, as in ShortCommandKeepsEarlierArguments.
Step Cmd(Bytes bytes) { return {QZ_EP_COMMAND_OUT, std::move(bytes)}; }
Step Receive(std::uint8_t pipe, std::uint32_t length) { return {pipe, {}, length}; }
// Fills the buffer with (i * 7 + seed) truncated to a byte. For seed 1 this gives 1, 8, 15, …
// Since 7 is odd, the pattern repeats only every 256 bytes, and a different seed keeps separate
// writes distinguishable in the images.
Step Data(std::uint32_t length, std::uint8_t seed) {
  Bytes bytes(length);
  for (std::uint32_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return {QZ_EP_DATA_OUT, std::move(bytes)};
}

struct Script {
  std::string name;
  std::vector<Step> steps;
};

// What one step produced: the status the handle returned and, for a receive, the bytes that came
// back.
struct Outcome {
  std::uint32_t result;
  Bytes received;
};

// Runs the script's steps in order on one handle and records one Outcome per step. The test passes
// both the virtual writer and the emulated writer's handle here. One packet is reused for every
// step.
std::vector<Outcome> Play(DeviceHandle& handle, const Script& script) {
  std::vector<Outcome> outcomes;
  auto packet = std::make_unique<CommandPacket>();
  for (const Step& step : script.steps) {
    *packet = CommandPacket{};
    packet->pipe = step.pipe;
    const bool send = !(step.pipe & 0x80);
    packet->length = send ? static_cast<std::uint32_t>(step.bytes.size()) : step.length;
    std::copy(step.bytes.begin(), step.bytes.end(), packet->payload);
    Outcome outcome;
    // A send passes the packet as input and output. A receive passes no input and gets its data
    // back in the same packet.
    outcome.result = handle.Control(send ? QZ_IOCTL_SEND : QZ_IOCTL_RECEIVE,
                                    send ? packet.get() : nullptr, *packet);
    if (!send) outcome.received.assign(packet->payload, packet->payload + packet->length);
    outcomes.push_back(std::move(outcome));
  }
  return outcomes;
}

// Begin-session command shared by several scripts. Scripts that leave it out, or leave out the
// open-access command, check what the writers do without it.
const Bytes kSession = {QZ_CMD_BEGIN_SESSION};

// Each script is played in order on both writers. Between them they cover: reading the information
// block, cart ID and flash status queries, erase/program/read-back, a locked block, flash commands
// before access is opened, SRAM banks, unknown codes, a short command that keeps earlier
// arguments, and receives with no pending command. The argument bytes go out exactly as written,
// and both writers must read them the same way.
const Script kScripts[] = {
    {"InformationBlock", {Receive(QZ_EP_INFO_IN, 64), Receive(QZ_EP_INFO_IN, 64)}},
    {"QueryCartIdAndStatus",
     {Cmd(kSession), Cmd({QZ_CMD_OPEN_ROM_ACCESS}), Cmd({QZ_CMD_QUERY_CART_ID}),
      Receive(QZ_EP_REPLY_IN, 64), Cmd({QZ_CMD_READ_FLASH_STATUS}), Receive(QZ_EP_REPLY_IN, 64),
      Cmd({QZ_CMD_SET_READ_MODE}), Cmd({QZ_CMD_CLOSE_ROM_ACCESS}), Cmd({QZ_CMD_END_SESSION})}},
    {"EraseProgramAndReadBack",
     {Cmd(kSession), Cmd({QZ_CMD_OPEN_ROM_ACCESS}), Cmd({QZ_CMD_PREPARE_WRITE}),
      Cmd({QZ_CMD_PREPARE_ACCESS}), Cmd({QZ_CMD_ERASE_BLOCK, 0x02, 0x00}),
      Cmd({QZ_CMD_READ_FLASH_STATUS}), Receive(QZ_EP_REPLY_IN, 64),
      Cmd({QZ_CMD_SET_WRITE_ADDRESS, 0x00, 0x00, 0x02}), Data(4096, 1), Data(100, 9),
      Cmd({QZ_CMD_SET_READ_MODE}), Cmd({QZ_CMD_SET_READ_ADDRESS, 0xE0, 0xFF, 0x01}),
      Receive(QZ_EP_DATA_IN, 4096 + 256), Cmd({QZ_CMD_CLOSE_ROM_ACCESS}),
      Cmd({QZ_CMD_END_SESSION})}},
    {"UnalignedTransfersCarryIntoTheHighByte",
     {Cmd({QZ_CMD_OPEN_ROM_ACCESS}), Cmd({QZ_CMD_PREPARE_WRITE}),
      Cmd({QZ_CMD_ERASE_BLOCK, 0x00, 0x00}), Cmd({QZ_CMD_SET_WRITE_ADDRESS, 0xF8, 0xFF, 0x00}),
      Data(130, 6), Cmd({QZ_CMD_SET_READ_MODE}), Cmd({QZ_CMD_SET_READ_ADDRESS, 0xF0, 0xFF, 0x00}),
      Receive(QZ_EP_DATA_IN, 256)}},
    {"LockedBlocksRefuseWork",
     {Cmd(kSession), Cmd({QZ_CMD_OPEN_ROM_ACCESS}), Cmd({QZ_CMD_ERASE_BLOCK, 0x00, 0x00}),
      Cmd({QZ_CMD_READ_FLASH_STATUS}), Receive(QZ_EP_REPLY_IN, 64),
      Cmd({QZ_CMD_PREPARE_ACCESS}), Cmd({QZ_CMD_PREPARE_WRITE}),
      Cmd({QZ_CMD_LOCK_BLOCK, 0x04, 0x00}), Cmd({QZ_CMD_ERASE_BLOCK, 0x04, 0x00}),
      Cmd({QZ_CMD_READ_FLASH_STATUS}), Receive(QZ_EP_REPLY_IN, 64),
      Cmd({QZ_CMD_SET_WRITE_ADDRESS, 0x00, 0x00, 0x04}), Data(64, 3),
      Cmd({QZ_CMD_READ_FLASH_STATUS}), Receive(QZ_EP_REPLY_IN, 64)}},
    {"FlashCommandsNeedAccessOpen",
     {Cmd(kSession), Cmd({QZ_CMD_PREPARE_WRITE}), Cmd({QZ_CMD_ERASE_BLOCK, 0x00, 0x00}),
      Cmd({QZ_CMD_QUERY_CART_ID}), Receive(QZ_EP_REPLY_IN, 64)}},
    {"SaveRamBanks",
     {Cmd(kSession), Cmd({QZ_CMD_SELECT_SRAM_BANK, 3}), Cmd({QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0}),
      Data(16384, 5), Cmd({QZ_CMD_SELECT_SRAM_BANK, 0}),
      Cmd({QZ_CMD_SET_SRAM_WRITE_OFFSET, 0x10, 0x00}), Data(10, 2), Data(64, 4),
      Cmd({QZ_CMD_SELECT_SRAM_BANK, 3}), Cmd({QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0}),
      Receive(QZ_EP_DATA_IN, 16384), Receive(QZ_EP_INFO_IN, 64),
      Cmd({QZ_CMD_SET_SRAM_READ_OFFSET, 0xC0, 0x3F}), Receive(QZ_EP_DATA_IN, 128),
      Cmd({QZ_CMD_END_SESSION})}},
    {"CommandsWithoutEffect",
     {Cmd({0x00}), Cmd({0x13, 1, 2, 3}), Cmd({0xFF}), Cmd({QZ_CMD_NONE}),
      Cmd({QZ_CMD_WAKE_BUS}), Receive(QZ_EP_INFO_IN, 64)}},
    {"ShortCommandKeepsEarlierArguments",
     {Cmd({QZ_CMD_SELECT_SRAM_BANK, 5, 0, 0}), Cmd({QZ_CMD_SET_SRAM_READ_OFFSET}),
      Receive(QZ_EP_DATA_IN, 64)}},
    {"NothingToReadWithoutACommand",
     {Receive(QZ_EP_REPLY_IN, 64), Receive(QZ_EP_DATA_IN, 64), Cmd({QZ_CMD_QUERY_CART_ID}),
      Receive(QZ_EP_REPLY_IN, 64), Receive(QZ_EP_REPLY_IN, 64)}},
};

// One parameter: a script together with the cartridge model both cartridges are built as.
struct Case {
  Script script;
  CartridgeModel model;
};

// Lets gtest print a failing parameter by its script name instead of dumping the whole script.
void PrintTo(const Case& c, std::ostream* out) { *out << c.script.name; }

class WriterCommands : public testing::TestWithParam<Case> {};

TEST_P(WriterCommands, LeaveTheSameStateAsTheVirtualWriter) {
  const Case& c = GetParam();
  // The virtual writer shares ownership of its cartridge. The emulated writer is given the address
  // of a local cartridge that outlives it within this test. The two are built alike, so they start
  // identical.
  auto virtual_cart = std::make_shared<Cartridge>(k16MB, c.model);
  Cartridge emulated_cart(k16MB, c.model);
  VirtualWriter virtual_writer(virtual_cart, std::make_shared<WriterActivity>());
  auto booted = EmulatedWriter::Boot(&emulated_cart);
  ASSERT_TRUE(booted) << booted.message();
  booted.value()->controller().set_budget(2'000'000);  // a silent endpoint fails quickly
  OpenResult opened = booted.value()->Open(0);
  ASSERT_EQ(opened.status, OpenStatus::kOpened);

  // The same script runs first on the virtual writer and then on the emulated one. Because the
  // step lists are identical, both outcome vectors have the same length, and indexing actual by
  // expected's size stays in range.
  const auto expected = Play(virtual_writer, c.script);
  const auto actual = Play(*opened.handle, c.script);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].result, expected[i].result) << "step " << i;
    EXPECT_EQ(actual[i].received, expected[i].received) << "step " << i;
  }
  // After the scripts, the whole cartridge state is compared: access flag, SRAM bank, ROM base,
  // the erase and program counters, and both memory images.
  const Cartridge& want = *virtual_cart;
  EXPECT_EQ(emulated_cart.flashAccess(), want.flashAccess());
  EXPECT_EQ(emulated_cart.sramBank(), want.sramBank());
  EXPECT_EQ(emulated_cart.romBase(), want.romBase());
  EXPECT_EQ(emulated_cart.work().blockErases, want.work().blockErases);
  EXPECT_EQ(emulated_cart.work().bufferPrograms, want.work().bufferPrograms);
  // std::equal with three iterators reads as many elements from want as the emulated image has.
  // Equal sizes follow from both cartridges being built with k16MB and the same model.
  EXPECT_TRUE(std::equal(emulated_cart.sramImage().begin(), emulated_cart.sramImage().end(),
                         want.sramImage().begin()));
  EXPECT_TRUE(std::equal(emulated_cart.flashImage().begin(), emulated_cart.flashImage().end(),
                         want.flashImage().begin()));
}

std::vector<Case> AllCases() {
  std::vector<Case> cases;
  for (CartridgeModel model : {CartridgeModel::kFirst, CartridgeModel::kSecond}) {
    for (const Script& script : kScripts) {
      Case c{script, model};
      c.script.name += model == CartridgeModel::kFirst ? "_FirstModel" : "_SecondModel";
      cases.push_back(c);
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Scripts, WriterCommands, testing::ValuesIn(AllCases()),
                         [](const auto& info) { return info.param.script.name; });

// Only device index 0 opens. Every request below breaks a rule of the command set and must be
// refused with kErrorInvalidParameter: a send on an IN pipe, a receive on an OUT pipe, a send on
// pipe 0x01, a zero-length send, a send one byte over the payload size, and an unknown control
// code.
TEST(EmulatedWriterPort, RefusesRequestsOutsideTheCommandSet) {
  Cartridge cart(k16MB, CartridgeModel::kFirst);
  auto booted = EmulatedWriter::Boot(&cart);
  ASSERT_TRUE(booted) << booted.message();
  auto handle = booted.value()->Open(0).handle;
  ASSERT_TRUE(handle);
  EXPECT_FALSE(booted.value()->Open(1).handle);
  auto packet = std::make_unique<CommandPacket>();
  struct Bad {
    std::uint32_t code;
    std::uint8_t pipe;
    std::uint32_t length;
  };
  for (Bad bad : {Bad{QZ_IOCTL_SEND, 0x82, 1}, Bad{QZ_IOCTL_RECEIVE, 0x04, 1},
                  Bad{QZ_IOCTL_SEND, 0x01, 1}, Bad{QZ_IOCTL_SEND, 0x04, 0},
                  Bad{QZ_IOCTL_SEND, 0x04, QZ_PACKET_PAYLOAD_SIZE + 1},
                  Bad{0x220002, 0x04, 1}}) {
    // The packet is not reset between cases. Only the pipe and the length are set, and only they
    // differ.
    packet->pipe = bad.pipe;
    packet->length = bad.length;
    EXPECT_EQ(handle->Control(bad.code, packet.get(), *packet), kErrorInvalidParameter)
        << std::hex << bad.code << " " << int{bad.pipe} << " " << bad.length;
  }
}

}  // namespace
}  // namespace qz::sim::ezusb
