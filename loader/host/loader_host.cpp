#include "qz/loader/loader_host.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "qz/firmware/images.h"
#include "qz/firmware/intel_hex.h"
#include "qz/loader/bus_driver.h"
#include "qz/loader/ezusb_driver.h"

namespace qz::loader {
namespace {

constexpr unsigned kPollMs = 50;
constexpr std::uint8_t kGetStatus = 0x00;

std::string Where(const UsbAddress& where) {
  return "bus " + std::to_string(where.bus) + " address " + std::to_string(where.address);
}

std::string Hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

NTSTATUS ToNtStatus(int result) {
  switch (result) {
    case kUsbErrorAccess:
      return STATUS_ACCESS_DENIED;
    case kUsbErrorNoDevice:
    case kUsbErrorNotFound:
      return STATUS_NO_SUCH_DEVICE;
    case kUsbErrorTimeout:
      return STATUS_IO_TIMEOUT;
    case kUsbErrorBusy:
      return STATUS_DEVICE_BUSY;
    default:
      return STATUS_UNSUCCESSFUL;
  }
}

// The lower part of the loader's device: the device opened on the bus, every URB one vendor
// control transfer.
class UsbLowerDevice : public LowerDevicePort {
 public:
  UsbLowerDevice(ControlBus& bus, const UsbAddress& where) : bus_(bus), where_(where) {}

  NTSTATUS Start() override {
    open_result_ = bus_.Open(where_, channel_);
    return open_result_ == kUsbSuccess ? STATUS_SUCCESS : ToNtStatus(open_result_);
  }

  void Remove() override { channel_.reset(); }

  NTSTATUS VendorOut(std::uint8_t request, std::uint16_t value, std::uint16_t index,
                     std::span<const std::uint8_t> data) override {
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    const auto length = static_cast<std::uint16_t>(bytes.size());
    int result = kUsbErrorNoDevice;
    if (channel_) {
      result = channel_->ControlTransfer(0x40, request, value, index, bytes.data(), length,
                                         kTransferTimeoutMs);
      if (result >= 0 && result != length) result = kUsbErrorIo;  // cut short
    }
    transfers_.push_back({request, value, length, result});
    return result >= 0 ? STATUS_SUCCESS : ToNtStatus(result);
  }

  // Asks the device for its status on the handle opened at START: a device that has left the
  // bus answers "no device" at once, before udev has processed its departure (udev holds a
  // device's later events while the rule that runs us for its arrival is still running).
  bool Answers() {
    if (!channel_) return false;
    std::uint8_t status[2] = {};
    return channel_->ControlTransfer(0x80, kGetStatus, 0, 0, status, sizeof status,
                                     kTransferTimeoutMs) != kUsbErrorNoDevice;
  }

  int open_result() const { return open_result_; }
  const std::vector<Transfer>& transfers() const { return transfers_; }

 private:
  ControlBus& bus_;
  UsbAddress where_;
  std::unique_ptr<ControlChannel> channel_;
  int open_result_ = kUsbSuccess;
  std::vector<Transfer> transfers_;
};

bool IsCpucsPair(const std::vector<Transfer>& transfers, std::size_t i) {
  return i + 1 < transfers.size() && transfers[i].value == CPUCS_REG_AN21XX &&
         transfers[i + 1].value == CPUCS_REG_FX2 && transfers[i].length == 1 &&
         transfers[i + 1].length == 1;
}

std::vector<UsbBusDevice> ListDevices(ControlBus& bus) {
  std::vector<UsbBusDevice> devices;
  if (bus.Devices(devices) != kUsbSuccess) devices.clear();
  return devices;
}

bool IsBare(const UsbBusDevice& device) {
  return device.vendor == kBareVendor && device.product == kBareProduct;
}

bool IsWriter(const UsbBusDevice& device) {
  return device.vendor == kWriterVendor && device.product == kWriterProduct;
}

bool BareAt(ControlBus& bus, const UsbAddress& where) {
  const std::vector<UsbBusDevice> devices = ListDevices(bus);
  return std::any_of(devices.begin(), devices.end(), [&](const UsbBusDevice& device) {
    return device.where == where && IsBare(device);
  });
}

std::string Seconds(unsigned ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", ms / 1000.0);
  return text;
}

}  // namespace

struct LoaderHost::Stack {
  std::unique_ptr<UsbLowerDevice> port;
  DEVICE_OBJECT* pdo = nullptr;
};

LoadReport VerifyTable(std::span<const firmware::HexRecord> table,
                       std::span<const std::uint8_t> checksums, std::string_view name) {
  if (checksums.size() != table.size()) {
    return {
        LoadOutcome::kBadFirmware,
        "The " + std::string(name) + " table has no checksum for every record; nothing was sent."};
  }
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (firmware::HexRecordChecksum(table[i]) != checksums[i]) {
      return {LoadOutcome::kBadFirmware, "Record " + std::to_string(i + 1) + " of the " +
                                             std::string(name) + " table (address " +
                                             Hex(table[i].Address, 4) +
                                             ") fails its checksum; nothing was sent."};
    }
  }
  return {};
}

