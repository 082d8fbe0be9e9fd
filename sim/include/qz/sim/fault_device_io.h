// Repeatable request faults around any device port: the writer unplugged after N requests, a
// given request failing. Requests are counted across every handle the injector wraps, so each
// fault fires once: after an unplug the dead handle stays dead, and a later Open (the writer
// plugged back in) works.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "qz/platform/device_io.h"

namespace qz::sim {

struct RequestFaults {
  // This many requests succeed; the next one and every later one on that handle fail with
  // kErrorDeviceNotConnected.
  std::optional<std::uint64_t> unplugAfter;
  // The request with this number (counted from 1) fails with kErrorGenFailure and does nothing.
  std::optional<std::uint64_t> failRequest;

  bool any() const { return unplugAfter.has_value() || failRequest.has_value(); }
  // A job cut at request `request` (counted from 1): the writer unplugged just before it, or
  // that request failing.
  static RequestFaults CutAt(std::uint64_t request, bool unplug) {
    RequestFaults faults;
    if (unplug) {
      faults.unplugAfter = request - 1;
    } else {
      faults.failRequest = request;
    }
    return faults;
  }
  bool operator==(const RequestFaults&) const = default;
};

class FaultInjector {
 public:
  explicit FaultInjector(RequestFaults faults);

  std::unique_ptr<DeviceHandle> Wrap(std::unique_ptr<DeviceHandle> inner);
  std::uint64_t requests() const;  // requests counted so far

  struct State;  // shared by the wrapped handles

 private:
  std::shared_ptr<State> state_;
};

// A DeviceIo whose handles carry the faults.
class FaultDeviceIo final : public DeviceIo {
 public:
  FaultDeviceIo(DeviceIo& inner, RequestFaults faults) : inner_(inner), injector_(faults) {}

  std::vector<std::string> List() override { return inner_.List(); }
  OpenResult Open(std::size_t index) override;
  std::optional<double> ModelledSeconds() const override { return inner_.ModelledSeconds(); }
  const FaultInjector& injector() const { return injector_; }

 private:
  DeviceIo& inner_;
  FaultInjector injector_;
};

}  // namespace qz::sim
