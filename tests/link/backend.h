// The two writers a link test can run on: the C++ virtual writer, and our 8051 firmware on the
// emulated controller, both driving the same cartridge model. Tests that check what reaches the
// cartridge run on both; tests that read the request trace stay on the virtual writer, because
// the trace is the model's own record and the firmware keeps none.
#pragma once

#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "qz/platform/device_io.h"
#include "qz/sim/cartridge.h"

namespace qz::test {

enum class Backend { kVirtualWriter, kEmulatedFirmware };

// The firmware booted on a controller wired to `cartridge` (which must outlive it); null, with
// a test failure, when it does not boot.
std::unique_ptr<DeviceIo> BootEmulatedWriter(sim::Cartridge* cartridge);

// For INSTANTIATE_TEST_SUITE_P: both backends, named readably.
inline const auto kBothBackends =
    ::testing::Values(Backend::kVirtualWriter, Backend::kEmulatedFirmware);
inline std::string BackendName(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::kVirtualWriter ? "VirtualWriter" : "EmulatedFirmware";
}

// For a table of cases crossed with both backends: "<case name>_<backend>".
template <typename Case>
std::string CaseAndBackendName(const ::testing::TestParamInfo<std::tuple<Case, Backend>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" +
         BackendName({std::get<1>(info.param), info.index});
}

}  // namespace qz::test
