#include "qz/sim/virtual_writer.h"

#include <gtest/gtest.h>

#include "qz/sim/virtual_device_io.h"
#include "writer_fixture.h"

namespace qz::sim {
namespace {

class VirtualWriterTest : public testing::Test {
 protected:
  explicit VirtualWriterTest(std::uint32_t capacity = 0x1000000,
                             CartridgeModel model = CartridgeModel::kFirst)
      : cart(std::make_shared<Cartridge>(capacity, model)), writer(cart, activity), host(&writer) {}

  std::shared_ptr<Cartridge> cart;
  std::shared_ptr<WriterActivity> activity = std::make_shared<WriterActivity>();
  VirtualWriter writer;
  HostSide host;
};

// --- Information block --------------------------------------------------------------------

struct InfoCase {
  const char* name;
  std::uint32_t capacity;
  CartridgeModel model;
  bool inserted;
  std::vector<std::uint8_t> id;    // bytes 0-3
  std::vector<std::uint8_t> sram;  // bytes 44-47
};
void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

const InfoCase kInfoCases[] = {
    {"16MB", 0x1000000, CartridgeModel::kFirst, true, {0x89, 0x89, 0x17, 0x17}, {0xFF, 0xFF, 0x00, 0x00}},
    {"32MB", 0x2000000, CartridgeModel::kFirst, true, {0x89, 0x89, 0x18, 0x18}, {0xFF, 0xFF, 0x00, 0x00}},
    {"64MB", 0x4000000, CartridgeModel::kFirst, true, {0x89, 0x89, 0x03, 0x03}, {0xFF, 0xFF, 0x00, 0x00}},
    {"SecondModel", 0x1000000, CartridgeModel::kSecond, true, {0x89, 0x89, 0x17, 0x17}, {0xBF, 0xD4, 0x40, 0x2B}},
    {"NoCartridge", 0x1000000, CartridgeModel::kFirst, false, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0x00, 0x00}},
};

class InfoBlock : public testing::TestWithParam<InfoCase> {};

TEST_P(InfoBlock, CarriesIdentifierAndFirstSaveBytes) {
  const InfoCase& c = GetParam();
  auto cart = std::make_shared<Cartridge>(c.capacity, c.model);
  if (!c.inserted) cart->Remove();
  VirtualWriter writer(cart, std::make_shared<WriterActivity>());
  HostSide host(&writer);
  const std::vector<std::uint8_t> block = host.Read(QZ_EP_INFO_IN, 64);
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + 4), c.id);
  EXPECT_EQ(std::vector<std::uint8_t>(block.begin() + 44, block.begin() + 48), c.sram);
  EXPECT_EQ(std::count(block.begin() + 4, block.begin() + 44, 0), 40);
}

INSTANTIATE_TEST_SUITE_P(VirtualWriter, InfoBlock, testing::ValuesIn(kInfoCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualWriterTest, InfoBlockReadsBankZeroAndLeavesFlashReadable) {
  cart->WriteSramBytes(0, std::vector<std::uint8_t>{0x12, 0x34}.data(), 2);
  host.OpenFlash();
  host.WriteRom(0, Pattern(64, 1));
  host.Command({QZ_CMD_SELECT_SRAM_BANK, 3});
  const std::vector<std::uint8_t> block = host.Read(QZ_EP_INFO_IN, 64);
  EXPECT_EQ(block[44], 0x12);
  EXPECT_EQ(block[45], 0x34);
  EXPECT_EQ(cart->sramBank(), 3);  // the job's bank is back
  EXPECT_EQ(cart->flashAccess(), QZ_FLASH_ACCESS_OFF);
  EXPECT_EQ(host.ReadRom(0, 64), Pattern(64, 1));  // chips back in read array
}

// --- Request checks and endpoints ---------------------------------------------------------

struct BadRequest {
  const char* name;
  std::uint32_t code;
  std::uint8_t pipe;
  std::uint32_t length;
};
void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.name; }

