#include "qz/usb/usb_device_io.h"

#include <gtest/gtest.h>

#include <cstring>

#include "qz/usb/testing/fake_usb_bus.h"

namespace qz {
namespace {

using testing::FakeBus;
using testing::FakeDevice;
using testing::Reply;

const UsbDeviceId kWriterA{3, {1}, QZ_WRITER_VENDOR_ID, QZ_WRITER_PRODUCT_ID};
const UsbDeviceId kWriterB{1, {2, 4}, QZ_WRITER_VENDOR_ID, QZ_WRITER_PRODUCT_ID};
const UsbDeviceId kBareController{1, {1}, QZ_BARE_VENDOR_ID, QZ_BARE_PRODUCT_ID};
const UsbDeviceId kMouse{1, {3}, 0x046D, 0xC077};

class UsbDeviceIoTest : public ::testing::Test {
 protected:
  UsbDeviceIoTest() {
    auto bus = std::make_unique<FakeBus>();
    bus_ = bus.get();
    io_ = std::make_unique<UsbDeviceIo>(std::move(bus));
  }

  // Opens the only writer (kWriterB) and returns its handle.
  std::unique_ptr<DeviceHandle> OpenWriter() {
    bus_->Attach(kWriterB);
    OpenResult result = io_->Open(0);
    EXPECT_EQ(result.status, OpenStatus::kOpened) << result.error;
    return std::move(result.handle);
  }
  FakeDevice& Writer() { return bus_->Device("1-2.4"); }

