#include "qz/usb/testing/fake_usb_bus.h"

#include <algorithm>
#include <cstring>

namespace qz::testing {
namespace {

class FakeChannel : public UsbChannel {
 public:
  explicit FakeChannel(FakeDevice& device) : device_(device) { device_.open = true; }
  ~FakeChannel() override { device_.open = false; }

  int BulkTransfer(std::uint8_t endpoint, std::uint8_t* data, int length, int& transferred,
                   unsigned timeoutMs) override {
    Transfer t{endpoint, length, timeoutMs, {}};
    const bool in = (endpoint & 0x80) != 0;
    if (!in) t.sent.assign(data, data + length);
    device_.transfers.push_back(t);
    Reply reply;
    if (!device_.replies.empty()) {
      reply = device_.replies.front();
      device_.replies.pop_front();
    }
    if (in) std::memcpy(data, reply.data.data(), std::min<std::size_t>(reply.data.size(), length));
    transferred = reply.transferred >= 0 ? reply.transferred
                                         : (in ? static_cast<int>(reply.data.size()) : length);
    return reply.result;
  }

  int ClearHalt(std::uint8_t endpoint) override {
    device_.cleared.push_back(endpoint);
    return kUsbSuccess;
  }

 private:
  FakeDevice& device_;
};

}  // namespace

void FakeBus::Attach(UsbDeviceId id, int openResult) {
  openResults_[UsbLocation(id)] = openResult;
  ids_.push_back(std::move(id));
}

int FakeBus::Devices(std::vector<UsbDeviceId>& out) {
  out = ids_;
  return listResult_;
}

int FakeBus::Open(const UsbDeviceId& id, std::unique_ptr<UsbChannel>& out) {
  const std::string location = UsbLocation(id);
  opened_.push_back(location);
  const int result = openResults_[location];
  if (result == kUsbSuccess) out = std::make_unique<FakeChannel>(devices_[location]);
  return result;
}

}  // namespace qz::testing
