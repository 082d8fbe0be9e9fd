#include "qz/usb/usb_bus.h"

namespace qz {

const char* UsbResultText(int result) {
  switch (result) {
    case kUsbSuccess:
      return "success";
    case kUsbErrorIo:
      return "input/output error";
    case kUsbErrorInvalidParam:
      return "invalid parameter";
    case kUsbErrorAccess:
      return "permission denied";
    case kUsbErrorNoDevice:
      return "no such device (it may have been unplugged)";
    case kUsbErrorNotFound:
      return "entity not found";
    case kUsbErrorBusy:
      return "resource busy";
    case kUsbErrorTimeout:
      return "operation timed out";
    case kUsbErrorOverflow:
      return "overflow";
    case kUsbErrorPipe:
      return "pipe error (endpoint stalled)";
    case kUsbErrorInterrupted:
      return "system call interrupted";
    case kUsbErrorNoMem:
      return "insufficient memory";
    case kUsbErrorNotSupported:
      return "operation not supported";
    default:
      return "other error";
  }
}

std::string UsbLocation(const UsbDeviceId& id) {
  std::string text = std::to_string(id.bus);
  for (std::size_t i = 0; i < id.ports.size(); ++i) {
    text += i == 0 ? '-' : '.';
    text += std::to_string(id.ports[i]);
  }
  return text;
}

}  // namespace qz
