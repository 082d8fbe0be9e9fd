// The same few MB of games written onto several writers at once, each writer in its own thread
// with its own session, the images prepared once and shared (SharedGameImages): onto one
// virtual writer, onto four, and onto four virtual writers and one emulated one (our firmware
// in the emulated controller). The simulated writers serve requests far faster than real
// hardware, so each writer is paced to its modelled time: after each request its port sleeps
// until (wall time at its opening + the modelled seconds since then x kScale), with kScale
// 1/20 to keep the run short. What the user would wait for is then wall_s / kScale.
// Reports per run:
//   wall_s         wall time of the whole duplication (paced)
//   wall_vs_one    wall_s / the one-writer run's wall_s              (target: at most 1.2)
//   modelled_s     the slowest writer's modelled hardware time
//   cpu_share      the largest per-writer host CPU of the job's own code (the thread's CPU
//                  time less the CPU time spent inside the port's Control calls, both
//                  CLOCK_THREAD_CPUTIME_ID) over that writer's modelled time (target: at most 0.01)
//   rss_growth_MB  growth of the process's peak resident memory during the run (run each
//                  configuration in a process of its own, --benchmark_filter, to compare them)
//   sim_flash_MB   of that, the simulated cartridges' flash written: the virtual writer maps
//                  its flash file, so the pages a job writes count as this process's memory
//   host_MB        rss_growth_MB - sim_flash_MB: the job's own memory, the shared images (the
//                  largest game at a time) and each writer's buffers (a session's one-block
//                  write cache and read-back buffers of 256 KB, the verifier's waiting bytes of
//                  up to one erase block, the directory read), and the emulated controller
//   games_MB       the games written (prepared once; held until every writer took them)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "bench_games.h"
#include "qz/jobs/rom_list.h"
#include "qz/jobs/shared_game_images.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/file_registry.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "qz/writers/emulated_device.h"

namespace qz {
namespace {

constexpr double kScale = 1.0 / 20.0;
constexpr std::uint32_t kCapacity = 16u << 20;
constexpr std::uint32_t kKB = 1024;
constexpr std::uint32_t kMB = 1024 * kKB;
const std::vector<std::uint32_t> kGameSizes = {2 * kMB, kMB + 512 * kKB, kMB};

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double PeakRssMB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A writer's port paced to its modelled time, counting the thread CPU time its requests take.
class PacedDeviceIo final : public DeviceIo {
 public:
  explicit PacedDeviceIo(std::unique_ptr<DeviceIo> inner) : inner_(std::move(inner)) {}
  std::vector<std::string> List() override { return inner_->List(); }
  OpenResult Open(std::size_t index) override {
    OpenResult opened = inner_->Open(index);
    if (opened.handle) {
      wallAtOpen_ = std::chrono::steady_clock::now();
      modelledAtOpen_ = inner_->ModelledSeconds().value_or(0.0);
      opened.handle = std::make_unique<Handle>(std::move(opened.handle), *this);
    }
    return opened;
  }
  std::optional<double> ModelledSeconds() const override { return inner_->ModelledSeconds(); }
  double deviceCpuSeconds() const { return deviceCpu_; }

 private:
  class Handle final : public DeviceHandle {
   public:
    Handle(std::unique_ptr<DeviceHandle> inner, PacedDeviceIo& io) : inner_(std::move(inner)), io_(io) {}
    std::uint32_t Control(std::uint32_t code, const CommandPacket* input, CommandPacket& packet) override {
      const double before = ThreadCpuSeconds();
      const std::uint32_t result = inner_->Control(code, input, packet);
      io_.deviceCpu_ += ThreadCpuSeconds() - before;
      const double modelled = io_.inner_->ModelledSeconds().value_or(0.0) - io_.modelledAtOpen_;
      std::this_thread::sleep_until(io_.wallAtOpen_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                          std::chrono::duration<double>(modelled * kScale)));
      return result;
    }

   private:
    std::unique_ptr<DeviceHandle> inner_;
    PacedDeviceIo& io_;
  };

