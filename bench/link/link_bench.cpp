// WriteRom and ReadRom of a whole 32 MB cartridge on the virtual writer (trace off).
//
// The System is the fake one: WaitReady's sleeps advance a fake clock instead of the wall
// clock, because waiting for the flash is hardware time, not host time. The host figures
// (bytes_per_second) are what the link and the writer model cost on this machine; the
// modelled hardware time of the same work is reported beside them (hw_seconds), and the
// write reports the process's peak resident memory (peak_rss_MB).
#include <sys/resource.h>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "qz/link/device_session.h"
#include "qz/link/session_scope.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/fake_system.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/platform/testing/temp_registry.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"

namespace {

constexpr std::uint32_t kCartBytes = 0x2000000;

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

struct Bench {
  Bench() {
    const std::filesystem::path dir = temp.Path() / "writer";
    if (!qz::sim::CreateVirtualFolder(dir, kCartBytes, qz::sim::CartridgeModel::kFirst).ok()) {
      std::abort();
    }
    devices = std::make_unique<qz::sim::VirtualDeviceIo>(std::vector<std::filesystem::path>{dir});
    session = std::make_unique<qz::DeviceSession>(*devices, registry, system, host);
    if (!session->IsOpen()) std::abort();
  }
  double HardwareSeconds() { return devices->activity(0).time().seconds(); }

  qz::PrivateTempFolder temp;
  std::unique_ptr<qz::sim::VirtualDeviceIo> devices;
  qz::testing::TempRegistry registry;
  qz::testing::FakeSystem system;
  qz::testing::ScriptedHost host;
  std::unique_ptr<qz::DeviceSession> session;
};

// Nobody watches the benchmark's progress.
class NoProgress final : public qz::ProgressSink {
 public:
  void Report(std::uint32_t, double, std::uint32_t) override {}
  double range() const override { return 1.0; }
};

void BM_WriteRom32MB(benchmark::State& state) {
  Bench bench;
  std::vector<std::uint8_t> data(kCartBytes);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + (i >> 13));
  double hardware = 0;
  for (auto _ : state) {
    const double before = bench.HardwareSeconds();
    qz::DeviceSession& session = *bench.session;
    NoProgress progress;
    {
      const qz::FlashJobScope flash = qz::FlashJobScope::ForWrite(session);
      session.WriteRom(data.data(), kCartBytes, 0, progress);
      session.FlushWriteCache();
      session.WaitReady();
    }
    hardware += bench.HardwareSeconds() - before;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kCartBytes);
  state.counters["hw_seconds"] = hardware / static_cast<double>(state.iterations());
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}
BENCHMARK(BM_WriteRom32MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadRom32MB(benchmark::State& state) {
  Bench bench;
  std::vector<std::uint8_t> buffer(kCartBytes);
  double hardware = 0;
  for (auto _ : state) {
    const double before = bench.HardwareSeconds();
    qz::DeviceSession& session = *bench.session;
    NoProgress progress;
    {
      const qz::FlashJobScope flash = qz::FlashJobScope::ForRead(session, bench.system, 0);
      session.ReadRom(buffer.data(), kCartBytes, 0, progress);
    }
    hardware += bench.HardwareSeconds() - before;
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kCartBytes);
  state.counters["hw_seconds"] = hardware / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReadRom32MB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
