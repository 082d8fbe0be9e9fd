// The platform's part for the loader driver, on a USB control bus: qzloader's logic. When a
// bare controller (0547:2131) is on the bus it creates the device stack (AddDevice) and sends
// START_DEVICE, whose lower part opens the device and carries every URB as a vendor control
// transfer; when the device leaves the bus (the firmware re-enumerating) it sends
// REMOVE_DEVICE. Every failure comes back as an outcome with its own exit code and a message
// naming the device.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qz/firmware/hex_record.h"
#include "qz/loader/wdm.h"
#include "qz/usb/control_bus.h"

namespace qz::loader {

inline constexpr std::uint16_t kBareVendor = 0x0547;
inline constexpr std::uint16_t kBareProduct = 0x2131;
inline constexpr std::uint16_t kWriterVendor = 0x0548;
inline constexpr std::uint16_t kWriterProduct = 0x1005;
inline constexpr unsigned kDefaultWaitMs = 5000;
inline constexpr unsigned kTransferTimeoutMs = 1000;

// qzloader's exit codes.
enum class LoadOutcome : int {
  kDone = 0,
  kUsage = 2,            // bad command line
  kNoDevice = 3,         // no bare controller at the address, or it vanished
  kPermission = 4,       // the device cannot be opened (no udev rule, not root)
  kTransferFailed = 5,   // a record, or both writes of a reset, failed
  kNoReenumeration = 6,  // the controller did not leave, or the writer did not come back, in time
  kBadFirmware = 7,      // a firmware table record fails its checksum: nothing was sent
  kUsbUnavailable = 8,   // USB cannot be used at all
};

struct LoadReport {
  LoadOutcome outcome = LoadOutcome::kDone;
  std::string message;
  bool ok() const { return outcome == LoadOutcome::kDone; }
};

// Checks each record of `table` against its Intel-hex checksum; `name` goes into the message.
LoadReport VerifyTable(std::span<const firmware::HexRecord> table,
                       std::span<const std::uint8_t> checksums, std::string_view name);
// Both firmware tables, before anything is sent.
LoadReport VerifyFirmwareTables();

// "BUS:ADDR" in decimal (udev's BUSNUM and DEVNUM; leading zeros allowed).
std::optional<UsbAddress> ParseUsbAddress(std::string_view text);

// One transfer a device's lower part made, as the host judges the start sequence by them.
struct Transfer {
  std::uint8_t request = 0;
  std::uint16_t value = 0;
  std::uint16_t length = 0;
  int result = 0;  // bytes moved, or a negative UsbResult
};

// A failed record transfer, or a reset whose two writes (one per controller family, of
// which only one exists) both failed, makes the start sequence a failure.
LoadReport JudgeTransfers(const std::vector<Transfer>& transfers, const UsbAddress& where);

class LoaderHost {
 public:
  explicit LoaderHost(ControlBus& bus);
  ~LoaderHost();  // REMOVE_DEVICE for every device still held
  LoaderHost(const LoaderHost&) = delete;
  LoaderHost& operator=(const LoaderHost&) = delete;

  // AddDevice and START_DEVICE for the bare controller at `where`, then the judgement of the
  // transfers it made. A failed start is followed by REMOVE_DEVICE at once.
  LoadReport Start(const UsbAddress& where);
  // REMOVE_DEVICE for the device at `where`; nothing when none is held there.
  void Remove(const UsbAddress& where);
  bool Holds(const UsbAddress& where) const;
  // False once the bare controller at `where` has left the bus: its open handle answers "no
  // device", or the bus no longer lists it.
  bool StillOnBus(const UsbAddress& where);

  // Starts each bare controller that is new on the bus, removes each device that has left.
  // Reports each start and each departure.
  std::vector<LoadReport> Sync();

  // The transfers of the last Start.
  const std::vector<Transfer>& last_transfers() const { return last_transfers_; }

 private:
  struct Stack;
  using Key = std::pair<std::uint8_t, std::uint8_t>;

  ControlBus& bus_;
  DRIVER_OBJECT driver_;
  std::map<Key, std::unique_ptr<Stack>> stacks_;
  std::map<Key, bool> refused_;  // bare controllers whose start failed, until they leave
  std::vector<Transfer> last_transfers_;
};

// qzloader --device BUS:ADDR [--wait]: checks the tables, starts the bare controller at
// `where`, waits (at most `timeout_ms` on the bus's clock) for it to leave the bus, sends
// REMOVE_DEVICE, and with `wait_for_writer` waits, within the same time, until a writer
// (0548:1005) that was not there before is on the bus.
LoadReport LoadDevice(ControlBus& bus, const UsbAddress& where, bool wait_for_writer,
                      unsigned timeout_ms = kDefaultWaitMs);

// qzloader --watch: serves every bare controller that is or comes onto the bus until `stop`
// is set, reporting each start and departure.
void WatchBus(ControlBus& bus, const std::atomic<bool>& stop,
              const std::function<void(const LoadReport&)>& report);

}  // namespace qz::loader
