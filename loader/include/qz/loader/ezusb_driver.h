// The firmware loader driver for the writer's bare EZ-USB controller (0547:2131), written
// against the driver model of wdm.h. When its device starts, it holds the 8051 in reset,
// downloads our loader program, lets it run, downloads the writer firmware and starts it; the
// firmware then leaves the bus and comes back as the writer (0548:1005).
//
// The device object has no name and no interface; the driver handles only PnP and power
// requests and keeps no global state. All its transfers are vendor control transfers from
// host to device (bmRequestType 0x40, wValue = 8051 address, wIndex 0), one at a time.
#pragma once

#include <atomic>
#include <cstdint>

#include "qz/firmware/hex_record.h"
#include "qz/loader/wdm.h"

namespace qz::loader {

using firmware::HexRecord;

// Served by the controller itself, also while the 8051 is held in reset: internal memory.
inline constexpr std::uint8_t ANCHOR_LOAD_INTERNAL = 0xA0;
// Served by our loader program once it runs: any memory.
inline constexpr std::uint8_t ANCHOR_LOAD_EXTERNAL = 0xA3;
// Last address of internal memory: records at or below go with 0xA0, above with 0xA3.
inline constexpr std::uint16_t MAX_INTERNAL_ADDRESS = 0x1B3F;
// The 8051's reset register in the two controller families; a reset writes both.
inline constexpr std::uint16_t CPUCS_REG_AN21XX = 0x7F92;
inline constexpr std::uint16_t CPUCS_REG_FX2 = 0xE600;
inline constexpr std::uint32_t LOADER_POOL_TAG = 0x206D6457;  // "Wdm " in memory

// One per device object, zeroed at creation.
struct LoaderExtension {
  DEVICE_OBJECT* Pdo;
  DEVICE_OBJECT* LowerDevice;
  // Requests in flight plus 1 for the device's own existence; interlocked changes only.
  std::atomic<std::int32_t> UseCount;
  KEVENT RemoveEvent;  // set when UseCount reaches 0
  // Set once by the remove request, read by LockDevice after its increment: a request racing
  // with removal is either counted before the remove waits or refused.
  std::atomic<bool> Removing;
};

LoaderExtension* Extension(DEVICE_OBJECT* device);

// --- Called by the platform ----------------------------------------------------------------
NTSTATUS DriverEntry(DRIVER_OBJECT* driver, const char* registry_path);
void Ezusb_Unload(DRIVER_OBJECT* driver);
// Creates the device on top of `pdo`; fails (deleting it again) when nothing lies below.
NTSTATUS Ezusb_PnPAddDevice(DRIVER_OBJECT* driver, DEVICE_OBJECT* pdo);
// PnP and power requests. Power requests go down under the power rules, whatever their minor
// function; PnP: START_DEVICE, REMOVE_DEVICE and QUERY_CAPABILITIES are handled here, every
// other minor function goes down unchanged. After remove: STATUS_DELETE_PENDING.
NTSTATUS Ezusb_DispatchPnp(DEVICE_OBJECT* fdo, IRP* irp);
// Completion routine of ForwardAndWait: sets the event in `context`, keeps the request.
NTSTATUS OnRequestComplete(DEVICE_OBJECT* fdo, IRP* irp, void* context);

// --- Internal ------------------------------------------------------------------------------
NTSTATUS Ezusb_HandleStartDevice(DEVICE_OBJECT* fdo, IRP* irp);
NTSTATUS Ezusb_HandleRemoveDevice(DEVICE_OBJECT* fdo, IRP* irp);
// Reset, loader, run, firmware, reset, run. Step results are not looked at: success always.
NTSTATUS Ezusb_StartDevice(DEVICE_OBJECT* fdo);
NTSTATUS Ezusb_RemoveDevice(DEVICE_OBJECT* fdo);  // detaches and deletes the device
NTSTATUS Ezusb_DefaultPnpHandler(DEVICE_OBJECT* fdo, IRP* irp);
// Passes the request down and waits for it; the request stays with the caller.
NTSTATUS ForwardAndWait(DEVICE_OBJECT* fdo, IRP* irp);
NTSTATUS CompleteRequest(IRP* irp, NTSTATUS status, std::uintptr_t information);
bool LockDevice(DEVICE_OBJECT* fdo);
void UnlockDevice(DEVICE_OBJECT* fdo);
// One synchronous USB request through the lower device; the URB's own status is not read.
NTSTATUS Ezusb_CallUSBD(DEVICE_OBJECT* fdo, URB* urb);
// Writes `reset_bit` (1 hold, 0 run) to both CPUCS registers; the result is the second's.
NTSTATUS Ezusb_8051Reset(DEVICE_OBJECT* fdo, std::uint8_t reset_bit);
// Pass 1: records above internal memory with 0xA3; reset; pass 2: internal records with 0xA0.
// Each pass walks from `table` while the records are data and stops at its first failed
// transfer. Returns the status of the last transfer made.
NTSTATUS Ezusb_DownloadIntelHex(DEVICE_OBJECT* fdo, const HexRecord* table);

}  // namespace qz::loader
