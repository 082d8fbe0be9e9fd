#include "qz/usb/libusb_bus.h"

#include <libusb.h>

#include "qz/usb/usb_device_io.h"
#include "qz/resources/strings.h"

namespace qz {

// UsbResult mirrors libusb's error codes, so results pass through unchanged.
constexpr bool Same(UsbResult ours, libusb_error theirs) {
  return static_cast<int>(ours) == static_cast<int>(theirs);
}
static_assert(
    Same(kUsbErrorIo, LIBUSB_ERROR_IO) && Same(kUsbErrorInvalidParam, LIBUSB_ERROR_INVALID_PARAM) &&
    Same(kUsbErrorAccess, LIBUSB_ERROR_ACCESS) && Same(kUsbErrorNoDevice, LIBUSB_ERROR_NO_DEVICE) &&
    Same(kUsbErrorNotFound, LIBUSB_ERROR_NOT_FOUND) && Same(kUsbErrorBusy, LIBUSB_ERROR_BUSY) &&
    Same(kUsbErrorTimeout, LIBUSB_ERROR_TIMEOUT) &&
    Same(kUsbErrorOverflow, LIBUSB_ERROR_OVERFLOW) && Same(kUsbErrorPipe, LIBUSB_ERROR_PIPE) &&
    Same(kUsbErrorInterrupted, LIBUSB_ERROR_INTERRUPTED) &&
    Same(kUsbErrorNoMem, LIBUSB_ERROR_NO_MEM) &&
    Same(kUsbErrorNotSupported, LIBUSB_ERROR_NOT_SUPPORTED) &&
    Same(kUsbErrorOther, LIBUSB_ERROR_OTHER));

namespace {

constexpr int kInterface = 0;
constexpr int kConfiguration = 1;
constexpr int kMaxPorts = 7;  // the USB limit on hub depth

using Context = std::shared_ptr<libusb_context>;

bool ReadId(libusb_device* device, UsbDeviceId& id) {
  libusb_device_descriptor descriptor{};
  if (libusb_get_device_descriptor(device, &descriptor) != LIBUSB_SUCCESS) return false;
  std::uint8_t ports[kMaxPorts];
  const int depth = libusb_get_port_numbers(device, ports, kMaxPorts);
  if (depth < 0) return false;
  id.bus = libusb_get_bus_number(device);
  id.ports.assign(ports, ports + depth);
  id.vendor = descriptor.idVendor;
  id.product = descriptor.idProduct;
  return true;
}

class LibUsbChannel : public UsbChannel {
 public:
  // The context is kept alive for as long as the handle.
  LibUsbChannel(Context context, libusb_device_handle* handle)
      : context_(std::move(context)), handle_(handle) {}
  ~LibUsbChannel() override {
    libusb_release_interface(handle_, kInterface);
    libusb_close(handle_);
  }

  int BulkTransfer(std::uint8_t endpoint, std::uint8_t* data, int length, int& transferred,
                   unsigned timeoutMs) override {
    transferred = 0;
    return libusb_bulk_transfer(handle_, endpoint, data, length, &transferred, timeoutMs);
  }

  int ClearHalt(std::uint8_t endpoint) override { return libusb_clear_halt(handle_, endpoint); }

 private:
  Context context_;
  libusb_device_handle* handle_;
};

class LibUsbBus : public UsbBus {
 public:
  explicit LibUsbBus(Context context) : context_(std::move(context)) {}

  int Devices(std::vector<UsbDeviceId>& out) override {
    out.clear();
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context_.get(), &list);
    if (count < 0) return static_cast<int>(count);
    for (ssize_t i = 0; i < count; ++i) {
      UsbDeviceId id;
      if (ReadId(list[i], id)) out.push_back(std::move(id));
    }
    libusb_free_device_list(list, 1);
    return kUsbSuccess;
  }

  int Open(const UsbDeviceId& wanted, std::unique_ptr<UsbChannel>& out) override {
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context_.get(), &list);
    if (count < 0) return static_cast<int>(count);
    int result = LIBUSB_ERROR_NO_DEVICE;
    for (ssize_t i = 0; i < count; ++i) {
      UsbDeviceId id;
      if (!ReadId(list[i], id) || id.bus != wanted.bus || id.ports != wanted.ports ||
          id.vendor != wanted.vendor || id.product != wanted.product) {
        continue;
      }
      libusb_device_handle* handle = nullptr;
      result = libusb_open(list[i], &handle);
      if (result == LIBUSB_SUCCESS) {
        result = Claim(handle);
        if (result == LIBUSB_SUCCESS) {
          out = std::make_unique<LibUsbChannel>(context_, handle);
        } else {
          libusb_close(handle);
        }
      }
      break;
    }
    libusb_free_device_list(list, 1);
    return result;
  }

 private:
  static int Claim(libusb_device_handle* handle) {
    // A kernel driver bound to the interface is set aside while we hold it (not supported on
    // every platform, which is fine).
    libusb_set_auto_detach_kernel_driver(handle, 1);
    int configuration = 0;
    int result = libusb_get_configuration(handle, &configuration);
    if (result == LIBUSB_SUCCESS && configuration == 0) {
      result = libusb_set_configuration(handle, kConfiguration);
    }
    if (result != LIBUSB_SUCCESS) return result;
    return libusb_claim_interface(handle, kInterface);
  }

  Context context_;
};

}  // namespace

Result<std::unique_ptr<UsbBus>> MakeLibUsbBus() {
  libusb_context* raw = nullptr;
  const int result = libusb_init(&raw);
  if (result != LIBUSB_SUCCESS) {
    return Status::Fail(resources::Format(resources::kStrUsbUnusable, libusb_strerror(result)));
  }
  return std::unique_ptr<UsbBus>(std::make_unique<LibUsbBus>(Context(raw, libusb_exit)));
}

Result<std::unique_ptr<DeviceIo>> MakeUsbDeviceIo() {
  auto bus = MakeLibUsbBus();
  if (!bus) return Status::Fail(bus.message());
  return std::unique_ptr<DeviceIo>(std::make_unique<UsbDeviceIo>(std::move(bus).value()));
}

}  // namespace qz