LoadReport VerifyFirmwareTables() {
  LoadReport loader =
      VerifyTable(firmware::LoaderImage(), firmware::LoaderImageChecksums(), "loader");
  if (!loader.ok()) return loader;
  return VerifyTable(firmware::WriterImage(), firmware::WriterImageChecksums(), "firmware");
}

std::optional<UsbAddress> ParseUsbAddress(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto number = [](std::string_view part, std::uint8_t& out) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size() || part.empty() || value > 255) {
      return false;
    }
    out = static_cast<std::uint8_t>(value);
    return true;
  };
  UsbAddress where;
  if (!number(text.substr(0, colon), where.bus) || !number(text.substr(colon + 1), where.address) ||
      where.bus == 0 || where.address == 0) {
    return std::nullopt;
  }
  return where;
}

LoadReport JudgeTransfers(const std::vector<Transfer>& transfers, const UsbAddress& where) {
  for (std::size_t i = 0; i < transfers.size(); ++i) {
    if (IsCpucsPair(transfers, i)) {
      if (transfers[i].result < 0 && transfers[i + 1].result < 0) {
        return {LoadOutcome::kTransferFailed,
                "The 8051 reset of the controller on " + Where(where) +
                    " failed: " + UsbResultText(transfers[i].result) + "."};
      }
      ++i;
      continue;
    }
    if (transfers[i].result < 0) {
      return {LoadOutcome::kTransferFailed,
              "Transfer failed on " + Where(where) + ": request " + Hex(transfers[i].request, 2) +
                  " to " + Hex(transfers[i].value, 4) + " (" + std::to_string(transfers[i].length) +
                  " bytes): " + UsbResultText(transfers[i].result) + "."};
    }
  }
  return {LoadOutcome::kDone, "Firmware loaded into the controller on " + Where(where) + "."};
}

LoaderHost::LoaderHost(ControlBus& bus) : bus_(bus) { DriverEntry(&driver_, "qzloader"); }

LoaderHost::~LoaderHost() {
  while (!stacks_.empty()) {
    const Key key = stacks_.begin()->first;
    Remove({key.first, key.second});
  }
  driver_.DriverUnload(&driver_);
}

bool LoaderHost::Holds(const UsbAddress& where) const {
  return stacks_.count({where.bus, where.address}) != 0;
}

bool LoaderHost::StillOnBus(const UsbAddress& where) {
  auto found = stacks_.find({where.bus, where.address});
  if (found != stacks_.end() && !found->second->port->Answers()) return false;
  return BareAt(bus_, where);
}

LoadReport LoaderHost::Start(const UsbAddress& where) {
  const Key key{where.bus, where.address};
  if (stacks_.count(key) != 0) return {LoadOutcome::kDone, "Already serving " + Where(where) + "."};
  auto stack = std::make_unique<Stack>();
  stack->port = std::make_unique<UsbLowerDevice>(bus_, where);
  stack->pdo = CreatePhysicalDevice(*stack->port);
  const NTSTATUS added = driver_.DriverExtension->AddDevice(&driver_, stack->pdo);
  if (!NT_SUCCESS(added)) {
    DeletePhysicalDevice(stack->pdo);
    return {LoadOutcome::kNoDevice, "The loader could not take the device on " + Where(where) +
                                        " (status " + Hex(static_cast<std::uint32_t>(added), 8) +
                                        ")."};
  }
  UsbLowerDevice& port = *stack->port;
  stacks_[key] = std::move(stack);
  const IO_STATUS_BLOCK started =
      SendPnpRequest(TopOfStack(stacks_[key]->pdo), IRP_MN_START_DEVICE);
  last_transfers_ = port.transfers();
  LoadReport report;
  if (!NT_SUCCESS(started.Status)) {
    const int opened = port.open_result();
    const std::string device = "the writer's controller on " + Where(where) + " (0547:2131)";
    if (opened == kUsbErrorAccess) {
      report = {LoadOutcome::kPermission,
                "Permission denied opening " + device +
                    ": install the udev rule (qz driver install) or run qzloader as root."};
    } else if (opened == kUsbErrorNoDevice || opened == kUsbErrorNotFound) {
      report = {LoadOutcome::kNoDevice, "No device any more at " + Where(where) + "."};
    } else {
      report = {LoadOutcome::kTransferFailed,
                "Cannot open " + device + ": " + UsbResultText(opened) + "."};
    }
  } else {
    report = JudgeTransfers(last_transfers_, where);
  }
  if (!report.ok()) {
    Remove(where);
    refused_[key] = true;
  }
  return report;
}

