// A small driver model of our own, shaped like the kernel interfaces a firmware-loader driver
// is written against: device objects stacked on one another, requests (IRPs) with one stack
// location per device, completion routines, notification events, interlocked counters and
// USB request blocks. It lets the loader driver's logic run and be tested in user space; the
// host (qzloader, or a test) plays the platform's part below and above the driver.
//
// Rules the model keeps, because the driver relies on them:
// - IoCallDriver moves a request one location down and calls the device's dispatch routine.
// - IoCompleteRequest walks back up, calling each completion routine whose flags match the
//   outcome; STATUS_MORE_PROCESSING_REQUIRED stops the walk and leaves the request with the
//   routine's owner. At the top the originator's status block and event are set, and a
//   request built by IoBuildDeviceIoControlRequest is freed.
// - A dispatch routine that returns STATUS_PENDING completes the request later, possibly on
//   another thread; events carry the ordering between the two threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace qz::loader {

using NTSTATUS = std::int32_t;

constexpr NTSTATUS Status32(std::uint32_t value) { return static_cast<NTSTATUS>(value); }

inline constexpr NTSTATUS STATUS_SUCCESS = 0;
inline constexpr NTSTATUS STATUS_PENDING = 0x103;
inline constexpr NTSTATUS STATUS_UNSUCCESSFUL = Status32(0xC0000001);
inline constexpr NTSTATUS STATUS_NO_SUCH_DEVICE = Status32(0xC000000E);
inline constexpr NTSTATUS STATUS_MORE_PROCESSING_REQUIRED = Status32(0xC0000016);
inline constexpr NTSTATUS STATUS_INSUFFICIENT_RESOURCES = Status32(0xC0000017);
inline constexpr NTSTATUS STATUS_ACCESS_DENIED = Status32(0xC0000022);
inline constexpr NTSTATUS STATUS_DELETE_PENDING = Status32(0xC0000056);
inline constexpr NTSTATUS STATUS_DEVICE_NOT_CONNECTED = Status32(0xC000009D);
inline constexpr NTSTATUS STATUS_IO_TIMEOUT = Status32(0xC00000B5);
inline constexpr NTSTATUS STATUS_NOT_SUPPORTED = Status32(0xC00000BB);
inline constexpr NTSTATUS STATUS_DEVICE_BUSY = Status32(0x80000011);

constexpr bool NT_SUCCESS(NTSTATUS status) { return status >= 0; }

// --- Events and counters -------------------------------------------------------------------

enum KWAIT_REASON { Executive = 0, Suspended = 5 };

// A notification event: once set it stays set (every waiter passes) until cleared.
class KEVENT {
 public:
  void Set();
  void Clear();
  void Wait();
  bool IsSet() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_ = false;
};

void KeInitializeEvent(KEVENT& event, bool signalled);
void KeSetEvent(KEVENT& event);
// Waits without a time-out (kernel mode, not alertable); the reason is kept for readers.
void KeWaitForSingleObject(KEVENT& event, KWAIT_REASON reason);

std::int32_t InterlockedIncrement(std::atomic<std::int32_t>& value);
std::int32_t InterlockedDecrement(std::atomic<std::int32_t>& value);

// --- Pool ----------------------------------------------------------------------------------

enum POOL_TYPE { NonPagedPool = 0 };

// Zeroed memory, or null when the pool refuses (see SetPoolFailures).
void* ExAllocatePoolWithTag(POOL_TYPE type, std::size_t bytes, std::uint32_t tag);
void ExFreePool(void* memory);

// Test hook: the next `count` allocations fail (0: none). Kept by the model, not the driver.
void SetPoolFailures(int count);

// --- Requests ------------------------------------------------------------------------------

inline constexpr std::uint8_t IRP_MJ_INTERNAL_DEVICE_CONTROL = 0x0F;
inline constexpr std::uint8_t IRP_MJ_POWER = 0x16;
inline constexpr std::uint8_t IRP_MJ_PNP = 0x1B;
inline constexpr std::uint8_t IRP_MJ_MAXIMUM_FUNCTION = 0x1B;

inline constexpr std::uint8_t IRP_MN_START_DEVICE = 0x00;
inline constexpr std::uint8_t IRP_MN_QUERY_REMOVE_DEVICE = 0x01;
inline constexpr std::uint8_t IRP_MN_REMOVE_DEVICE = 0x02;
inline constexpr std::uint8_t IRP_MN_STOP_DEVICE = 0x04;
inline constexpr std::uint8_t IRP_MN_QUERY_CAPABILITIES = 0x09;
inline constexpr std::uint8_t IRP_MN_QUERY_ID = 0x13;
inline constexpr std::uint8_t IRP_MN_SURPRISE_REMOVAL = 0x17;