  std::unique_ptr<DeviceIo> inner_;
  std::chrono::steady_clock::time_point wallAtOpen_;
  double modelledAtOpen_ = 0.0;
  double deviceCpu_ = 0.0;
};

struct WriterResult {
  double modelled = 0.0;
  double jobCpu = 0.0;  // the thread's CPU time less the port's
  double flashMB = 0.0;  // the flash the job wrote, from address 0 (mapped by the simulation)
  bool ok = false;
};

// One writer's job, as qz write's thread for it runs it.
WriterResult WriteOnto(std::unique_ptr<DeviceIo> port, System& system,
                       const std::vector<std::filesystem::path>& games, SharedGameImages& shared,
                       const std::filesystem::path& config) {
  const double cpuStart = ThreadCpuSeconds();
  PacedDeviceIo paced(std::move(port));
  FileRegistry registry(config);
  bench::QuietHost quiet;
  DeviceSession session(paced, registry, system, quiet);
  DeviceStatus status(session, system);
  status.Refresh();
  const double modelledStart = paced.ModelledSeconds().value_or(0.0);
  RomList list(session, system, true);
  for (const auto& game : games) {
    if (!list.AddRomFile(game).ok()) std::abort();
  }
  CartJob job(session, status, quiet);
  const PatchTable patches;
  std::ostringstream diagnostics;
  WriteContext context{job, system, patches, diagnostics};
  context.verify = true;
  context.shared = &shared;
  const WriteReport report = WriteAllGames(context, list.entries(), true);
  WriterResult result;
  result.ok = report.written.size() == games.size();
  result.flashMB = report.lockedBytes / double(kMB);
  result.modelled = paced.ModelledSeconds().value_or(0.0) - modelledStart;
  result.jobCpu = ThreadCpuSeconds() - cpuStart - paced.deviceCpuSeconds();
  return result;
}

double oneWriterWall = 0.0;

// Arguments: virtual writers, emulated writers.
void BM_Duplicate(benchmark::State& state) {
  const auto virtuals = static_cast<int>(state.range(0));
  const auto emulated = static_cast<int>(state.range(1));
  const int writers = virtuals + emulated;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("qz-duplicate-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "games");
  std::vector<std::filesystem::path> games;
  double gamesMB = 0.0;
  for (std::size_t i = 0; i < kGameSizes.size(); ++i) {
    games.push_back(dir / "games" / ("game" + std::to_string(i) + ".gba"));
    bench::WriteBenchGame(games.back(), kGameSizes[i], "GAME " + std::to_string(i), i == 0);
    gamesMB += kGameSizes[i] / double(kMB);
  }
  bench::BenchSystem system(dir / "state");
  system.TempFolder();  // made before the threads, as qz write does

  double wall = 0.0, modelled = 0.0, cpuShare = 0.0, rssGrowth = 0.0, simFlash = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::unique_ptr<DeviceIo>> ports;
    for (int i = 0; i < writers; ++i) {
      const auto folder = dir / ("writer" + std::to_string(i));
      std::filesystem::remove_all(folder);
      if (!sim::CreateVirtualFolder(folder, kCapacity, sim::CartridgeModel::kFirst)) std::abort();
      if (i < virtuals) {
        ports.push_back(std::make_unique<sim::VirtualDeviceIo>(std::vector{folder}));
      } else {
        Result<std::unique_ptr<DeviceIo>> opened = OpenEmulatedWriter(folder);
        if (!opened) std::abort();
        ports.push_back(std::move(*opened));
      }
    }
    const double rssBefore = PeakRssMB();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    SharedGameImages shared(static_cast<std::size_t>(writers));
    std::vector<WriterResult> results(static_cast<std::size_t>(writers));
    {
      std::vector<std::jthread> threads;
      for (int i = 0; i < writers; ++i) {
        threads.emplace_back([&, i] {
          results[i] = WriteOnto(std::move(ports[i]), system, games, shared,
                                 dir / ("config" + std::to_string(i)));
        });
      }
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const WriterResult& result : results) {
      if (!result.ok) std::abort();
      modelled = std::max(modelled, result.modelled);
      cpuShare = std::max(cpuShare, result.jobCpu / result.modelled);
      simFlash += result.flashMB;
    }
    rssGrowth += PeakRssMB() - rssBefore;
  }
  const double n = static_cast<double>(state.iterations());
  if (writers == 1) oneWriterWall = wall / n;
  state.counters["wall_s"] = wall / n;
  if (oneWriterWall > 0.0) state.counters["wall_vs_one"] = wall / n / oneWriterWall;
  state.counters["modelled_s"] = modelled;
  state.counters["cpu_share"] = cpuShare;
  state.counters["rss_growth_MB"] = rssGrowth / n;
  state.counters["sim_flash_MB"] = simFlash / n;
  state.counters["host_MB"] = (rssGrowth - simFlash) / n;
  state.counters["games_MB"] = gamesMB;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Duplicate)
    ->ArgNames({"virtual", "emulated"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
}  // namespace qz
BENCHMARK_MAIN();
