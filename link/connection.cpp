// Finding, opening, losing and reopening the writer.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "qz/link/device_session.h"
#include "qz/platform/os_kind.h"
#include "qz/platform/registry.h"

namespace qz {

OpenResult OpenDevicePath(DeviceIo& devices, const std::string& path) {
  constexpr std::string_view kDevicePathPrefix = "\\\\?\\";
  std::string_view name = path;
  if (name.starts_with(kDevicePathPrefix)) name.remove_prefix(kDevicePathPrefix.size());
  const std::vector<std::string> present = devices.List();
  for (std::size_t index = 0; index < present.size(); ++index) {
    if (present[index] == name) return devices.Open(index);
  }
  OpenResult missing;
  missing.status = OpenStatus::kCannotOpen;
  missing.error = "no writer at " + path;
  return missing;
}

DeviceSession::DeviceSession(DeviceIo& devices, Registry& registry, System& system,
                             MessagePump& pump)
    : devices_(devices),
      registry_(registry),
      system_(system),
      pump_(pump),
      packet_(std::make_unique<CommandPacket>()),
      writeCache_(kEraseBlockSize) {
  Connect();
}

DeviceSession::~DeviceSession() = default;

OpenResult DeviceSession::OpenByInterface(std::size_t index) { return devices_.Open(index); }

namespace {

// Closes a registry key when it goes out of scope.
class KeyGuard {
 public:
  KeyGuard(Registry& registry, RegKey key) : registry_(registry), key_(key) {}
  ~KeyGuard() { (void)registry_.CloseKey(key_); }
  KeyGuard(const KeyGuard&) = delete;
  KeyGuard& operator=(const KeyGuard&) = delete;

 private:
  Registry& registry_;
  RegKey key_;
};

// Reads a value into a zeroed buffer of `N` bytes; false, with the buffer left zeroed, for a
// missing value or one too large for the buffer.
template <std::size_t N>
bool ReadValue(Registry& registry, RegKey key, std::string_view name, std::uint8_t (&buffer)[N]) {
  std::memset(buffer, 0, N);
  std::uint32_t size = N;
  return registry.QueryValue(key, name, nullptr, buffer, &size) == kRegSuccess;
}

// The symbolic name of the first active device instance of our maker under `usbKey`, or "".
std::string FindActiveInstance(Registry& registry, RegKey usbKey) {
  std::string name;
  for (std::uint32_t index = 0; registry.EnumKey(usbKey, index, name) == kRegSuccess; ++index) {
    RegKey instance = 0;
    if (registry.OpenKey(usbKey, name, instance) != kRegSuccess) continue;
    KeyGuard closeInstance(registry, instance);

    std::uint8_t maker[260];
    ReadValue(registry, instance, kMakerValue, maker);
    maker[sizeof maker - 1] = 0;
    if (std::strcmp(reinterpret_cast<const char*>(maker), kWriterMaker) != 0) continue;

    RegKey control = 0;
    if (registry.OpenKey(instance, kControlKey, control) != kRegSuccess) continue;
    std::uint8_t reference[8];
    {
      KeyGuard closeControl(registry, control);
      ReadValue(registry, control, kDeviceReferenceValue, reference);
    }
    // Zero: installed but not plugged in.
    if (std::all_of(std::begin(reference), std::end(reference), [](std::uint8_t b) { return b == 0; })) {
      continue;
    }

    RegKey parameters = 0;
    if (registry.OpenKey(instance, kDeviceParametersKey, parameters) != kRegSuccess) continue;
    KeyGuard closeParameters(registry, parameters);
    std::uint8_t symbolic[260];
    const bool found = ReadValue(registry, parameters, kSymbolicNameValue, symbolic);
    symbolic[sizeof symbolic - 1] = 0;
    if (found) return reinterpret_cast<const char*>(symbolic);
  }
  return "";
}

}  // namespace

OpenResult DeviceSession::OpenByRegistry(std::uint16_t vendorId, std::uint16_t productId) {
  OpenResult none;
  // Only that system generation keeps the instances there.
  if (GetOsKind(system_.Version()) != kOsWindows2000) return none;
  char path[96];
  std::snprintf(path, sizeof path, kUsbEnumKeyFormat, unsigned{vendorId}, unsigned{productId});
  RegKey usbKey = 0;
  if (registry_.OpenKey(kHkeyLocalMachine, path, usbKey) != kRegSuccess) return none;
  std::string symbolic;
  {
    KeyGuard closeUsb(registry_, usbKey);
    symbolic = FindActiveInstance(registry_, usbKey);
  }
  if (symbolic.empty()) return none;
  // The stored kernel prefix "\??\" becomes the device-path prefix "\\?\".
  if (symbolic.size() > 1) symbolic[1] = '\\';
  return OpenDevicePath(devices_, symbolic);
}

void DeviceSession::SearchWriter() {
  handle_.reset();
  readyTimedOut_ = false;
  lastOpenError_.clear();
  writerName_.clear();
  for (std::size_t index = 0;; ++index) {
    OpenResult result = OpenByInterface(index);
    if (result.status == OpenStatus::kOpened) {
      handle_ = std::move(result.handle);
      const std::vector<std::string> names = devices_.List();
      writerName_ = index < names.size() ? names[index] : "";
      return;
    }
    if (result.status == OpenStatus::kNoInterface) break;
    lastOpenError_ = result.error;  // present but refused: try the next one
  }
  OpenResult fallback = OpenByRegistry(QZ_WRITER_VENDOR_ID, QZ_WRITER_PRODUCT_ID);
  if (fallback.status == OpenStatus::kOpened) {
    handle_ = std::move(fallback.handle);
  } else if (fallback.status != OpenStatus::kNoInterface) {
    lastOpenError_ = fallback.error;
  }
}

void DeviceSession::ResetCartState() {
  busy_ = false;
  cartId_ = 0;
  cacheFill_ = 0;
  cacheBlock_ = -1;
  cartSignature_ = 0;
  cartFound_ = false;
}

// The first search is the same as every later one.
void DeviceSession::Connect() { Reconnect(); }

void DeviceSession::Reconnect() {
  SearchWriter();
  // The cache is emptied without programming: the cartridge may have changed meanwhile.
  ResetCartState();
  // A session left open (by an earlier run or a lost writer) would confuse the next job;
  // with no writer the request simply fails.
  EndSession();
}

void DeviceSession::Disconnect() { handle_.reset(); }

void DeviceSession::DropHandleOnError(std::uint32_t lastError) {
  if (lastError != kErrorNone) handle_.reset();
}

}  // namespace qz
