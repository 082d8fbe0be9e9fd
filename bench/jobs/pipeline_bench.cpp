// A full 32 MB cartridge written by the write job on the virtual writer (trace off): the boot
// loader and seven games of mixed sizes, most of them not whole 256 KB erase blocks. Reports
// per job, without and with verify after write:
//   host_s        wall time of the job on this machine (includes the session's real sleeps)
//   slept_s       of that, time the session spent in System::Sleep (status polls)
//   modelled_s    the virtual writer's modelled hardware time
//   bound_s       the lower bound for the same bytes: every byte over USB once at full speed,
//                 each erase block erased once, each 64-byte buffer programmed once
//   host_share    host_s / modelled_s            (target: at most 0.01)
//   over_bound    modelled_s / bound_s - 1       (target: at most 0.10)
//   usb_per_byte  bytes moved over USB per byte of game
//   peak_rss_MB   the process's peak resident memory (target: largest game + 16 MB)
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/file_registry.h"
#include "qz/platform/linux_system.h"
#include "qz/resources/binary.h"
#include "qz/rom/rom_image.h"
#include "qz/jobs/rom_list.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/sim/virtual_device_io.h"

namespace qz {
namespace {

constexpr std::uint32_t kCapacity = 32u << 20;
constexpr std::uint32_t kKB = 1024;
constexpr std::uint32_t kMB = 1024 * kKB;
// Fills the cartridge exactly: 32 MB less the loader's block.
const std::vector<std::uint32_t> kGameSizes = {8 * kMB,          4 * kMB + 96 * kKB,
                                               6 * kMB + 160 * kKB, 3 * kMB + 32 * kKB,
                                               5 * kMB,          2 * kMB + 224 * kKB,
                                               3 * kMB + 480 * kKB};

// Counts the bytes each request moves over USB.
class CountingDeviceIo final : public DeviceIo {
 public:
  explicit CountingDeviceIo(DeviceIo& inner) : inner_(inner) {}
  std::vector<std::string> List() override { return inner_.List(); }
  OpenResult Open(std::size_t index) override {
    OpenResult opened = inner_.Open(index);
    if (opened.handle) opened.handle = std::make_unique<Handle>(std::move(opened.handle), bytes_);
    return opened;
  }
  std::uint64_t bytes() const { return bytes_; }

 private:
  class Handle final : public DeviceHandle {
   public:
    Handle(std::unique_ptr<DeviceHandle> inner, std::uint64_t& bytes)
        : inner_(std::move(inner)), bytes_(bytes) {}
    std::uint32_t Control(std::uint32_t code, const CommandPacket* input,
                          CommandPacket& packet) override {
      bytes_ += packet.length;
      return inner_->Control(code, input, packet);
    }

   private:
    std::unique_ptr<DeviceHandle> inner_;
    std::uint64_t& bytes_;
  };
  DeviceIo& inner_;
  std::uint64_t bytes_ = 0;
};

// The real system, counting the time slept.
class CountingSystem final : public System {
 public:
  VersionRecord Version() override { return inner_.Version(); }
  std::filesystem::path ProgramFolder() override { return inner_.ProgramFolder(); }
  std::filesystem::path TempFolder() override { return inner_.TempFolder(); }
  std::filesystem::path StateFolder() override { return inner_.StateFolder(); }
  std::uint32_t TickCount() override { return inner_.TickCount(); }
  std::int64_t UnixTime() override { return inner_.UnixTime(); }
  void Sleep(std::uint32_t milliseconds) override {
    slept_ += milliseconds;
    inner_.Sleep(milliseconds);
  }
  double sleptSeconds() const { return static_cast<double>(slept_) / 1000.0; }