const BadRequest kBadRequests[] = {
    {"UnknownCode", 0x220002, QZ_EP_COMMAND_OUT, 1},
    {"SendToInPipe", QZ_IOCTL_SEND, QZ_EP_INFO_IN, 1},
    {"ReceiveFromOutPipe", QZ_IOCTL_RECEIVE, QZ_EP_COMMAND_OUT, 64},
    {"UnknownPipe", QZ_IOCTL_SEND, 0x06, 1},
    {"ZeroLength", QZ_IOCTL_SEND, QZ_EP_COMMAND_OUT, 0},
    {"TooLong", QZ_IOCTL_SEND, QZ_EP_COMMAND_OUT, QZ_PACKET_PAYLOAD_SIZE + 1},
};

class InvalidRequest : public testing::TestWithParam<BadRequest> {};

TEST_P(InvalidRequest, IsRefusedAndChangesNothing) {
  auto cart = std::make_shared<Cartridge>(0x1000000, CartridgeModel::kFirst);
  auto activity = std::make_shared<WriterActivity>();
  VirtualWriter writer(cart, activity);
  auto packet = std::make_unique<CommandPacket>();
  packet->pipe = GetParam().pipe;
  packet->length = GetParam().length;
  packet->payload[0] = QZ_CMD_OPEN_ROM_ACCESS;
  EXPECT_EQ(writer.Control(GetParam().code, packet.get(), *packet), kErrorInvalidParameter);
  EXPECT_EQ(cart->flashAccess(), QZ_FLASH_ACCESS_OFF);
  EXPECT_EQ(activity->time().seconds(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(VirtualWriter, InvalidRequest, testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualWriterTest, EmptyInEndpointsTimeOut) {
  EXPECT_EQ(host.Receive(QZ_EP_REPLY_IN, 64), kErrorSemTimeout);
  EXPECT_EQ(host.Receive(QZ_EP_DATA_IN, 64), kErrorSemTimeout);
  host.Command({QZ_CMD_READ_FLASH_STATUS});
  EXPECT_EQ(host.Receive(QZ_EP_REPLY_IN, 64), kErrorNone);
  EXPECT_EQ(host.Receive(QZ_EP_REPLY_IN, 64), kErrorSemTimeout);  // one reply, read once
}

TEST_F(VirtualWriterTest, QueriesReplyOnTheReplyEndpoint) {
  host.Command({QZ_CMD_READ_FLASH_STATUS});
  EXPECT_EQ(host.ReadU32(QZ_EP_REPLY_IN), 0xFFFFFFFFu);  // access closed: the array answers
  host.Command({QZ_CMD_OPEN_ROM_ACCESS});
  host.Command({QZ_CMD_READ_FLASH_STATUS});
  EXPECT_EQ(host.ReadU32(QZ_EP_REPLY_IN), 0x80808080u);
  host.Command({QZ_CMD_QUERY_CART_ID});
  EXPECT_EQ(host.ReadU32(QZ_EP_REPLY_IN), 0x17178989u);
}

TEST_F(VirtualWriterTest, UnusedAndUnknownCodesChangeNothing) {
  for (const std::uint8_t code : {0x00, QZ_CMD_NONE, 0x13, 0x80, 0xFF}) {
    host.Command({code, 0x15, 0x15, 0x15});
  }
  EXPECT_EQ(cart->flashAccess(), QZ_FLASH_ACCESS_OFF);
  EXPECT_EQ(host.Receive(QZ_EP_REPLY_IN, 64), kErrorSemTimeout);
  EXPECT_FALSE(writer.busDriven());
  host.Command({QZ_CMD_WAKE_BUS});
  EXPECT_TRUE(writer.busDriven());
  EXPECT_FALSE(writer.sessionOpen());
  host.Command({QZ_CMD_BEGIN_SESSION});
  EXPECT_TRUE(writer.sessionOpen());
  host.Command({QZ_CMD_END_SESSION});
  EXPECT_FALSE(writer.sessionOpen());
  EXPECT_FALSE(writer.busDriven());
}

// --- Flash through the endpoints ----------------------------------------------------------

TEST_F(VirtualWriterTest, EraseProgramAndReadBack) {
  const std::vector<std::uint8_t> data = Pattern(0x10000, 2);
  host.OpenFlash();
  host.Command({QZ_CMD_ERASE_BLOCK, 0x02, 0x00});  // byte address 0x40000: word 0x20000
  host.WriteRom(0x20000, data);
  host.Command({QZ_CMD_SET_READ_MODE});
  EXPECT_EQ(host.ReadRom(0x20000, 0x10000), data);
  // A second read continues where the first stopped.
  EXPECT_EQ(host.Read(QZ_EP_DATA_IN, 64), std::vector<std::uint8_t>(64, 0xFF));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), cart->flashImage().begin() + 0x40000));
}

