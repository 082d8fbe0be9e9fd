// qzloader: loads our firmware into a bare writer controller (0547:2131) over libusb.
//   qzloader --device BUS:ADDR [--wait [--timeout MS]]   one device (what the udev rule runs)
//   qzloader --watch                                      every bare controller, until stopped
// Exit codes: see LoadOutcome in loader_host.h and docs/loader.md.
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "qz/loader/loader_host.h"

namespace {

std::atomic<bool> stop_watching{false};

void OnSignal(int) { stop_watching = true; }

int Exit(const qz::loader::LoadReport& report) {
  (report.ok() ? std::cout : std::cerr) << report.message << "\n";
  return static_cast<int>(report.outcome);
}

}  // namespace

int main(int argc, char** argv) {
  using qz::loader::LoadOutcome;
  CLI::App app{"qzloader: loads the QZ writer's firmware into its bare EZ-USB controller"};
  std::string device;
  bool watch = false;
  bool wait = false;
  unsigned timeout_ms = qz::loader::kDefaultWaitMs;
  auto* device_option = app.add_option("--device", device, "BUS:ADDR of the bare controller");
  auto* watch_option = app.add_flag("--watch", watch, "serve every bare controller until stopped");
  device_option->excludes(watch_option);
  app.add_flag("--wait", wait, "wait until the writer is back as 0548:1005")->needs(device_option);
  app.add_option("--timeout", timeout_ms, "time allowed for the re-enumeration, in ms")
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : static_cast<int>(LoadOutcome::kUsage);
  }
  if (device.empty() && !watch) {
    std::cerr << "qzloader: give --device BUS:ADDR or --watch\n";
    return static_cast<int>(LoadOutcome::kUsage);
  }
  std::optional<qz::UsbAddress> where;
  if (!device.empty()) {
    where = qz::loader::ParseUsbAddress(device);
    if (!where) {
      std::cerr << "qzloader: --device takes BUS:ADDR (e.g. 1:5), not \"" << device << "\"\n";
      return static_cast<int>(LoadOutcome::kUsage);
    }
  }
  auto bus = qz::MakeLibUsbControlBus();
  if (!bus) return Exit({LoadOutcome::kUsbUnavailable, bus.message()});
  if (where) return Exit(qz::loader::LoadDevice(**bus, *where, wait, timeout_ms));

  qz::loader::LoadReport checked = qz::loader::VerifyFirmwareTables();
  if (!checked.ok()) return Exit(checked);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  qz::loader::WatchBus(**bus, stop_watching, [](const qz::loader::LoadReport& report) {
    (report.ok() ? std::cout : std::cerr) << report.message << std::endl;
  });
  return 0;
}