void LoaderHost::Remove(const UsbAddress& where) {
  auto found = stacks_.find({where.bus, where.address});
  if (found == stacks_.end()) return;
  DEVICE_OBJECT* pdo = found->second->pdo;
  (void)SendPnpRequest(TopOfStack(pdo), IRP_MN_REMOVE_DEVICE);
  DeletePhysicalDevice(pdo);
  stacks_.erase(found);
}

std::vector<LoadReport> LoaderHost::Sync() {
  std::vector<LoadReport> reports;
  const std::vector<UsbBusDevice> devices = ListDevices(bus_);
  auto present = [&](const Key& key) {
    return std::any_of(devices.begin(), devices.end(), [&](const UsbBusDevice& device) {
      return device.where.bus == key.first && device.where.address == key.second && IsBare(device);
    });
  };
  std::vector<Key> gone;
  for (const auto& [key, stack] : stacks_) {
    if (!present(key)) gone.push_back(key);
  }
  for (const Key& key : gone) {
    Remove({key.first, key.second});
    reports.push_back({LoadOutcome::kDone,
                       "The controller on " + Where({key.first, key.second}) + " left the bus."});
  }
  std::erase_if(refused_, [&](const auto& entry) { return !present(entry.first); });
  for (const UsbBusDevice& device : devices) {
    const Key key{device.where.bus, device.where.address};
    if (!IsBare(device) || stacks_.count(key) != 0 || refused_.count(key) != 0) continue;
    reports.push_back(Start(device.where));
  }
  return reports;
}

LoadReport LoadDevice(ControlBus& bus, const UsbAddress& where, bool wait_for_writer,
                      unsigned timeout_ms) {
  LoadReport verified = VerifyFirmwareTables();
  if (!verified.ok()) return verified;
  std::vector<UsbBusDevice> before;
  const int listed = bus.Devices(before);
  if (listed != kUsbSuccess) {
    return {LoadOutcome::kUsbUnavailable,
            std::string("Cannot list the USB devices: ") + UsbResultText(listed) + "."};
  }
  auto at = std::find_if(before.begin(), before.end(),
                         [&](const UsbBusDevice& device) { return device.where == where; });
  if (at == before.end()) return {LoadOutcome::kNoDevice, "No USB device on " + Where(where) + "."};
  if (!IsBare(*at)) {
    return {LoadOutcome::kNoDevice,
            "The device on " + Where(where) + " is " + Hex(at->vendor, 4).substr(2) + ":" +
                Hex(at->product, 4).substr(2) + ", not a bare writer controller (0547:2131)."};
  }

  LoaderHost host(bus);
  LoadReport loaded = host.Start(where);
  if (!loaded.ok()) return loaded;

  // The firmware leaves the bus and comes back as the writer under a new address.
  const std::uint64_t deadline = bus.NowMs() + timeout_ms;
  while (host.StillOnBus(where)) {
    const std::uint64_t now = bus.NowMs();
    if (now >= deadline) {
      return {LoadOutcome::kNoReenumeration,
              "The controller on " + Where(where) + " did not leave the bus within " +
                  Seconds(timeout_ms) + " of the firmware being loaded."};
    }
    bus.WaitForChange(static_cast<unsigned>(std::min<std::uint64_t>(kPollMs, deadline - now)));
  }
  host.Remove(where);
  if (!wait_for_writer) {
    return {LoadOutcome::kDone, loaded.message + " The writer is coming back as 0548:1005."};
  }
  for (;;) {
    for (const UsbBusDevice& device : ListDevices(bus)) {
      const bool known = std::any_of(before.begin(), before.end(), [&](const UsbBusDevice& old) {
        return old.where == device.where && IsWriter(old);
      });
      if (IsWriter(device) && !known) {
        return {LoadOutcome::kDone, loaded.message + " The writer is ready on " +
                                        Where(device.where) + " (0548:1005)."};
      }
    }
    const std::uint64_t now = bus.NowMs();
    if (now >= deadline) {
      return {LoadOutcome::kNoReenumeration,
              loaded.message + " No writer (0548:1005) came onto the bus within " +
                  Seconds(timeout_ms) + "."};
    }
    bus.WaitForChange(static_cast<unsigned>(std::min<std::uint64_t>(kPollMs, deadline - now)));
  }
}

void WatchBus(ControlBus& bus, const std::atomic<bool>& stop,
              const std::function<void(const LoadReport&)>& report) {
  LoaderHost host(bus);
  while (!stop) {
    for (const LoadReport& each : host.Sync()) report(each);
    bus.WaitForChange(250);
  }
}

}  // namespace qz::loader
