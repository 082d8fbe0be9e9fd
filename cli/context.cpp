#include "context.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <unistd.h>

#include <CLI/CLI.hpp>

#include "qz/jobs/write_recovery.h"
#include "qz/platform/busy_wait_device_io.h"
#include "qz/platform/file_registry.h"
#include "qz/platform/linux_system.h"
#include "qz/writers/device_choice.h"

namespace qz::cli {

CliContext::CliContext(RealWriterSource realWriters, std::unique_ptr<System> system)
    : realWriters_(std::move(realWriters)),
      system_(system ? std::move(system) : std::make_unique<LinuxSystem>()),
      host_(stderr, std::cin, ::isatty(STDERR_FILENO) != 0) {}

CliContext::~CliContext() = default;

void CliContext::AddGlobalOptions(CLI::App& app) {
  // Subcommands made after this inherit it: options of the whole program may follow them.
  app.fallthrough();
  app.require_subcommand(1);
  app.add_option("--device", options_.devices,
                 "Writer to use: usb, usb:PORT (one of those qz devices lists), virtual (the default folder) or virtual:DIR, or "
                 "emulated[:DIR] (the same folder served by our firmware in the emulator); "
                 "default: a real writer, else the default virtual writer. write takes it more than once: "
                 "the same games onto each writer at once")
      ->check(
          [](const std::string& device) -> std::string {
            return IsDeviceChoice(device) ? ""
                                          : "use usb, usb:PORT, virtual, virtual:DIR, emulated or emulated:DIR";
          },
          kDeviceChoices)
      ->expected(1)
      ->take_all();
  app.add_flag("--yes", options_.yes, "Answer every question with Yes or OK");
  app.add_flag("--no-snapshot", options_.noSnapshot,
               "Do not keep a snapshot of the save RAM before a job that can change it");
}

int CliContext::RunAction() {
  if (options_.devices.size() > 1 && !severalDevices_) {
    std::fprintf(stderr, "qz: --device is given more than once; only write takes several writers\n");
    return kExitUsage;
  }
  options_.device = options_.devices.empty() ? std::string() : options_.devices.front();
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

std::filesystem::path CliContext::DefaultVirtualFolder() { return qz::DefaultVirtualFolder(); }

std::optional<std::filesystem::path> CliContext::NamedVirtualFolder() const {
  return qz::NamedVirtualFolder(options_.device);
}

Result<std::unique_ptr<WriterSession>> CliContext::OpenWriter(const std::string& device, Host& host) {
  Result<std::unique_ptr<DeviceIo>> made =
      qz::MakeDevices(device, realWriters_, [](const std::string& note) {
        std::fprintf(stderr, "qz: %s\n", note.c_str());
      });
  if (!made) return Status::Fail(made.message());
  std::unique_ptr<DeviceIo> port = std::move(*made);
  if (wrap_) port = wrap_(std::move(port), device);
  auto writer = std::make_unique<WriterSession>();
  writer->devices = std::make_unique<BusyWaitDeviceIo>(std::move(port), *system_, kWriterBusyWaitMs);
  writer->registry = std::make_unique<FileRegistry>(FileRegistry::DefaultFolder());
  writer->session = std::make_unique<DeviceSession>(*writer->devices, *writer->registry, *system_, host);
  writer->status = std::make_unique<DeviceStatus>(*writer->session, *system_);
  // Before any command uses a cartridge, an append that was cut off is undone.
  InstallAppendRecovery(*writer->session, *system_, host);
  return writer;
}

Result<DeviceSession*> CliContext::Session() {
  if (writer_) return writer_->session.get();
  Result<std::unique_ptr<WriterSession>> opened = OpenWriter(options_.device, host_);
  if (!opened) return Status::Fail(opened.message());
  writer_ = std::move(*opened);
  host_.SetElapsed([this] { return writer_->status->ElapsedMs(); });
  return writer_->session.get();
}

DeviceSession* CliContext::SessionWithCart(int& exitCode) {
  Result<DeviceSession*> opened = Session();
  if (!opened) {
    std::fprintf(stderr, "qz: %s\n", opened.message().c_str());
    exitCode = kExitFileError;
    return nullptr;
  }
  DeviceSession& session = **opened;
  DeviceStatus& status = *writer_->status;
  status.Refresh();
  const int state = status.CurrentState();
  if (state != kStateCart) {
    // A writer that is there but would not open is not "no writer": say why it refused.
    const bool refused = state == kStateNoWriter && !session.LastOpenError().empty();
    std::fprintf(stderr, "qz: %s\n",
                 refused ? session.LastOpenError().c_str() : status.Show(state).text.c_str());
    exitCode = kExitNoWriter;
    return nullptr;
  }
  return &session;
}

bool CliContext::RealWriterAttached() const {
  Result<std::unique_ptr<DeviceIo>> usb = realWriters_();
  return usb && !(*usb)->List().empty();
}

}  // namespace qz::cli
