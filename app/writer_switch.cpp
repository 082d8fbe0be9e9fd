#include "writer_switch.h"

#include <algorithm>
#include <cstdio>

#include "qz/sim/virtual_folder.h"
#include "qz/writers/writer_names.h"

namespace qz::app {

namespace {

// One spelling for a folder named with "virtual:DIR", so that it matches the name the known
// writers give it; "virtual" when it is the default folder.
std::string Canonical(const std::string& device) {
  const std::optional<std::filesystem::path> named = NamedVirtualFolder(device);
  if (!named || !device.starts_with("virtual:")) return device;
  const std::filesystem::path folder = sim::RealFolderPath(*named);
  if (folder == sim::RealFolderPath(DefaultVirtualFolder())) return "virtual";
  return "virtual:" + folder.string();
}

}  // namespace

WriterSwitch::WriterSwitch(DeviceSession& session, PlugSwitchDeviceIo& plug,
                           RealWriterSource realWriters, std::string device)
    : session_(session), plug_(plug), realWriters_(std::move(realWriters)), device_(Canonical(device)) {}

WriterSwitch::~WriterSwitch() = default;

std::vector<std::string> WriterSwitch::Choices() {
  if (!std::exchange(usbTried_, true)) {
    if (Result<std::unique_ptr<DeviceIo>> usb = realWriters_()) usb_ = std::move(*usb);
  }
  std::vector<std::string> names = WriterNames(usb_.get());
  const std::string inUse = InUse();
  if (!inUse.empty() && std::find(names.begin(), names.end(), inUse) == names.end()) {
    names.push_back(inUse);
  }
  return names;
}

std::string WriterSwitch::InUse() const {
  if (!device_.empty() && device_ != "usb") return device_;
  if (!session_.IsOpen()) return {};
  const std::string& name = session_.WriterName();
  if (name.starts_with("usb:")) return name;
  // The default device's only other writer is the virtual one in the default folder.
  return device_.empty() ? "virtual" : std::string();
}

std::optional<std::filesystem::path> WriterSwitch::VirtualFolder() const {
  std::optional<std::filesystem::path> folder = VirtualFolderInUse(device_, realWriters_);
  if (folder && !sim::ReadVirtualFolder(*folder)) return std::nullopt;
  return folder;
}

Status WriterSwitch::Choose(const std::string& device) {
  Result<std::unique_ptr<DeviceIo>> devices = MakeDevices(device, realWriters_, [](const std::string& note) {
    std::fprintf(stderr, "qzclient: %s\n", note.c_str());
  });
  if (!devices) return Status::Fail(devices.message());
  // The writer in use is let go first: a virtual writer's lock goes with its handle, and the
  // switch takes no writer whose handle is still open.
  session_.Disconnect();
  plug_.Replace(std::move(*devices));
  device_ = Canonical(device);
  return Status::Ok();
}

}  // namespace qz::app
