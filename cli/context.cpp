#include "context.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "emulated_device.h"
#include "qz/platform/busy_wait_device_io.h"
#include "qz/platform/composite_device_io.h"
#include "qz/platform/file_registry.h"
#include "qz/platform/linux_system.h"
#include "qz/jobs/write_recovery.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"

namespace qz::cli {

namespace {

constexpr std::string_view kVirtual = "virtual";
constexpr std::string_view kEmulated = "emulated";

// The folder that `device` names when it is KIND (the default folder) or KIND:DIR.
std::optional<std::filesystem::path> FolderOf(const std::string& device, std::string_view kind) {
  if (device == kind) return CliContext::DefaultVirtualFolder();
  if (device.size() > kind.size() + 1 && device.starts_with(kind) && device[kind.size()] == ':') {
    return std::filesystem::path(device.substr(kind.size() + 1));
  }
  return std::nullopt;
}

std::unique_ptr<DeviceIo> VirtualWriter(const std::filesystem::path& dir) {
  return std::make_unique<sim::VirtualDeviceIo>(std::vector<std::filesystem::path>{dir});
}

}  // namespace

CliContext::CliContext(RealWriterSource realWriters)
    : realWriters_(std::move(realWriters)),
      system_(std::make_unique<LinuxSystem>()),
      host_(stderr, std::cin, ::isatty(STDERR_FILENO) != 0) {}

CliContext::~CliContext() = default;

void CliContext::AddGlobalOptions(CLI::App& app) {
  // Subcommands made after this inherit it: options of the whole program may follow them.
  app.fallthrough();
  app.require_subcommand(1);
  app.add_option("--device", options_.device,
                 "Writer to use: usb, virtual (the default folder) or virtual:DIR, or "
                 "emulated[:DIR] (the same folder served by our firmware in the emulator); "
                 "default: a real writer, else the default virtual writer")
      ->check(
          [](const std::string& device) -> std::string {
            if (device == "usb" || FolderOf(device, kVirtual) || FolderOf(device, kEmulated)) {
              return "";
            }
            return "use usb, virtual, virtual:DIR, emulated or emulated:DIR";
          },
          "usb|virtual[:DIR]|emulated[:DIR]");
  app.add_flag("--yes", options_.yes, "Answer every question with Yes or OK");
}

int CliContext::RunAction() {
  host_.SetAssumeYes(options_.yes);
  const int code = action_ ? action_() : kExitUsage;
  host_.EndProgress();
  return code;
}

Result<std::filesystem::path> CliContext::TempFolder() {
  try {
    return system_->TempFolder();
  } catch (const std::system_error& error) {
    return Status::Fail(error.what());
  }
}

std::filesystem::path CliContext::DefaultVirtualFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  std::filesystem::path base;
  if (data != nullptr && std::filesystem::path(data).is_absolute()) {
    base = data;
  } else {
    const char* home = std::getenv("HOME");
    base = std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share";
  }
  return base / "QZClient" / "virtual-writer";
}

std::optional<std::filesystem::path> CliContext::NamedVirtualFolder() const {
  if (std::optional<std::filesystem::path> dir = FolderOf(options_.device, kVirtual)) return dir;
  return FolderOf(options_.device, kEmulated);
}

Result<std::unique_ptr<DeviceIo>> CliContext::MakeDevices() {
  const std::string& device = options_.device;
  if (device.empty()) {
    // A default folder that was never made is no writer, not an error. Without USB at all
    // there is no real writer.
    const std::filesystem::path dir = DefaultVirtualFolder();
    std::error_code error;
    Result<std::unique_ptr<DeviceIo>> usb = realWriters_();
    return std::unique_ptr<DeviceIo>(std::make_unique<CompositeDeviceIo>(
        usb ? std::move(*usb) : nullptr,
        std::filesystem::exists(dir, error) ? VirtualWriter(dir) : nullptr));
  }
  if (device == "usb") {
    Result<std::unique_ptr<DeviceIo>> usb = realWriters_();
    if (usb) return std::move(*usb);
    // Without USB there is simply no real writer; say why.
    std::fprintf(stderr, "qz: USB cannot be used: %s\n", usb.message().c_str());
    return std::unique_ptr<DeviceIo>(std::make_unique<CompositeDeviceIo>(nullptr, nullptr));
  }
  // Named explicitly: a folder that is not a virtual writer is an error, not "no writer".
  if (std::optional<std::filesystem::path> dir = FolderOf(device, kEmulated)) {
    return OpenEmulatedWriter(*dir);
  }
  // "virtual" or "virtual:DIR": the option's check lets nothing else through.
  // Opened once here, so that a folder whose files cannot be written (a read-only folder) is
  // the file error it is, not a writer that is missing.
  const std::filesystem::path dir = *FolderOf(device, kVirtual);
  Result<std::shared_ptr<sim::VirtualFolder>> folder = sim::VirtualFolder::Open(dir);
  if (!folder) return Status::Fail(folder.message());
  return VirtualWriter(dir);
}

Result<CartLink*> CliContext::Link() {
  if (link_) return link_.get();
  Result<std::unique_ptr<DeviceIo>> devices = MakeDevices();
  if (!devices) return Status::Fail(devices.message());
  devices_ = std::make_unique<BusyWaitDeviceIo>(std::move(*devices), *system_, kWriterBusyWaitMs);
  registry_ = std::make_unique<FileRegistry>(FileRegistry::DefaultFolder());
  link_ = std::make_unique<CartLink>(*devices_, *registry_, *system_, host_);
  // Before any command uses a cartridge, an append that was cut off is undone.
  InstallAppendRecovery(*link_, *system_, host_);
  link_->SetProgressTarget(&host_);
  host_.SetElapsed([this] { return link_->ElapsedMs(); });
  return link_.get();
}

CartLink* CliContext::LinkWithCart(int& exitCode) {
  Result<CartLink*> opened = Link();
  if (!opened) {
    std::fprintf(stderr, "qz: %s\n", opened.message().c_str());
    exitCode = kExitFileError;
    return nullptr;
  }
  CartLink& link = **opened;
  link.RefreshDeviceState();
  const int state = link.CurrentState();
  if (state != kStateCart) {
    // A writer that is there but would not open is not "no writer": say why it refused.
    const bool refused = state == kStateNoWriter && !link.LastOpenError().empty();
    std::fprintf(stderr, "qz: %s\n",
                 refused ? link.LastOpenError().c_str() : link.ShowDeviceState(state).text.c_str());
    exitCode = kExitNoWriter;
    return nullptr;
  }
  return &link;
}

bool CliContext::RealWriterAttached() const {
  Result<std::unique_ptr<DeviceIo>> usb = realWriters_();
  return usb && !(*usb)->List().empty();
}

}  // namespace qz::cli
