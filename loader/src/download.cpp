// Transfers to the controller: one vendor request, the 8051 reset, the download of a
// firmware table and the start sequence.
#include <cstring>

#include "qz/firmware/images.h"
#include "qz/loader/ezusb_driver.h"

namespace qz::loader {
namespace {

URB* AllocateUrb() {
  return static_cast<URB*>(ExAllocatePoolWithTag(NonPagedPool, sizeof(URB), LOADER_POOL_TAG));
}

NTSTATUS SendVendorRequest(DEVICE_OBJECT* fdo, URB* urb, std::uint8_t request,
                           std::uint16_t address, const std::uint8_t* data, std::uint32_t length) {
  std::memset(urb, 0, sizeof(URB));
  UsbBuildVendorRequest(urb, URB_FUNCTION_VENDOR_DEVICE, USBD_TRANSFER_DIRECTION_OUT, request,
                        address, 0, const_cast<std::uint8_t*>(data), length);
  return Ezusb_CallUSBD(fdo, urb);
}

// Sends the data records of `table` that `belongs` selects with `request`, walking while the
// records are data; stops at the first failed transfer. `status` keeps the last result.
template <typename Belongs>
void DownloadPass(DEVICE_OBJECT* fdo, URB* urb, const HexRecord* table, std::uint8_t request,
                  Belongs belongs, NTSTATUS& status) {
  for (const HexRecord* record = table; record->Type == firmware::kHexData; ++record) {
    if (!belongs(record->Address)) continue;
    status = SendVendorRequest(fdo, urb, request, record->Address, record->Data, record->Length);
    if (!NT_SUCCESS(status)) return;
  }
}

}  // namespace

NTSTATUS Ezusb_CallUSBD(DEVICE_OBJECT* fdo, URB* urb) {
  LoaderExtension* pdx = Extension(fdo);
  KEVENT event;
  KeInitializeEvent(event, false);
  IO_STATUS_BLOCK io_status;
  IRP* irp = IoBuildDeviceIoControlRequest(IOCTL_INTERNAL_USB_SUBMIT_URB, pdx->LowerDevice, true,
                                           &event, &io_status);
  if (irp == nullptr) return STATUS_INSUFFICIENT_RESOURCES;
  IoGetNextIrpStackLocation(irp)->Parameters.Others.Argument1 = urb;
  NTSTATUS status = IoCallDriver(pdx->LowerDevice, irp);
  if (status == STATUS_PENDING) {
    KeWaitForSingleObject(event, Suspended);
    status = io_status.Status;
  }
  return status;
}

NTSTATUS Ezusb_8051Reset(DEVICE_OBJECT* fdo, std::uint8_t reset_bit) {
  URB* urb = AllocateUrb();
  if (urb == nullptr) return STATUS_INSUFFICIENT_RESOURCES;
  // Only one of the two registers exists on a given controller.
  (void)SendVendorRequest(fdo, urb, ANCHOR_LOAD_INTERNAL, CPUCS_REG_AN21XX, &reset_bit, 1);
  const NTSTATUS status =
      SendVendorRequest(fdo, urb, ANCHOR_LOAD_INTERNAL, CPUCS_REG_FX2, &reset_bit, 1);
  ExFreePool(urb);
  return status;
}

NTSTATUS Ezusb_DownloadIntelHex(DEVICE_OBJECT* fdo, const HexRecord* table) {
  URB* urb = AllocateUrb();
  if (urb == nullptr) return STATUS_INSUFFICIENT_RESOURCES;
  NTSTATUS status = STATUS_SUCCESS;
  // External memory first: the loader program serving 0xA3 must still be running.
  DownloadPass(
      fdo, urb, table, ANCHOR_LOAD_EXTERNAL,
      [](std::uint16_t address) { return address > MAX_INTERNAL_ADDRESS; }, status);
  (void)Ezusb_8051Reset(fdo, 1);
  DownloadPass(
      fdo, urb, table, ANCHOR_LOAD_INTERNAL,
      [](std::uint16_t address) { return address <= MAX_INTERNAL_ADDRESS; }, status);
  ExFreePool(urb);
  return status;
}

NTSTATUS Ezusb_StartDevice(DEVICE_OBJECT* fdo) {
  const HexRecord* loader = firmware::LoaderImage().data();
  const HexRecord* writer = firmware::WriterImage().data();
  (void)Ezusb_8051Reset(fdo, 1);
  (void)Ezusb_DownloadIntelHex(fdo, loader);
  (void)Ezusb_8051Reset(fdo, 0);  // the loader program runs and serves 0xA3
  (void)Ezusb_DownloadIntelHex(fdo, writer);
  (void)Ezusb_8051Reset(fdo, 1);
  (void)Ezusb_8051Reset(fdo, 0);  // the firmware runs and re-enumerates
  return STATUS_SUCCESS;
}

}  // namespace qz::loader
