#include "qz/loader/bus_driver.h"

#include <mutex>
#include <thread>
#include <vector>

namespace qz::loader {
namespace {

struct BusExtension {
  LowerDevicePort* port = nullptr;
  std::mutex mutex;
  std::vector<std::thread> workers;  // of an asynchronous port, joined at deletion
};

BusExtension* Bus(DEVICE_OBJECT* pdo) { return static_cast<BusExtension*>(pdo->DeviceExtension); }

NTSTATUS Serve(LowerDevicePort& port, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  switch (stack->MajorFunction) {
    case IRP_MJ_PNP:
      switch (stack->MinorFunction) {
        case IRP_MN_START_DEVICE:
          return port.Start();
        case IRP_MN_REMOVE_DEVICE:
          port.Remove();
          return STATUS_SUCCESS;
        case IRP_MN_QUERY_CAPABILITIES:
          return port.QueryCapabilities(*stack->Parameters.DeviceCapabilities.Capabilities);
        default:
          return port.OtherPnp(stack->MinorFunction);
      }
    case IRP_MJ_POWER:
      return port.Power(stack->MinorFunction);
    case IRP_MJ_INTERNAL_DEVICE_CONTROL: {
      auto* urb = static_cast<URB*>(stack->Parameters.Others.Argument1);
      if (stack->Parameters.DeviceIoControl.IoControlCode != IOCTL_INTERNAL_USB_SUBMIT_URB ||
          urb == nullptr || urb->UrbHeader.Function != URB_FUNCTION_VENDOR_DEVICE ||
          urb->UrbControlVendorClassRequest.TransferFlags != USBD_TRANSFER_DIRECTION_OUT) {
        return STATUS_NOT_SUPPORTED;
      }
      const URB_CONTROL_VENDOR_OR_CLASS_REQUEST& vendor = urb->UrbControlVendorClassRequest;
      const NTSTATUS status =
          port.VendorOut(vendor.Request, vendor.Value, vendor.Index,
                         std::span(static_cast<const std::uint8_t*>(vendor.TransferBuffer),
                                   vendor.TransferBufferLength));
      urb->UrbHeader.Status = status;
      return status;
    }
    default:
      return STATUS_NOT_SUPPORTED;
  }
}

NTSTATUS DispatchBus(DEVICE_OBJECT* pdo, IRP* irp) {
  BusExtension* bus = Bus(pdo);
  if (!bus->port->Asynchronous()) {
    irp->IoStatus.Status = Serve(*bus->port, irp);
    const NTSTATUS status = irp->IoStatus.Status;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return status;
  }
  IoMarkIrpPending(irp);
  std::lock_guard lock(bus->mutex);
  bus->workers.emplace_back([port = bus->port, irp] {
    irp->IoStatus.Status = Serve(*port, irp);
    IoCompleteRequest(irp, IO_NO_INCREMENT);
  });
  return STATUS_PENDING;
}

DRIVER_OBJECT& BusDriver() {
  static DRIVER_OBJECT driver = [] {
    DRIVER_OBJECT d;
    d.MajorFunction[IRP_MJ_PNP] = DispatchBus;
    d.MajorFunction[IRP_MJ_POWER] = DispatchBus;
    d.MajorFunction[IRP_MJ_INTERNAL_DEVICE_CONTROL] = DispatchBus;
    return d;
  }();
  return driver;
}

IO_STATUS_BLOCK SendRequest(DEVICE_OBJECT* top, std::uint8_t major, std::uint8_t minor,
                            DEVICE_CAPABILITIES* capabilities) {
  IRP* irp = IoAllocateIrp(top->StackSize);
  KEVENT done;
  IO_STATUS_BLOCK result;
  irp->UserEvent = &done;
  irp->UserIosb = &result;
  irp->IoStatus.Status = major == IRP_MJ_PNP ? STATUS_NOT_SUPPORTED : STATUS_SUCCESS;
  IO_STACK_LOCATION* next = IoGetNextIrpStackLocation(irp);
  next->MajorFunction = major;
  next->MinorFunction = minor;
  next->Parameters.DeviceCapabilities.Capabilities = capabilities;
  (void)IoCallDriver(top, irp);
  KeWaitForSingleObject(done, Executive);
  IoFreeIrp(irp);
  return result;
}

}  // namespace

NTSTATUS LowerDevicePort::QueryCapabilities(DEVICE_CAPABILITIES& capabilities) {
  capabilities.Removable = true;
  return STATUS_SUCCESS;
}

NTSTATUS LowerDevicePort::OtherPnp(std::uint8_t) { return STATUS_SUCCESS; }
NTSTATUS LowerDevicePort::Power(std::uint8_t) { return STATUS_SUCCESS; }

DEVICE_OBJECT* CreatePhysicalDevice(LowerDevicePort& port) {
  // Made directly, not from the pool: pool faults are meant for the driver above.
  auto* pdo = new DEVICE_OBJECT;
  pdo->DriverObject = &BusDriver();
  auto* bus = new BusExtension;
  bus->port = &port;
  pdo->DeviceExtension = bus;
  pdo->DestroyExtension = [](void* extension) { delete static_cast<BusExtension*>(extension); };
  pdo->DeviceType = FILE_DEVICE_UNKNOWN;
  return pdo;
}

void DeletePhysicalDevice(DEVICE_OBJECT* pdo) {
  BusExtension* bus = Bus(pdo);
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(bus->mutex);
    workers.swap(bus->workers);
  }
  for (std::thread& worker : workers) worker.join();
  IoDeleteDevice(pdo);
}

DEVICE_OBJECT* TopOfStack(DEVICE_OBJECT* pdo) {
  DEVICE_OBJECT* top = pdo;
  while (top->AttachedDevice != nullptr) top = top->AttachedDevice;
  return top;
}

IO_STATUS_BLOCK SendPnpRequest(DEVICE_OBJECT* top, std::uint8_t minor,
                               DEVICE_CAPABILITIES* capabilities) {
  return SendRequest(top, IRP_MJ_PNP, minor, capabilities);
}

IO_STATUS_BLOCK SendPowerRequest(DEVICE_OBJECT* top, std::uint8_t minor) {
  return SendRequest(top, IRP_MJ_POWER, minor, nullptr);
}

}  // namespace qz::loader
