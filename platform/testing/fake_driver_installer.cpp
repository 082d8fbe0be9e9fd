#include "qz/platform/testing/fake_driver_installer.h"

namespace qz::testing {

int FakeDriverInstaller::RunDeviceTool(const std::vector<std::string>& args) {
  tool_calls.push_back(args);
  if (!args.empty() && args[0] == "trigger")
    present.insert(present_after_trigger.begin(), present_after_trigger.end());
  auto scripted = tool_status.find(tool_calls.size() - 1);
  return scripted == tool_status.end() ? 0 : scripted->second;
}

}  // namespace qz::testing