TEST_F(VirtualWriterTest, ProgrammingWithoutEraseOnlyClearsBits) {
  host.OpenFlash();
  host.WriteRom(0, std::vector<std::uint8_t>(64, 0xF0));
  host.WriteRom(0, std::vector<std::uint8_t>(64, 0x3C));
  host.Command({QZ_CMD_SET_READ_MODE});
  EXPECT_EQ(host.ReadRom(0, 64), std::vector<std::uint8_t>(64, 0x30));
}

TEST_F(VirtualWriterTest, ShortLastPacketLeavesTheRestOfItsLine) {
  host.OpenFlash();
  host.WriteRom(0, Pattern(70, 3));
  host.Command({QZ_CMD_SET_READ_MODE});
  const std::vector<std::uint8_t> back = host.ReadRom(0, 128);
  EXPECT_TRUE(std::equal(back.begin(), back.begin() + 70, Pattern(70, 3).begin()));
  EXPECT_EQ(std::vector<std::uint8_t>(back.begin() + 70, back.end()), std::vector<std::uint8_t>(58, 0xFF));
}

TEST_F(VirtualWriterTest, LockedBlockRefusesEraseUntilPrepareWrite) {
  host.OpenFlash();
  host.WriteRom(0x20000, std::vector<std::uint8_t>(64, 0));
  host.Command({QZ_CMD_LOCK_BLOCK, 0x02, 0x00});  // latches word 0x20000
  host.Command({QZ_CMD_ERASE_BLOCK, 0x02, 0x00});
  host.Command({QZ_CMD_READ_FLASH_STATUS});
  EXPECT_EQ(host.ReadU32(QZ_EP_REPLY_IN) & 0xFFFF, 0xA2A2u);
  host.Command({QZ_CMD_PREPARE_ACCESS});
  host.Command({QZ_CMD_READ_FLASH_STATUS});
  EXPECT_EQ(host.ReadU32(QZ_EP_REPLY_IN) & 0xFFFF, 0x8080u);
  host.Command({QZ_CMD_PREPARE_WRITE});
  host.Command({QZ_CMD_ERASE_BLOCK, 0x02, 0x00});
  host.Command({QZ_CMD_SET_READ_MODE});
  EXPECT_EQ(host.ReadRom(0x20000, 64), std::vector<std::uint8_t>(64, 0xFF));
}

TEST_F(VirtualWriterTest, FlashIsReadOnlyUntilOpenRomAccess) {
  host.Command({QZ_CMD_PREPARE_WRITE});
  host.WriteRom(0, std::vector<std::uint8_t>(64, 0));
  host.Command({QZ_CMD_OPEN_ROM_ACCESS});
  host.Command({QZ_CMD_CLOSE_ROM_ACCESS});
  host.WriteRom(0, std::vector<std::uint8_t>(64, 0));
  EXPECT_EQ(host.ReadRom(0, 64), std::vector<std::uint8_t>(64, 0xFF));
}