 private:
  LinuxSystem inner_;
  std::uint64_t slept_ = 0;
};

class QuietHost final : public Host {
 public:
  Answer MessageBox(const std::string&, const std::string&, Buttons, Icon) override {
    return Answer::kYes;
  }
  void Progress(const ProgressReport&) override {}
  void PumpOneMessage() override {}
};

// A game file streamed to disk in 1 MB pieces (the benchmark's own memory stays small): a
// header with `title`, then bytes that no trimming removes.
void WriteGame(const std::filesystem::path& path, std::uint32_t size, const std::string& title) {
  std::ofstream out(path, std::ios::binary);
  std::vector<std::uint8_t> piece(kMB);
  for (std::uint32_t at = 0; at < size; at += kMB) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
      piece[i] = static_cast<std::uint8_t>((at + i) * 13 + (at + i) / 4099 + title.size());
    }
    if (at == 0) {
      const auto logo = resources::Find("LOGO", resources::kLogo);
      std::copy(logo.begin(), logo.end(), piece.begin() + kLogoOffset);
      std::fill(piece.begin() + kTitleOffset, piece.begin() + kHeaderSize, 0);
      std::copy(title.begin(), title.end(), piece.begin() + kTitleOffset);
    }
    out.write(reinterpret_cast<const char*>(piece.data()), std::min(kMB, size - at));
  }
}

double LowerBoundSeconds(std::uint64_t bytes) {
  using T = sim::ModelledTime;
  const double packets = std::ceil(static_cast<double>(bytes) / 64.0);
  const double usb = packets / T::kPacketsPerFrame * T::kFrameSeconds;
  const double erases = std::ceil(static_cast<double>(bytes) / kEraseBlockSize);
  return usb + erases * T::kBlockEraseSeconds + packets * T::kBufferProgramSeconds;
}

void BM_WriteFullCartridge(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("qz-pipeline-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "games");
  std::vector<std::filesystem::path> games;
  for (std::size_t i = 0; i < kGameSizes.size(); ++i) {
    games.push_back(dir / "games" / ("game" + std::to_string(i) + ".gba"));
    WriteGame(games.back(), kGameSizes[i], "GAME " + std::to_string(i));
  }
  if (!sim::CreateVirtualFolder(dir / "writer", kCapacity, sim::CartridgeModel::kFirst)) std::abort();
  sim::VirtualDeviceIo virtualIo({dir / "writer"});
  CountingDeviceIo devices(virtualIo);
  FileRegistry registry(dir / "config");
  CountingSystem system;
  QuietHost quiet;
  DeviceSession session(devices, registry, system, quiet);
  DeviceStatus status(session, system);
  status.Refresh();
  const PatchTable patches;
  std::ostringstream diagnostics;

  double host = 0, modelled = 0, slept = 0;
  std::uint64_t usb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RomList list(session, system, true);
    for (const auto& game : games) {
      if (!list.AddRomFile(game).ok()) std::abort();
    }
    const double modelledBefore = virtualIo.activity(0).time().seconds();
    const double sleptBefore = system.sleptSeconds();
    const std::uint64_t usbBefore = devices.bytes();
    state.ResumeTiming();

    const auto start = std::chrono::steady_clock::now();
    CartJob job(session, status, quiet);
    WriteContext context{job, system, patches, diagnostics};
    context.verify = state.range(0) != 0;
    const WriteReport report = WriteAllGames(context, list.entries(), true);
    host += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (report.written.size() != games.size()) std::abort();

    state.PauseTiming();
    modelled += virtualIo.activity(0).time().seconds() - modelledBefore;
    slept += system.sleptSeconds() - sleptBefore;
    usb += devices.bytes() - usbBefore;
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  const double bound = LowerBoundSeconds(kCapacity);
  state.counters["host_s"] = host / n;
  state.counters["slept_s"] = slept / n;
  state.counters["modelled_s"] = modelled / n;
  state.counters["bound_s"] = bound;
  state.counters["host_share"] = host / modelled;
  state.counters["over_bound"] = modelled / n / bound - 1.0;
  state.counters["usb_per_byte"] = static_cast<double>(usb) / n / kCapacity;
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.counters["largest_game_MB"] = 8.0;
  std::filesystem::remove_all(dir);
}
// Argument: verify after write (0 off, 1 on, as qz write and the manager do by default).
BENCHMARK(BM_WriteFullCartridge)->ArgName("verify")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace qz

BENCHMARK_MAIN();
