#include "qz/loader/wdm.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace qz::loader {
namespace {

std::atomic<int> pool_failures{0};

bool PoolRefuses() {
  int left = pool_failures.load();
  while (left > 0) {
    if (pool_failures.compare_exchange_weak(left, left - 1)) return true;
  }
  return false;
}

IO_STACK_LOCATION& Location(IRP* irp, int index) { return irp->Stack[index - 1]; }

}  // namespace

void KEVENT::Set() {
  std::lock_guard lock(mutex_);
  set_ = true;
  // Notified under the lock: a waiter may destroy the event as soon as it has seen it set.
  changed_.notify_all();
}

void KEVENT::Clear() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

void KEVENT::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return set_; });
}

bool KEVENT::IsSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

void KeInitializeEvent(KEVENT& event, bool signalled) {
  if (signalled) {
    event.Set();
  } else {
    event.Clear();
  }
}

void KeSetEvent(KEVENT& event) { event.Set(); }

void KeWaitForSingleObject(KEVENT& event, KWAIT_REASON) { event.Wait(); }

std::int32_t InterlockedIncrement(std::atomic<std::int32_t>& value) { return ++value; }
std::int32_t InterlockedDecrement(std::atomic<std::int32_t>& value) { return --value; }

void* ExAllocatePoolWithTag(POOL_TYPE, std::size_t bytes, std::uint32_t) {
  if (PoolRefuses()) return nullptr;
  return std::calloc(1, bytes);
}

void ExFreePool(void* memory) { std::free(memory); }

void SetPoolFailures(int count) { pool_failures = count; }

void* AllocateExtension(std::size_t bytes) {
  if (PoolRefuses()) return nullptr;
  return ::operator new(bytes);
}

IRP* IoAllocateIrp(int stack_size) {
  auto* irp = new IRP;
  irp->Stack.resize(static_cast<std::size_t>(stack_size));
  irp->CurrentLocation = stack_size + 1;
  return irp;
}

void IoFreeIrp(IRP* irp) { delete irp; }

IO_STACK_LOCATION* IoGetCurrentIrpStackLocation(IRP* irp) {
  return &Location(irp, irp->CurrentLocation);
}

IO_STACK_LOCATION* IoGetNextIrpStackLocation(IRP* irp) {
  return &Location(irp, irp->CurrentLocation - 1);
}

void IoSkipCurrentIrpStackLocation(IRP* irp) { ++irp->CurrentLocation; }

void IoCopyCurrentIrpStackLocationToNext(IRP* irp) {
  IO_STACK_LOCATION& next = *IoGetNextIrpStackLocation(irp);
  next = *IoGetCurrentIrpStackLocation(irp);
  next.CompletionRoutine = nullptr;
  next.Context = nullptr;
  next.Control = 0;
}

void IoSetCompletionRoutine(IRP* irp, IO_COMPLETION_ROUTINE routine, void* context, bool on_success,
                            bool on_error, bool on_cancel) {
  IO_STACK_LOCATION& next = *IoGetNextIrpStackLocation(irp);
  next.CompletionRoutine = routine;
  next.Context = context;
  next.Control = 0;
  if (on_success) next.Control |= SL_INVOKE_ON_SUCCESS;
  if (on_error) next.Control |= SL_INVOKE_ON_ERROR;
  if (on_cancel) next.Control |= SL_INVOKE_ON_CANCEL;
}

void IoMarkIrpPending(IRP* irp) {
  IoGetCurrentIrpStackLocation(irp)->Control |= SL_PENDING_RETURNED;
}

NTSTATUS IoCallDriver(DEVICE_OBJECT* device, IRP* irp) {
  --irp->CurrentLocation;
  IO_STACK_LOCATION& location = *IoGetCurrentIrpStackLocation(irp);
  location.DeviceObject = device;
  DRIVER_DISPATCH dispatch = device->DriverObject->MajorFunction[location.MajorFunction];
  if (dispatch == nullptr) {
    irp->IoStatus.Status = STATUS_NOT_SUPPORTED;
    IoCompleteRequest(irp, IO_NO_INCREMENT);
    return STATUS_NOT_SUPPORTED;
  }
  return dispatch(device, irp);
}

