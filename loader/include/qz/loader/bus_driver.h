// The platform's part around a driver in the model: the bus driver's physical device object
// at the bottom of the stack (what the USB stack does for the loader's device, served by a
// LowerDevicePort) and the PnP manager's requests at the top.
#pragma once

#include <cstdint>
#include <span>

#include "qz/loader/wdm.h"

namespace qz::loader {

// What the device below the loader driver does with the requests that reach it.
class LowerDevicePort {
 public:
  virtual ~LowerDevicePort() = default;

  // START_DEVICE reaching the bottom: the device is opened; a failure fails the request.
  virtual NTSTATUS Start() = 0;
  // REMOVE_DEVICE reaching the bottom: the device is closed.
  virtual void Remove() = 0;
  // One vendor control transfer from host to device (IOCTL_INTERNAL_USB_SUBMIT_URB).
  virtual NTSTATUS VendorOut(std::uint8_t request, std::uint16_t value, std::uint16_t index,
                             std::span<const std::uint8_t> data) = 0;
  virtual NTSTATUS QueryCapabilities(DEVICE_CAPABILITIES& capabilities);
  // Any other PnP minor function, and every power request.
  virtual NTSTATUS OtherPnp(std::uint8_t minor);
  virtual NTSTATUS Power(std::uint8_t minor);
  // True: requests are answered STATUS_PENDING and completed on a thread of the port's.
  virtual bool Asynchronous() const { return false; }
};

// A physical device object whose requests `port` serves; `port` must outlive it. Delete it
// with DeletePhysicalDevice once REMOVE_DEVICE has completed (that waits for the threads of
// an asynchronous port).
DEVICE_OBJECT* CreatePhysicalDevice(LowerDevicePort& port);
void DeletePhysicalDevice(DEVICE_OBJECT* pdo);

// The top of the stack built on `pdo`.
DEVICE_OBJECT* TopOfStack(DEVICE_OBJECT* pdo);

// The PnP manager: one PnP or power request sent to `top` and waited for. A PnP request
// starts as STATUS_NOT_SUPPORTED, so an unhandled one says so.
IO_STATUS_BLOCK SendPnpRequest(DEVICE_OBJECT* top, std::uint8_t minor,
                               DEVICE_CAPABILITIES* capabilities = nullptr);
IO_STATUS_BLOCK SendPowerRequest(DEVICE_OBJECT* top, std::uint8_t minor);

}  // namespace qz::loader
