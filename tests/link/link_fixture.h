// A CartLink on the fake writer, with its log and request count cleared of the connection's
// EndSession.
#pragma once

#include <string>
#include <vector>

#include "fake_writer.h"
#include "qz/link/cart_link.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/platform/testing/temp_registry.h"

namespace qz::test {

struct LinkFixture {
  explicit LinkFixture(std::vector<bool> opens = {true}) : io(std::move(opens)) {
    log().clear();
    io.state().requests = 0;
  }
  std::vector<std::string>& log() { return io.state().log; }

  FakeDeviceIo io;
  testing::TempRegistry registry;
  testing::FakeSystem clock;
  testing::ScriptedHost host;
  CartLink link{io, registry, clock, host};
};

}  // namespace qz::test