  FakeBus* bus_ = nullptr;
  std::unique_ptr<UsbDeviceIo> io_;
  std::unique_ptr<CommandPacket> packet_ = std::make_unique<CommandPacket>();
};

TEST_F(UsbDeviceIoTest, ListsOnlyWritersInBusAndPortOrder) {
  bus_->Attach(kWriterA);
  bus_->Attach(kMouse);
  bus_->Attach(kBareController);
  bus_->Attach(kWriterB);
  EXPECT_EQ(io_->List(), (std::vector<std::string>{"usb:1-2.4", "usb:3-1"}));

  EXPECT_EQ(io_->Open(1).status, OpenStatus::kOpened);
  EXPECT_EQ(io_->Open(2).status, OpenStatus::kNoInterface);
  EXPECT_EQ(bus_->opened_, (std::vector<std::string>{"3-1"})) << "past the end opens nothing";

  bus_->listResult_ = kUsbErrorNoMem;
  EXPECT_TRUE(io_->List().empty());
}

struct OpenCase {
  const char* name;
  int result;
  OpenStatus status;
  const char* mentions;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class UsbOpenErrorTest : public UsbDeviceIoTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(UsbOpenErrorTest, IsRefusedWithAMessageNamingTheDevice) {
  bus_->Attach(kWriterB, GetParam().result);
  const OpenResult result = io_->Open(0);
  EXPECT_EQ(result.status, GetParam().status);
  EXPECT_EQ(result.handle, nullptr);
  EXPECT_NE(result.error.find("usb:1-2.4"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(GetParam().mentions), std::string::npos) << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Usb, UsbOpenErrorTest,
    ::testing::Values(
        OpenCase{"NoPermission", kUsbErrorAccess, OpenStatus::kCannotOpen, "60-qz-writer.rules"},
        OpenCase{"ClaimedElsewhere", kUsbErrorBusy, OpenStatus::kBusy, "another program"},
        OpenCase{"Unplugged", kUsbErrorNoDevice, OpenStatus::kCannotOpen, "unplugged"},
        OpenCase{"Other", kUsbErrorIo, OpenStatus::kCannotOpen, "input/output error"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbDeviceIoTest, SendIsABulkOutOfLengthBytesToThePipe) {
  auto handle = OpenWriter();
  packet_->pipe = QZ_EP_COMMAND_OUT;
  packet_->length = 4;
  const std::uint8_t command[] = {QZ_CMD_SET_READ_ADDRESS, 0x00, 0x00, 0x01};
  std::memcpy(packet_->payload, command, sizeof command);
  EXPECT_EQ(handle->Control(QZ_IOCTL_SEND, packet_.get(), *packet_), kErrorNone);
  // The save RAM offset and bank commands pass no input packet; the same bytes go out.
  packet_->pipe = QZ_EP_DATA_OUT;
  packet_->length = QZ_PACKET_PAYLOAD_SIZE;
  packet_->payload[QZ_PACKET_PAYLOAD_SIZE - 1] = 0xA5;
  EXPECT_EQ(handle->Control(QZ_IOCTL_SEND, nullptr, *packet_), kErrorNone);

  ASSERT_EQ(Writer().transfers.size(), 2u);
  EXPECT_EQ(Writer().transfers[0].endpoint, QZ_EP_COMMAND_OUT);
  EXPECT_EQ(Writer().transfers[0].sent, std::vector<std::uint8_t>(command, command + 4));
  EXPECT_EQ(Writer().transfers[0].timeoutMs, UsbTransferTimeoutMs(4));
  EXPECT_EQ(Writer().transfers[1].endpoint, QZ_EP_DATA_OUT);
  EXPECT_EQ(Writer().transfers[1].length, 65536);
  EXPECT_EQ(Writer().transfers[1].sent.back(), 0xA5);
  EXPECT_EQ(Writer().transfers[1].timeoutMs, UsbTransferTimeoutMs(65536));
}

TEST_F(UsbDeviceIoTest, ReceiveIsABulkInIntoThePayload) {
  auto handle = OpenWriter();
  Writer().replies.push_back({kUsbSuccess, {0x89, 0x89, 0x18, 0x18}, -1});  // short packet
  packet_->payload[4] = 0x77;
  packet_->pipe = QZ_EP_INFO_IN;
  packet_->length = QZ_INFO_SIZE;
  EXPECT_EQ(handle->Control(QZ_IOCTL_RECEIVE, nullptr, *packet_), kErrorNone);
  EXPECT_EQ(Writer().transfers.at(0).endpoint, QZ_EP_INFO_IN);
  EXPECT_EQ(Writer().transfers.at(0).length, 64);
  EXPECT_EQ(packet_->payload[0], 0x89);
  EXPECT_EQ(packet_->payload[3], 0x18);
  EXPECT_EQ(packet_->payload[4], 0x77) << "bytes past a short answer stay as they were";
}

TEST_F(UsbDeviceIoTest, TimeoutAllowsFlashProgrammingDuringTheTransfer) {
  EXPECT_EQ(UsbTransferTimeoutMs(1), 1004u);
  EXPECT_EQ(UsbTransferTimeoutMs(64), 1004u);
  EXPECT_EQ(UsbTransferTimeoutMs(65), 1008u);
  EXPECT_EQ(UsbTransferTimeoutMs(65536), 5096u);
}

// Malformed requests are refused before anything reaches the bus.
struct BadRequest {
  const char* name;
  std::uint32_t code;
  std::uint8_t pipe;
  std::uint32_t length;
};
void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.name; }

class UsbBadRequestTest : public UsbDeviceIoTest,
                          public ::testing::WithParamInterface<BadRequest> {};

TEST_P(UsbBadRequestTest, IsInvalidParameterWithoutATransfer) {
  auto handle = OpenWriter();
  packet_->pipe = GetParam().pipe;
  packet_->length = GetParam().length;
  EXPECT_EQ(handle->Control(GetParam().code, packet_.get(), *packet_), kErrorInvalidParameter);
  EXPECT_TRUE(Writer().transfers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Usb, UsbBadRequestTest,
    ::testing::Values(BadRequest{"SendToInPipe", QZ_IOCTL_SEND, QZ_EP_DATA_IN, 64},
                      BadRequest{"SendToPipe6", QZ_IOCTL_SEND, 0x06, 64},
                      BadRequest{"ReceiveFromOutPipe", QZ_IOCTL_RECEIVE, QZ_EP_COMMAND_OUT, 64},
                      BadRequest{"ReceiveFromPipe88", QZ_IOCTL_RECEIVE, 0x88, 64},
                      BadRequest{"ReceiveFromPipe0", QZ_IOCTL_RECEIVE, 0x00, 64},
                      BadRequest{"ZeroLength", QZ_IOCTL_SEND, QZ_EP_COMMAND_OUT, 0},
                      BadRequest{"OverLongSend", QZ_IOCTL_SEND, QZ_EP_DATA_OUT, 65537},
                      BadRequest{"OverLongReceive", QZ_IOCTL_RECEIVE, QZ_EP_DATA_IN, 0x80000000u},
                      BadRequest{"UnknownCode", 0x220002, QZ_EP_COMMAND_OUT, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// How bus failures become last-error values.
struct FailureCase {
  const char* name;
  std::uint32_t code;
  std::uint8_t pipe;
  Reply reply;
  std::uint32_t error;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class UsbFailureTest : public UsbDeviceIoTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UsbFailureTest, MapsToTheLastError) {
  auto handle = OpenWriter();
  Writer().replies.push_back(GetParam().reply);
  packet_->pipe = GetParam().pipe;
  packet_->length = 64;
  EXPECT_EQ(handle->Control(GetParam().code, nullptr, *packet_), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Usb, UsbFailureTest,
    ::testing::Values(
        FailureCase{"SendTimeout",
                    QZ_IOCTL_SEND,
                    QZ_EP_DATA_OUT,
                    {kUsbErrorTimeout, {}, 0},
                    kErrorSemTimeout},
        FailureCase{"ReceiveTimeout",
                    QZ_IOCTL_RECEIVE,
                    QZ_EP_REPLY_IN,
                    {kUsbErrorTimeout, {}, 0},
                    kErrorSemTimeout},
        FailureCase{"SendNoDevice",
                    QZ_IOCTL_SEND,
                    QZ_EP_COMMAND_OUT,
                    {kUsbErrorNoDevice, {}, 0},
                    kErrorDeviceNotConnected},
        FailureCase{"ReceiveNoDevice",
                    QZ_IOCTL_RECEIVE,
                    QZ_EP_DATA_IN,
                    {kUsbErrorNoDevice, {}, 0},
                    kErrorDeviceNotConnected},
        FailureCase{"IoError",
                    QZ_IOCTL_RECEIVE,
                    QZ_EP_DATA_IN,
                    {kUsbErrorIo, {}, 0},
                    kErrorDeviceNotConnected},
        FailureCase{
            "Stall", QZ_IOCTL_SEND, QZ_EP_COMMAND_OUT, {kUsbErrorPipe, {}, 0}, kErrorGenFailure},
        FailureCase{"Overflow",
                    QZ_IOCTL_RECEIVE,
                    QZ_EP_REPLY_IN,
                    {kUsbErrorOverflow, {}, 64},
                    kErrorGenFailure},
        FailureCase{
            "ShortSend", QZ_IOCTL_SEND, QZ_EP_DATA_OUT, {kUsbSuccess, {}, 32}, kErrorGenFailure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UsbDeviceIoTest, StalledEndpointIsCleared) {
  auto handle = OpenWriter();
  Writer().replies.push_back({kUsbErrorPipe, {}, 0});
  packet_->pipe = QZ_EP_REPLY_IN;
  packet_->length = 64;
  EXPECT_EQ(handle->Control(QZ_IOCTL_RECEIVE, nullptr, *packet_), kErrorGenFailure);
  EXPECT_EQ(Writer().cleared, std::vector<std::uint8_t>{QZ_EP_REPLY_IN});
}

TEST_F(UsbDeviceIoTest, VanishedWriterFailsEveryLaterRequestAtOnce) {
  auto handle = OpenWriter();
  Writer().replies.push_back({kUsbErrorNoDevice, {}, 0});
  packet_->pipe = QZ_EP_COMMAND_OUT;
  packet_->length = 1;
  EXPECT_EQ(handle->Control(QZ_IOCTL_SEND, packet_.get(), *packet_), kErrorDeviceNotConnected);
  EXPECT_EQ(handle->Control(QZ_IOCTL_SEND, packet_.get(), *packet_), kErrorDeviceNotConnected);
  EXPECT_EQ(Writer().transfers.size(), 1u);

  EXPECT_TRUE(Writer().open);
  handle.reset();
  EXPECT_FALSE(Writer().open) << "dropping the handle closes the device";
}

}  // namespace
}  // namespace qz
