// A CartLink on the fake writer, with its log and request count cleared of the connection's
// EndSession.
#pragma once

#include <string>
#include <vector>

#include "fake_writer.h"
#include "qz/link/cart_link.h"
#include "qz/platform/registry.h"

namespace qz::test {

// A registry with nothing in it.
class EmptyRegistry : public Registry {
 public:
  std::uint32_t OpenKey(RegKey, std::string_view, RegKey&) override { return kRegNotFound; }
  std::uint32_t CreateKey(RegKey, std::string_view, RegKey&) override { return kRegAccessDenied; }
  std::uint32_t CloseKey(RegKey) override { return kRegSuccess; }
  std::uint32_t EnumKey(RegKey, std::uint32_t, std::string&) override { return kRegNoMoreItems; }
  std::uint32_t QueryValue(RegKey, std::string_view, std::uint32_t*, std::uint8_t*,
                           std::uint32_t*) override {
    return kRegNotFound;
  }
  std::uint32_t SetValue(RegKey, std::string_view, std::uint32_t, const std::uint8_t*,
                         std::uint32_t) override {
    return kRegAccessDenied;
  }
  std::uint32_t DeleteValue(RegKey, std::string_view) override { return kRegNotFound; }
  std::uint32_t DeleteKey(RegKey, std::string_view) override { return kRegNotFound; }
  std::uint32_t DeleteTree(RegKey, std::string_view) override { return kRegNotFound; }
};

struct LinkFixture {
  explicit LinkFixture(std::vector<bool> opens = {true}) : io(std::move(opens)) {
    log().clear();
    io.state().requests = 0;
  }
  std::vector<std::string>& log() { return io.state().log; }

  FakeDeviceIo io;
  EmptyRegistry registry;
  FakeClock clock;
  RecordingHost host;
  CartLink link{io, registry, clock, host};
};

}  // namespace qz::test
