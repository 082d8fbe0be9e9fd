// The system side of Driver Install: where the device rules live, the tool that reloads them,
// which devices are attached, and running the install with the rights it needs. The install
// logic (install/) decides what to do; this port does it. Linux: LinuxDriverInstaller; tests:
// FakeDriverInstaller or the Linux one below a temporary root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qz {

class DriverInstaller {
 public:
  virtual ~DriverInstaller() = default;

  // Folder of the device rules files (ROOT/etc/udev/rules.d on Linux).
  virtual std::filesystem::path RulesFolder() = 0;
  // Our rules file as shipped with the program: a template naming the loader as @QZLOADER@.
  virtual std::filesystem::path PackagedRules() = 0;
  // The firmware loader the installed rules run for a bare controller.
  virtual std::filesystem::path LoaderProgram() = 0;

  // Runs the device manager's tool (udevadm) with `args`: its exit status, or -1 when it
  // could not be started.
  virtual int RunDeviceTool(const std::vector<std::string>& args) = 0;

  // Whether a device with these ids is attached now.
  virtual bool DevicePresent(std::uint16_t vendor, std::uint16_t product) = 0;

  // True when this process may change the rules folder itself (root, or a test root).
  virtual bool CanWriteRules() = 0;
  // Runs the install in a process with the rights it needs (pkexec of `qz driver install`,
  // which asks no question): that process's exit status, kElevationRefused when the user
  // refused or could not authenticate, -1 when it could not be started.
  virtual int RunElevatedInstall() = 0;
  static constexpr int kElevationRefused = 126;
};

}  // namespace qz