void IoCompleteRequest(IRP* irp, int) {
  const int top = static_cast<int>(irp->Stack.size());
  while (irp->CurrentLocation <= top) {
    IO_STACK_LOCATION& done = *IoGetCurrentIrpStackLocation(irp);
    irp->PendingReturned = (done.Control & SL_PENDING_RETURNED) != 0;
    const IO_COMPLETION_ROUTINE routine = done.CompletionRoutine;
    void* const context = done.Context;
    const std::uint8_t control = done.Control;
    ++irp->CurrentLocation;
    DEVICE_OBJECT* upper =
        irp->CurrentLocation <= top ? IoGetCurrentIrpStackLocation(irp)->DeviceObject : nullptr;
    const bool success = NT_SUCCESS(irp->IoStatus.Status);
    const bool invoke = routine != nullptr && ((success && (control & SL_INVOKE_ON_SUCCESS)) ||
                                               (!success && (control & SL_INVOKE_ON_ERROR)));
    if (invoke) {
      // The routine may hand the request to a waiting thread: nothing here touches it after.
      if (routine(upper, irp, context) == STATUS_MORE_PROCESSING_REQUIRED) return;
    } else if (irp->PendingReturned && irp->CurrentLocation <= top) {
      IoMarkIrpPending(irp);
    }
  }
  if (irp->UserIosb != nullptr) *irp->UserIosb = irp->IoStatus;
  KEVENT* event = irp->UserEvent;
  if (irp->Threaded) delete irp;
  if (event != nullptr) KeSetEvent(*event);
}

IRP* IoBuildDeviceIoControlRequest(std::uint32_t code, DEVICE_OBJECT* device, bool internal,
                                   KEVENT* event, IO_STATUS_BLOCK* status) {
  if (PoolRefuses()) return nullptr;
  IRP* irp = IoAllocateIrp(device->StackSize);
  irp->Threaded = true;
  irp->UserEvent = event;
  irp->UserIosb = status;
  IO_STACK_LOCATION& next = *IoGetNextIrpStackLocation(irp);
  next.MajorFunction = internal ? IRP_MJ_INTERNAL_DEVICE_CONTROL : 0x0E;
  next.Parameters.DeviceIoControl.IoControlCode = code;
  return irp;
}

void PoStartNextPowerIrp(IRP*) {}

NTSTATUS PoCallDriver(DEVICE_OBJECT* device, IRP* irp) { return IoCallDriver(device, irp); }

void IoDeleteDevice(DEVICE_OBJECT* device) {
  if (device->DestroyExtension != nullptr) device->DestroyExtension(device->DeviceExtension);
  delete device;
}

DEVICE_OBJECT* IoAttachDeviceToDeviceStack(DEVICE_OBJECT* source, DEVICE_OBJECT* target) {
  DEVICE_OBJECT* top = target;
  while (top->AttachedDevice != nullptr) top = top->AttachedDevice;
  top->AttachedDevice = source;
  source->StackSize = top->StackSize + 1;
  return top;
}

void IoDetachDevice(DEVICE_OBJECT* lower) { lower->AttachedDevice = nullptr; }

void UsbBuildVendorRequest(URB* urb, std::uint16_t function, std::uint32_t flags,
                           std::uint8_t request, std::uint16_t value, std::uint16_t index,
                           void* buffer, std::uint32_t length) {
  URB_CONTROL_VENDOR_OR_CLASS_REQUEST& vendor = urb->UrbControlVendorClassRequest;
  vendor.Hdr.Length = sizeof(URB_CONTROL_VENDOR_OR_CLASS_REQUEST);
  vendor.Hdr.Function = function;
  vendor.TransferFlags = flags;
  vendor.TransferBufferLength = length;
  vendor.TransferBuffer = buffer;
  vendor.TransferBufferMDL = nullptr;
  vendor.Request = request;
  vendor.Value = value;
  vendor.Index = index;
}

}  // namespace qz::loader
