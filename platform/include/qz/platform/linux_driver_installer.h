// DriverInstaller on Linux: udev rules below a system root, udevadm, sysfs, pkexec.
#pragma once

#include <filesystem>

#include "qz/platform/driver_installer.h"

namespace qz {

class LinuxDriverInstaller : public DriverInstaller {
 public:
  // `root`: everything the install reads or writes lies below it ("/" for the machine).
  // `program_folder`: where the shipped rules file is. `qz_program`: the qz executable, run
  // again through pkexec, with qzloader beside it. The tool is $QZ_UDEVADM when set, else
  // "udevadm" from PATH.
  LinuxDriverInstaller(std::filesystem::path root, std::filesystem::path program_folder,
                       std::filesystem::path qz_program);

  // The root of the machine: $QZ_SYSTEM_ROOT when set, else "/".
  static std::filesystem::path DefaultRoot();

  std::filesystem::path RulesFolder() override;
  std::filesystem::path PackagedRules() override;
  std::filesystem::path LoaderProgram() override;
  int RunDeviceTool(const std::vector<std::string>& args) override;
  // Reads ROOT/sys/bus/usb/devices/*/idVendor and idProduct.
  bool DevicePresent(std::uint16_t vendor, std::uint16_t product) override;
  bool CanWriteRules() override;
  int RunElevatedInstall() override;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path program_folder_;
  std::filesystem::path qz_program_;
};

// Runs `program` (searched in PATH when it has no '/') with `args` and waits: its exit
// status, or -1 when it could not be started or did not exit normally.
int RunProgram(const std::string& program, const std::vector<std::string>& args);

}  // namespace qz