// --- Save RAM through the endpoints -------------------------------------------------------

TEST_F(VirtualWriterTest, SaveRamBanksMoveAsTheLinkMovesThem) {
  const std::vector<std::uint8_t> three = Pattern(QZ_SRAM_BANK_SIZE, 4);
  const std::vector<std::uint8_t> four = Pattern(QZ_SRAM_BANK_SIZE, 5);
  host.Command({QZ_CMD_BEGIN_SESSION});
  for (const auto& [bank, data] : {std::pair{3, &three}, std::pair{4, &four}}) {
    host.Command({QZ_CMD_SELECT_SRAM_BANK, std::uint8_t(bank)});
    host.Command({QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0});
    ASSERT_EQ(host.Send(QZ_EP_DATA_OUT, *data), kErrorNone);
  }
  // The quick check's 64-byte pieces land at the start of each bank.
  host.Command({QZ_CMD_SELECT_SRAM_BANK, 5});
  host.Command({QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0});
  ASSERT_EQ(host.Send(QZ_EP_DATA_OUT, Pattern(64, 6)), kErrorNone);
  host.Command({QZ_CMD_SELECT_SRAM_BANK, 3});
  host.Command({QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0});
  EXPECT_EQ(host.Read(QZ_EP_DATA_IN, QZ_SRAM_BANK_SIZE), three);
  host.Command({QZ_CMD_SELECT_SRAM_BANK, 4});
  host.Command({QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0});
  EXPECT_EQ(host.Read(QZ_EP_DATA_IN, 4096), std::vector<std::uint8_t>(four.begin(), four.begin() + 4096));
  EXPECT_EQ(host.Read(QZ_EP_DATA_IN, 64), std::vector<std::uint8_t>(four.begin() + 4096, four.begin() + 4160));
  host.Command({QZ_CMD_SELECT_SRAM_BANK, 5});
  host.Command({QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0});
  EXPECT_EQ(host.Read(QZ_EP_DATA_IN, 64), Pattern(64, 6));
  EXPECT_TRUE(std::equal(three.begin(), three.end(), cart->sramImage().begin() + 3 * QZ_SRAM_BANK_SIZE));
}

TEST_F(VirtualWriterTest, WriteSramDataLeavesThePayloadAsSent) {
  host.Command({QZ_CMD_SET_SRAM_WRITE_OFFSET, 0, 0});
  auto packet = std::make_unique<CommandPacket>();
  packet->pipe = QZ_EP_DATA_OUT;
  packet->length = 64;
  std::memset(packet->payload, 0x5A, 64);
  ASSERT_EQ(writer.Control(QZ_IOCTL_SEND, packet.get(), *packet), kErrorNone);
  EXPECT_EQ(std::count(packet->payload, packet->payload + 64, 0x5A), 64);
}

TEST(CartridgeDeviceIo, EveryOpenDrivesTheSameCartridge) {
  CartridgeDeviceIo io(std::make_shared<Cartridge>(0x1000000, CartridgeModel::kFirst));
  EXPECT_EQ(io.List().size(), 1u);
  EXPECT_EQ(io.Open(1).status, OpenStatus::kNoInterface);
  OpenResult first = io.Open(0);
  HostSide(first.handle.get()).Command({QZ_CMD_OPEN_ROM_ACCESS});
  first.handle.reset();
  OpenResult second = io.Open(0);
  ASSERT_EQ(second.status, OpenStatus::kOpened);
  HostSide host(second.handle.get());
  host.Command({QZ_CMD_QUERY_CART_ID});
  EXPECT_EQ(host.ReadU32(QZ_EP_REPLY_IN), 0x17178989u);
  EXPECT_EQ(io.activity().time().usbFrames(), 3u);
}

// --- Trace and modelled time --------------------------------------------------------------

