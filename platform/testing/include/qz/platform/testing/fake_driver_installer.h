// A DriverInstaller for tests: rules below a folder of the test's, a recorded device tool
// with scripted exit statuses, a settable set of attached devices and rights.
#pragma once

#include <map>
#include <set>
#include <utility>

#include "qz/platform/driver_installer.h"

namespace qz::testing {

class FakeDriverInstaller : public DriverInstaller {
 public:
  explicit FakeDriverInstaller(std::filesystem::path root) : root_(std::move(root)) {}

  std::filesystem::path RulesFolder() override { return root_ / "etc/udev/rules.d"; }
  std::filesystem::path PackagedRules() override { return root_ / "share/60-qz-writer.rules"; }
  std::filesystem::path LoaderProgram() override { return "/opt/qz/bin/qzloader"; }
  int RunDeviceTool(const std::vector<std::string>& args) override;
  bool DevicePresent(std::uint16_t vendor, std::uint16_t product) override {
    return present.count({vendor, product}) != 0;
  }
  bool CanWriteRules() override { return writable; }
  int RunElevatedInstall() override {
    ++elevations;
    return elevated_status;
  }

  std::vector<std::vector<std::string>> tool_calls;
  std::map<std::size_t, int> tool_status;  // call index (0-based) -> exit status
  // Devices that appear once the tool has run a trigger.
  std::set<std::pair<std::uint16_t, std::uint16_t>> present, present_after_trigger;
  bool writable = true;
  int elevated_status = 0;
  int elevations = 0;

 private:
  std::filesystem::path root_;
};

}  // namespace qz::testing
