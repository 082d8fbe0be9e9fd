// Requests from the platform: add, dispatch, start, remove, and the remove lock.
#include "qz/loader/ezusb_driver.h"

namespace qz::loader {
namespace {

NTSTATUS HandleQueryCapabilities(DEVICE_OBJECT* fdo, IRP* irp) {
  DEVICE_CAPABILITIES* capabilities =
      IoGetCurrentIrpStackLocation(irp)->Parameters.DeviceCapabilities.Capabilities;
  if (capabilities->Version == 0) return Ezusb_DefaultPnpHandler(fdo, irp);
  const NTSTATUS status = ForwardAndWait(fdo, irp);
  if (NT_SUCCESS(status)) capabilities->SurpriseRemovalOK = true;
  return CompleteRequest(irp, status, irp->IoStatus.Information);
}

// Power requests never take the PnP paths, even where their minor numbers coincide.
NTSTATUS DispatchPower(DEVICE_OBJECT* fdo, IRP* irp) {
  PoStartNextPowerIrp(irp);
  if (!LockDevice(fdo)) return CompleteRequest(irp, STATUS_DELETE_PENDING, 0);
  IoSkipCurrentIrpStackLocation(irp);
  const NTSTATUS status = PoCallDriver(Extension(fdo)->LowerDevice, irp);
  UnlockDevice(fdo);
  return status;
}

}  // namespace

LoaderExtension* Extension(DEVICE_OBJECT* device) {
  return static_cast<LoaderExtension*>(device->DeviceExtension);
}

NTSTATUS DriverEntry(DRIVER_OBJECT* driver, const char*) {
  driver->DriverUnload = Ezusb_Unload;
  driver->MajorFunction[IRP_MJ_PNP] = Ezusb_DispatchPnp;
  driver->MajorFunction[IRP_MJ_POWER] = Ezusb_DispatchPnp;
  driver->DriverExtension->AddDevice = Ezusb_PnPAddDevice;
  return STATUS_SUCCESS;
}

void Ezusb_Unload(DRIVER_OBJECT*) {}

NTSTATUS Ezusb_PnPAddDevice(DRIVER_OBJECT* driver, DEVICE_OBJECT* pdo) {
  DEVICE_OBJECT* fdo = nullptr;
  const NTSTATUS status =
      IoCreateDevice<LoaderExtension>(driver, FILE_DEVICE_UNKNOWN, 0, false, &fdo);
  if (!NT_SUCCESS(status)) return status;
  fdo->Flags &= ~DO_DEVICE_INITIALIZING;
  fdo->Flags |= DO_DIRECT_IO;
  LoaderExtension* pdx = Extension(fdo);
  pdx->Pdo = pdo;
  pdx->LowerDevice = IoAttachDeviceToDeviceStack(fdo, pdo);
  if (pdx->LowerDevice == nullptr) {
    IoDeleteDevice(fdo);
    return STATUS_NO_SUCH_DEVICE;
  }
  pdx->UseCount = 1;
  KeInitializeEvent(pdx->RemoveEvent, false);
  return STATUS_SUCCESS;
}

NTSTATUS Ezusb_DispatchPnp(DEVICE_OBJECT* fdo, IRP* irp) {
  IO_STACK_LOCATION* stack = IoGetCurrentIrpStackLocation(irp);
  if (stack->MajorFunction == IRP_MJ_POWER) return DispatchPower(fdo, irp);
  if (!LockDevice(fdo)) return CompleteRequest(irp, STATUS_DELETE_PENDING, 0);
  NTSTATUS status;
  switch (stack->MinorFunction) {
    case IRP_MN_START_DEVICE:
      status = Ezusb_HandleStartDevice(fdo, irp);
      break;
    case IRP_MN_REMOVE_DEVICE:
      return Ezusb_HandleRemoveDevice(fdo, irp);  // the device is gone: no unlock
    case IRP_MN_QUERY_CAPABILITIES:
      status = HandleQueryCapabilities(fdo, irp);
      break;
    default:
      status = Ezusb_DefaultPnpHandler(fdo, irp);
      break;
  }
  UnlockDevice(fdo);
  return status;
}

NTSTATUS Ezusb_HandleStartDevice(DEVICE_OBJECT* fdo, IRP* irp) {
  const NTSTATUS status = ForwardAndWait(fdo, irp);
  if (!NT_SUCCESS(status)) return CompleteRequest(irp, status, irp->IoStatus.Information);
  return CompleteRequest(irp, Ezusb_StartDevice(fdo), 0);
}

NTSTATUS Ezusb_HandleRemoveDevice(DEVICE_OBJECT* fdo, IRP* irp) {
  LoaderExtension* pdx = Extension(fdo);
  pdx->Removing = true;
  UnlockDevice(fdo);  // this request
  UnlockDevice(fdo);  // the device's own count
  KeWaitForSingleObject(pdx->RemoveEvent, Executive);
  DEVICE_OBJECT* lower = pdx->LowerDevice;
  Ezusb_RemoveDevice(fdo);
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(lower, irp);
}

NTSTATUS Ezusb_RemoveDevice(DEVICE_OBJECT* fdo) {
  IoDetachDevice(Extension(fdo)->LowerDevice);
  IoDeleteDevice(fdo);
  return STATUS_SUCCESS;
}

NTSTATUS Ezusb_DefaultPnpHandler(DEVICE_OBJECT* fdo, IRP* irp) {
  IoSkipCurrentIrpStackLocation(irp);
  return IoCallDriver(Extension(fdo)->LowerDevice, irp);
}

NTSTATUS ForwardAndWait(DEVICE_OBJECT* fdo, IRP* irp) {
  KEVENT event;
  KeInitializeEvent(event, false);
  IoCopyCurrentIrpStackLocationToNext(irp);
  IoSetCompletionRoutine(irp, OnRequestComplete, &event, true, true, true);
  NTSTATUS status = IoCallDriver(Extension(fdo)->LowerDevice, irp);
  if (status == STATUS_PENDING) {
    KeWaitForSingleObject(event, Executive);
    status = irp->IoStatus.Status;
  }
  return status;
}

NTSTATUS OnRequestComplete(DEVICE_OBJECT*, IRP*, void* context) {
  KeSetEvent(*static_cast<KEVENT*>(context));
  return STATUS_MORE_PROCESSING_REQUIRED;
}

NTSTATUS CompleteRequest(IRP* irp, NTSTATUS status, std::uintptr_t information) {
  irp->IoStatus.Status = status;
  irp->IoStatus.Information = information;
  IoCompleteRequest(irp, IO_NO_INCREMENT);
  return status;
}

bool LockDevice(DEVICE_OBJECT* fdo) {
  LoaderExtension* pdx = Extension(fdo);
  InterlockedIncrement(pdx->UseCount);
  if (pdx->Removing) {
    if (InterlockedDecrement(pdx->UseCount) == 0) KeSetEvent(pdx->RemoveEvent);
    return false;
  }
  return true;
}

void UnlockDevice(DEVICE_OBJECT* fdo) {
  LoaderExtension* pdx = Extension(fdo);
  if (InterlockedDecrement(pdx->UseCount) == 0) KeSetEvent(pdx->RemoveEvent);
}

}  // namespace qz::loader
