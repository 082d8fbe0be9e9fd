// A DeviceSession and its status on a virtual writer folder in a temporary folder, with the
// writer's trace on and emptied of the connection's requests. On the emulated firmware the link talks to our
// firmware driving the folder's cartridge; the trace then stays empty.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/platform/testing/temp_registry.h"
#include "qz/platform/testing/test_folder.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "backend.h"
#include "trace_text.h"

namespace qz::test {

// The reports of the session's long operations, handed to the scripted host as a job hands them
// (without texts), so that a test reads them back from the host; the range is the job's.
class HostProgress final : public ProgressSink {
 public:
  explicit HostProgress(Host& host) : host_(host) {}
  void Report(std::uint32_t kind, double fraction, std::uint32_t totalBytes) override {
    ProgressReport report;
    report.kind = kind;
    report.fraction = fraction;
    report.totalBytes = totalBytes;
    host_.Progress(report);
  }
  double range() const override { return to_ - from_; }
  void SetRange(double from, double to) {
    from_ = from;
    to_ = to;
  }

 private:
  Host& host_;
  double from_ = 0.0;
  double to_ = 1.0;
};

inline constexpr std::uint32_t k16MB = 0x1000000;
inline constexpr std::uint32_t k32MB = 0x2000000;

struct SimLink {
  explicit SimLink(std::uint32_t capacity = k16MB,
                   sim::CartridgeModel model = sim::CartridgeModel::kFirst,
                   sim::RequestFaults faults = {},
                   Backend backend = Backend::kVirtualWriter);
  explicit SimLink(Backend backend, std::uint32_t capacity = k16MB,
                   sim::CartridgeModel model = sim::CartridgeModel::kFirst)
      : SimLink(capacity, model, {}, backend) {}

  sim::Cartridge& cart() { return *devices->folder(0)->cartridge(); }
  sim::VirtualFolder& folder() { return *devices->folder(0); }
  sim::WriterActivity& activity() { return devices->activity(0); }
  std::vector<std::string> Lines() { return TraceLines(activity().trace()); }
  std::string Steps() { return Summary(Lines()); }

  // Flash work as the jobs frame it: session, access, unlock, clear status, wait.
  void OpenFlashJob();
  // Back to reading: leave flash work, then read mode for the read-back.
  void CloseFlashJob();
  // The cartridge's flash bytes [address, address + n).
  std::vector<std::uint8_t> Flash(std::uint32_t address, std::uint32_t n);

  PrivateTempFolder temp{testing::TestTempParent()};
  std::filesystem::path dir;
  std::unique_ptr<sim::VirtualDeviceIo> devices;
  std::unique_ptr<DeviceIo> firmware;  // the emulated writer, on that backend
  testing::TempRegistry registry;
  testing::FakeSystem system;
  testing::ScriptedHost host;
  std::unique_ptr<DeviceSession> session;
  std::unique_ptr<DeviceStatus> status;
  HostProgress progress{host};
};

}  // namespace qz::test