// Power minor functions share numbers with PnP ones (0x00, 0x02 ...).
inline constexpr std::uint8_t IRP_MN_WAIT_WAKE = 0x00;
inline constexpr std::uint8_t IRP_MN_POWER_SEQUENCE = 0x01;
inline constexpr std::uint8_t IRP_MN_SET_POWER = 0x02;
inline constexpr std::uint8_t IRP_MN_QUERY_POWER = 0x03;

inline constexpr std::uint32_t IOCTL_INTERNAL_USB_SUBMIT_URB = 0x220003;

inline constexpr std::uint8_t SL_PENDING_RETURNED = 0x01;
inline constexpr std::uint8_t SL_INVOKE_ON_CANCEL = 0x20;
inline constexpr std::uint8_t SL_INVOKE_ON_SUCCESS = 0x40;
inline constexpr std::uint8_t SL_INVOKE_ON_ERROR = 0x80;

struct DEVICE_OBJECT;
struct DRIVER_OBJECT;
struct IRP;

struct IO_STATUS_BLOCK {
  NTSTATUS Status = 0;
  std::uintptr_t Information = 0;
};

struct DEVICE_CAPABILITIES {
  std::uint16_t Size = sizeof(DEVICE_CAPABILITIES);
  std::uint16_t Version = 1;
  bool SurpriseRemovalOK = false;
  bool Removable = false;
};

using IO_COMPLETION_ROUTINE = NTSTATUS (*)(DEVICE_OBJECT* device, IRP* irp, void* context);

struct IO_STACK_LOCATION {
  std::uint8_t MajorFunction = 0;
  std::uint8_t MinorFunction = 0;
  std::uint8_t Flags = 0;
  std::uint8_t Control = 0;
  struct {
    struct {
      DEVICE_CAPABILITIES* Capabilities = nullptr;
    } DeviceCapabilities;
    struct {
      std::uint32_t IoControlCode = 0;
    } DeviceIoControl;
    struct {
      void* Argument1 = nullptr;
    } Others;
  } Parameters;
  DEVICE_OBJECT* DeviceObject = nullptr;
  IO_COMPLETION_ROUTINE CompletionRoutine = nullptr;
  void* Context = nullptr;
};

struct IRP {
  IO_STATUS_BLOCK IoStatus;
  bool PendingReturned = false;
  // Locations 1..StackCount; location StackCount is the first driver's. CurrentLocation is
  // StackCount + 1 before the first IoCallDriver, as in the platform.
  std::vector<IO_STACK_LOCATION> Stack;
  int CurrentLocation = 0;
  // Set when the request is completed at the top.
  KEVENT* UserEvent = nullptr;
  IO_STATUS_BLOCK* UserIosb = nullptr;
  bool Threaded = false;  // built by IoBuildDeviceIoControlRequest: freed at completion
};

IRP* IoAllocateIrp(int stack_size);
void IoFreeIrp(IRP* irp);
IO_STACK_LOCATION* IoGetCurrentIrpStackLocation(IRP* irp);
IO_STACK_LOCATION* IoGetNextIrpStackLocation(IRP* irp);
void IoSkipCurrentIrpStackLocation(IRP* irp);
void IoCopyCurrentIrpStackLocationToNext(IRP* irp);
void IoSetCompletionRoutine(IRP* irp, IO_COMPLETION_ROUTINE routine, void* context, bool on_success,
                            bool on_error, bool on_cancel);
void IoMarkIrpPending(IRP* irp);
NTSTATUS IoCallDriver(DEVICE_OBJECT* device, IRP* irp);
void IoCompleteRequest(IRP* irp, int priority_boost);
inline constexpr int IO_NO_INCREMENT = 0;

// A request for `device` carrying one internal device-control code; null when it cannot be
// built. Completing it stores the outcome in `status` and sets `event`.
IRP* IoBuildDeviceIoControlRequest(std::uint32_t code, DEVICE_OBJECT* device, bool internal,
                                   KEVENT* event, IO_STATUS_BLOCK* status);

// Power requests: the next one may start, and this one goes down.
void PoStartNextPowerIrp(IRP* irp);
NTSTATUS PoCallDriver(DEVICE_OBJECT* device, IRP* irp);

// --- Drivers and devices -------------------------------------------------------------------

