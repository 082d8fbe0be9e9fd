// A DeviceSession and its status on the fake writer behind a fault wrapper, with the log cleared
// of the connection's EndSession (request 1 of the wrapper's count).
#pragma once

#include <string>
#include <vector>

#include "fake_writer.h"
#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/platform/testing/temp_registry.h"
#include "qz/sim/fault_device_io.h"

namespace qz::test {

struct LinkFixture {
  explicit LinkFixture(std::vector<bool> opens = {true}, sim::RequestFaults faults = {})
      : io(std::move(opens)), faulty(io, faults) {
    log().clear();
  }
  std::vector<std::string>& log() { return io.state().log; }

  FakeDeviceIo io;
  sim::FaultDeviceIo faulty;
  testing::TempRegistry registry;
  testing::FakeSystem clock;
  testing::ScriptedHost host;
  DeviceSession session{faulty, registry, clock, host};
  DeviceStatus status{session, clock};
};

}  // namespace qz::test
