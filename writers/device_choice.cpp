#include "qz/writers/device_choice.h"


#include "qz/platform/composite_device_io.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "qz/writers/emulated_device.h"
#include "qz/writers/known_writers.h"
#include "qz/platform/user_folders.h"

namespace qz {

namespace {

constexpr std::string_view kVirtual = "virtual";
constexpr std::string_view kEmulated = "emulated";

// The folder that `device` names when it is KIND (the default folder) or KIND:DIR.
std::optional<std::filesystem::path> FolderOf(const std::string& device, std::string_view kind) {
  if (device == kind) return DefaultVirtualFolder();
  if (device.size() > kind.size() + 1 && device.starts_with(kind) && device[kind.size()] == ':') {
    return std::filesystem::path(device.substr(kind.size() + 1));
  }
  return std::nullopt;
}

std::unique_ptr<DeviceIo> VirtualWriter(const std::filesystem::path& dir) {
  return std::make_unique<sim::VirtualDeviceIo>(std::vector<std::filesystem::path>{dir});
}

bool IsUsbPort(const std::string& device) {
  return device.size() > 4 && device.starts_with("usb:");
}

// The one real writer --device usb:PORT names, looked up by name at every open (indexes move
// as writers come and go). While it is not attached it stays listed and refuses to open,
// naming the port and the writers that are there, so that no other writer takes its place.
class PinnedWriter : public DeviceIo {
 public:
  PinnedWriter(std::unique_ptr<DeviceIo> usb, std::string name)
      : usb_(std::move(usb)), name_(std::move(name)) {}

  std::vector<std::string> List() override { return {name_}; }

  OpenResult Open(std::size_t index) override {
    if (index != 0) return {};
    const std::vector<std::string> names = usb_ ? usb_->List() : std::vector<std::string>{};
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i] == name_) return usb_->Open(i);
    }
    OpenResult result;
    result.status = OpenStatus::kCannotOpen;
    if (names.empty()) {
      result.error = resources::Format(resources::kStrNoWriterAttached, name_);
    } else {
      std::string attached;
      for (const std::string& name : names) attached += (attached.empty() ? "" : ", ") + name;
      result.error = resources::Format(resources::kStrWriterNotAttached, name_, attached);
    }
    return result;
  }

 private:
  std::unique_ptr<DeviceIo> usb_;
  std::string name_;
};

}  // namespace

bool IsDeviceChoice(const std::string& device) {
  return device == "usb" || IsUsbPort(device) || FolderOf(device, kVirtual) || FolderOf(device, kEmulated);
}

std::filesystem::path DefaultVirtualFolder() {
  return UserDataFolder() / "virtual-writer";
}

std::optional<std::filesystem::path> NamedVirtualFolder(const std::string& device) {
  if (std::optional<std::filesystem::path> dir = FolderOf(device, kVirtual)) return dir;
  return FolderOf(device, kEmulated);
}

std::optional<std::filesystem::path> VirtualFolderInUse(const std::string& device,
                                                        const RealWriterSource& realWriters) {
  if (std::optional<std::filesystem::path> dir = NamedVirtualFolder(device)) return dir;
  if (!device.empty()) return std::nullopt;
  // The default device is a real writer when one is attached, else the default folder.
  Result<std::unique_ptr<DeviceIo>> usb = realWriters();
  if (usb && !(*usb)->List().empty()) return std::nullopt;
  return DefaultVirtualFolder();
}

Result<std::unique_ptr<DeviceIo>> MakeDevices(const std::string& device,
                                              const RealWriterSource& realWriters,
                                              const std::function<void(const std::string&)>& note) {
  if (device.empty()) {
    // A default folder that was never made is no writer, not an error. Without USB at all
    // there is no real writer.
    const std::filesystem::path dir = DefaultVirtualFolder();
    std::error_code error;
    Result<std::unique_ptr<DeviceIo>> usb = realWriters();
    return std::unique_ptr<DeviceIo>(std::make_unique<CompositeDeviceIo>(
        usb ? std::move(*usb) : nullptr,
        std::filesystem::exists(dir, error) ? VirtualWriter(dir) : nullptr));
  }
  if (device == "usb") {
    Result<std::unique_ptr<DeviceIo>> usb = realWriters();
    if (usb) return std::move(*usb);
    // Without USB there is simply no real writer; say why.
    if (note) note(usb.message());
    return std::unique_ptr<DeviceIo>(std::make_unique<CompositeDeviceIo>(nullptr, nullptr));
  }
  if (IsUsbPort(device)) {
    Result<std::unique_ptr<DeviceIo>> usb = realWriters();
    if (!usb && note) note(usb.message());
    return std::unique_ptr<DeviceIo>(
        std::make_unique<PinnedWriter>(usb ? std::move(*usb) : nullptr, device));
  }
  // Named explicitly: a folder that is not a virtual writer is an error, not "no writer".
  // A folder named and found usable joins the known writers, so that the lists offer it later.
  if (std::optional<std::filesystem::path> dir = FolderOf(device, kEmulated)) {
    Result<std::unique_ptr<DeviceIo>> emulated = OpenEmulatedWriter(*dir);
    if (emulated && device != kEmulated) RememberVirtualFolder(*dir);
    return emulated;
  }
  // "virtual" or "virtual:DIR": IsDeviceChoice lets nothing else through.
  // Opened once here, so that a folder whose files cannot be written (a read-only folder) is
  // the file error it is, not a writer that is missing.
  const std::filesystem::path dir = *FolderOf(device, kVirtual);
  Result<std::shared_ptr<sim::VirtualFolder>> folder = sim::VirtualFolder::Open(dir);
  if (!folder) return Status::Fail(folder.message());
  if (device != kVirtual) RememberVirtualFolder(dir);
  return VirtualWriter(dir);
}

}  // namespace qz