using DRIVER_DISPATCH = NTSTATUS (*)(DEVICE_OBJECT* device, IRP* irp);
using DRIVER_ADD_DEVICE = NTSTATUS (*)(DRIVER_OBJECT* driver, DEVICE_OBJECT* pdo);
using DRIVER_UNLOAD = void (*)(DRIVER_OBJECT* driver);

struct DRIVER_EXTENSION {
  DRIVER_ADD_DEVICE AddDevice = nullptr;
};

struct DRIVER_OBJECT {
  DRIVER_DISPATCH MajorFunction[IRP_MJ_MAXIMUM_FUNCTION + 1] = {};
  DRIVER_UNLOAD DriverUnload = nullptr;
  DRIVER_EXTENSION Extension;
  DRIVER_EXTENSION* DriverExtension = &Extension;
};

inline constexpr std::uint32_t FILE_DEVICE_UNKNOWN = 0x22;
inline constexpr std::uint32_t DO_DIRECT_IO = 0x10;
inline constexpr std::uint32_t DO_DEVICE_INITIALIZING = 0x80;

struct DEVICE_OBJECT {
  DRIVER_OBJECT* DriverObject = nullptr;
  DEVICE_OBJECT* AttachedDevice = nullptr;  // the device stacked on this one
  void* DeviceExtension = nullptr;
  void (*DestroyExtension)(void*) = nullptr;
  std::uint32_t DeviceType = 0;
  std::uint32_t Characteristics = 0;
  std::uint32_t Flags = 0;
  int StackSize = 1;
};

// Creates an unnamed device whose extension is a value-initialised (zeroed) `Extension`.
// Fails with STATUS_INSUFFICIENT_RESOURCES when the pool refuses.
template <typename Extension>
NTSTATUS IoCreateDevice(DRIVER_OBJECT* driver, std::uint32_t device_type,
                        std::uint32_t characteristics, bool exclusive, DEVICE_OBJECT** device);
void IoDeleteDevice(DEVICE_OBJECT* device);
// Stacks `source` on the top of `target`'s stack; returns the device it now sits on.
DEVICE_OBJECT* IoAttachDeviceToDeviceStack(DEVICE_OBJECT* source, DEVICE_OBJECT* target);
void IoDetachDevice(DEVICE_OBJECT* lower);

// --- USB request blocks --------------------------------------------------------------------

inline constexpr std::uint16_t URB_FUNCTION_VENDOR_DEVICE = 0x17;
inline constexpr std::uint32_t USBD_TRANSFER_DIRECTION_OUT = 0;
inline constexpr std::uint32_t USBD_TRANSFER_DIRECTION_IN = 1;

struct URB_HEADER {
  std::uint16_t Length;
  std::uint16_t Function;
  std::int32_t Status;
};

struct URB_CONTROL_VENDOR_OR_CLASS_REQUEST {
  URB_HEADER Hdr;
  std::uint32_t TransferFlags;
  std::uint32_t TransferBufferLength;
  void* TransferBuffer;
  void* TransferBufferMDL;
  std::uint8_t RequestTypeReservedBits;
  std::uint8_t Request;
  std::uint16_t Value;
  std::uint16_t Index;
};

// Plain data: a URB lives in zeroed pool memory.
union URB {
  URB_HEADER UrbHeader;
  URB_CONTROL_VENDOR_OR_CLASS_REQUEST UrbControlVendorClassRequest;
};

// Fills `urb` (already zeroed) as one vendor request to the device.
void UsbBuildVendorRequest(URB* urb, std::uint16_t function, std::uint32_t flags,
                           std::uint8_t request, std::uint16_t value, std::uint16_t index,
                           void* buffer, std::uint32_t length);

// --- Template definitions ------------------------------------------------------------------

void* AllocateExtension(std::size_t bytes);  // null when the pool refuses

template <typename Extension>
NTSTATUS IoCreateDevice(DRIVER_OBJECT* driver, std::uint32_t device_type,
                        std::uint32_t characteristics, bool /*exclusive*/, DEVICE_OBJECT** device) {
  void* memory = AllocateExtension(sizeof(Extension));
  if (memory == nullptr) return STATUS_INSUFFICIENT_RESOURCES;
  auto* created = new DEVICE_OBJECT;
  created->DriverObject = driver;
  created->DeviceExtension = new (memory) Extension{};
  created->DestroyExtension = [](void* extension) {
    static_cast<Extension*>(extension)->~Extension();
    ::operator delete(extension);
  };
  created->DeviceType = device_type;
  created->Characteristics = characteristics;
  created->Flags = DO_DEVICE_INITIALIZING;
  *device = created;
  return STATUS_SUCCESS;
}

}  // namespace qz::loader