TEST_F(VirtualWriterTest, TraceRecordsRequestsOnlyWhenEnabled) {
  host.Command({QZ_CMD_OPEN_ROM_ACCESS});
  EXPECT_TRUE(activity->trace().empty());
  activity->EnableTrace(true);
  host.Command({QZ_CMD_SELECT_SRAM_BANK, 15});
  host.Command({QZ_CMD_QUERY_CART_ID});
  host.Read(QZ_EP_REPLY_IN, 64);
  EXPECT_EQ(host.Receive(QZ_EP_DATA_IN, 64), kErrorSemTimeout);
  host.Send(QZ_EP_DATA_OUT, Pattern(100, 7));
  auto packet = std::make_unique<CommandPacket>();
  packet->pipe = QZ_EP_COMMAND_OUT;
  packet->length = 3;
  const std::uint8_t offset[] = {QZ_CMD_SET_SRAM_READ_OFFSET, 0, 0};
  std::memcpy(packet->payload, offset, 3);
  writer.Control(QZ_IOCTL_SEND, nullptr, *packet);

  const std::vector<std::uint8_t> sent = Pattern(8, 7);
  const std::vector<TraceEntry> expected = {
      {QZ_IOCTL_SEND, QZ_EP_COMMAND_OUT, 2, true, {0x09, 0x0F}, kErrorNone},
      {QZ_IOCTL_SEND, QZ_EP_COMMAND_OUT, 1, true, {0x0C}, kErrorNone},
      {QZ_IOCTL_RECEIVE, QZ_EP_REPLY_IN, 64, false, {0x89, 0x89, 0x17, 0x17, 0, 0, 0, 0}, kErrorNone},
      {QZ_IOCTL_RECEIVE, QZ_EP_DATA_IN, 64, false, {}, kErrorSemTimeout},
      {QZ_IOCTL_SEND, QZ_EP_DATA_OUT, 100, true, sent, kErrorNone},
      {QZ_IOCTL_SEND, QZ_EP_COMMAND_OUT, 3, false, {0x03, 0, 0}, kErrorNone},
  };
  EXPECT_EQ(activity->trace(), expected);
}

TEST(ModelledTime, FramesFollowThePacketCount) {
  const std::pair<std::uint32_t, std::uint64_t> rows[] = {
      {1, 1}, {64, 1}, {65, 1}, {19 * 64, 1}, {19 * 64 + 1, 2}, {0x10000, 54}};
  for (const auto& [bytes, frames] : rows) {
    ModelledTime time;
    time.BeginRequest(bytes);
    EXPECT_EQ(time.usbFrames(), frames) << bytes << " bytes";
  }
}

// The flash sets the pace: the 54 frames of a 64 KB transfer and the firmware's work on each
// packet go on while the chips program, so only the buffer load adds to their 218 us, and
// the write after an erase waits for it.
TEST_F(VirtualWriterTest, TimeRunsUsbAndFirmwareUnderTheFlash) {
  host.OpenFlash();                                  // four command frames
  host.Command({QZ_CMD_ERASE_BLOCK, 0x00, 0x00});    // one frame, one erase
  host.WriteRom(0, Pattern(0x10000, 8));             // one frame, then 54 frames and 1024 buffers
  const ModelledTime& time = activity->time();
  EXPECT_EQ(time.usbFrames(), 4u + 1u + 1u + 54u);
  EXPECT_EQ(time.blockErases(), 1u);
  EXPECT_EQ(time.bufferPrograms(), 1024u);
  const double perBuffer = ModelledTime::kBufferProgramSeconds +
                           kWriterFirmwareCycles.bufferLoad / ModelledTime::kCyclesPerSecond;
  const double flashPaced = ModelledTime::kBlockEraseSeconds + 1024 * perBuffer;
  EXPECT_GT(time.seconds(), flashPaced);
  EXPECT_LT(time.seconds(), flashPaced + 0.010);
}

}  // namespace
}  // namespace qz::sim
