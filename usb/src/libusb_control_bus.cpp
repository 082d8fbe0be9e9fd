#include <libusb.h>

#include <chrono>
#include <string>
#include <thread>

#include "qz/usb/control_bus.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

using Context = std::shared_ptr<libusb_context>;

class LibUsbControlChannel : public ControlChannel {
 public:
  LibUsbControlChannel(Context context, libusb_device_handle* handle)
      : context_(std::move(context)), handle_(handle) {}
  ~LibUsbControlChannel() override { libusb_close(handle_); }

  int ControlTransfer(std::uint8_t request_type, std::uint8_t request, std::uint16_t value,
                      std::uint16_t index, std::uint8_t* data, std::uint16_t length,
                      unsigned timeout_ms) override {
    return libusb_control_transfer(handle_, request_type, request, value, index, data, length,
                                   timeout_ms);
  }

 private:
  Context context_;
  libusb_device_handle* handle_;
};

class LibUsbControlBus : public ControlBus {
 public:
  explicit LibUsbControlBus(Context context) : context_(std::move(context)) {
    if (libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG)) {
      const int events = LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED | LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT;
      if (libusb_hotplug_register_callback(context_.get(), events, 0, LIBUSB_HOTPLUG_MATCH_ANY,
                                           LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY,
                                           &LibUsbControlBus::OnHotplug, this,
                                           &hotplug_) == LIBUSB_SUCCESS) {
        hotplug_registered_ = true;
      }
    }
  }
  ~LibUsbControlBus() override {
    if (hotplug_registered_) libusb_hotplug_deregister_callback(context_.get(), hotplug_);
  }

  int Devices(std::vector<UsbBusDevice>& out) override {
    out.clear();
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context_.get(), &list);
    if (count < 0) return static_cast<int>(count);
    for (ssize_t i = 0; i < count; ++i) {
      libusb_device_descriptor descriptor{};
      if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS) continue;
      out.push_back({{libusb_get_bus_number(list[i]), libusb_get_device_address(list[i])},
                     descriptor.idVendor,
                     descriptor.idProduct});
    }
    libusb_free_device_list(list, 1);
    return kUsbSuccess;
  }

  int Open(const UsbAddress& where, std::unique_ptr<ControlChannel>& out) override {
    libusb_device** list = nullptr;
    const ssize_t count = libusb_get_device_list(context_.get(), &list);
    if (count < 0) return static_cast<int>(count);
    int result = LIBUSB_ERROR_NO_DEVICE;
    for (ssize_t i = 0; i < count; ++i) {
      if (libusb_get_bus_number(list[i]) != where.bus ||
          libusb_get_device_address(list[i]) != where.address) {
        continue;
      }
      libusb_device_handle* handle = nullptr;
      result = libusb_open(list[i], &handle);
      if (result == LIBUSB_SUCCESS) out = std::make_unique<LibUsbControlChannel>(context_, handle);
      break;
    }
    libusb_free_device_list(list, 1);
    return result;
  }

  void WaitForChange(unsigned timeout_ms) override {
    if (!hotplug_registered_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    changed_ = 0;
    while (changed_ == 0) {
      const auto left = deadline - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) return;
      const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
      timeval tv{static_cast<time_t>(micros / 1'000'000),
                 static_cast<suseconds_t>(micros % 1'000'000)};
      if (libusb_handle_events_timeout_completed(context_.get(), &tv, &changed_) !=
          LIBUSB_SUCCESS) {
        return;
      }
    }
  }

  std::uint64_t NowMs() override {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }

 private:
  static int LIBUSB_CALL OnHotplug(libusb_context*, libusb_device*, libusb_hotplug_event,
                                   void* self) {
    static_cast<LibUsbControlBus*>(self)->changed_ = 1;
    return 0;  // stay registered
  }

  Context context_;
  libusb_hotplug_callback_handle hotplug_ = 0;
  bool hotplug_registered_ = false;
  int changed_ = 0;
};

}  // namespace

Result<std::unique_ptr<ControlBus>> MakeLibUsbControlBus() {
  libusb_context* raw = nullptr;
  const int result = libusb_init(&raw);
  if (result != LIBUSB_SUCCESS) {
    return Status::Fail(resources::Format(resources::kStrUsbUnusable, libusb_strerror(result)));
  }
  return std::unique_ptr<ControlBus>(std::make_unique<LibUsbControlBus>(Context(raw, libusb_exit)));
}

}  // namespace qz
