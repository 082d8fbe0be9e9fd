// The USB bus through libusb-1.0.
#pragma once

#include <memory>

#include "qz/platform/device_io.h"
#include "qz/platform/result.h"
#include "qz/usb/usb_bus.h"

namespace qz {

// Starts a libusb context; fails (with libusb's reason) when USB cannot be used at all.
Result<std::unique_ptr<UsbBus>> MakeLibUsbBus();

// The real writers as a DeviceIo: UsbDeviceIo over MakeLibUsbBus().
Result<std::unique_ptr<DeviceIo>> MakeUsbDeviceIo();

}  // namespace qz
