// The manager's costs on the offscreen platform: the time from start to the first status shown,
// a 32 MB write through the window against the same write through the path qz takes, and the
// CPU the idle window uses.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include "client_app.h"
#include "client_view.h"
#include "job_host.h"
#include "qz/jobs/rom_list.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/platform/file_registry.h"
#include "qz/platform/linux_system.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_device_io.h"
#include "qz/sim/virtual_folder.h"
#include "qz/usb/libusb_bus.h"
#include "qz/writers/device_choice.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"
#include "terminal_host.h"

namespace {

constexpr std::uint32_t k32MB = 0x2000000;
constexpr std::size_t kGameSize = k32MB - 0x8000;  // the whole cartridge behind the loader

// A fresh 32 MB virtual writer, a settings folder and the game file, in a folder of its own.
struct Bench {
  qz_test::ScratchDir dir;
  std::filesystem::path writer = dir / "writer";
  std::filesystem::path game = dir / "game.gba";

  Bench() {
    (void)qz::sim::CreateVirtualFolder(writer, k32MB, qz::sim::CartridgeModel::kFirst);
    qz_test::GbaImage(kGameSize, 0x5A).Title("BENCH").Write(game);
    qputenv("QZ_PROGRAM_DIR", QByteArray::fromStdString(dir.path().string()));
  }

  std::unique_ptr<qz::app::ClientApp> Start() {
    qz::app::ClientOptions options;
    options.device = "virtual:" + writer.string();
    options.settingsFolder = dir / "settings";
    qz::Result<std::unique_ptr<qz::app::ClientApp>> started = qz::app::ClientApp::Start(options);
    return started ? std::move(*started) : nullptr;
  }
};

void BM_StartToFirstStatus(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Bench bench;
    state.ResumeTiming();
    std::unique_ptr<qz::app::ClientApp> app = bench.Start();
    app->frame().OnStatusTick();
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(app->frame().statusPane().text());
    state.PauseTiming();
    app.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstStatus)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Through the window: the file listed, Write All Games from its menu item.
void BM_Write32MBThroughWindow(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Bench bench;
    std::unique_ptr<qz::app::ClientApp> app = bench.Start();
    app->frame().OnStatusTick();
    (void)app->view().AddRomFile(bench.game);
    app->context().jobs.UpdateCommandStates();
    state.ResumeTiming();
    app->frame().action(qz::resources::kCmdWriteAllGames)->trigger();
    state.PauseTiming();
    if (!app->view().list().entries()[0].onCard) state.SkipWithError("not written");
    app.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kGameSize));
}
BENCHMARK(BM_Write32MBThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Through qz's path: the cartridge's list, the file added, WriteAllGames with qz's job host
// drawing its progress lines (into /dev/null), verifying as both do by default.
void BM_Write32MBThroughQz(benchmark::State& state) {
  std::FILE* null = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    state.PauseTiming();
    Bench bench;
    qz::LinuxSystem system;
    qz::FileRegistry registry(bench.dir / "settings");
    qz::Result<std::unique_ptr<qz::DeviceIo>> made = qz::MakeDevices("virtual:" + bench.writer.string(), qz::MakeUsbDeviceIo, nullptr);
    std::unique_ptr<qz::DeviceIo> devices = std::move(*made);
    std::istringstream in;
    qz::cli::TerminalHost terminal(null, in, false);
    qz::cli::JobHost host(terminal, null, null, in, false, true);
    qz::DeviceSession session(*devices, registry, system, host);
    qz::DeviceStatus status(session, system);
    status.Refresh();
    const qz::PatchTable patches;
    state.ResumeTiming();
    qz::CartJob job(session, status, host);
    qz::RomList list(session, system, true);
    list.ShowCartridge(qz::ReadCartDirectory(job, system));
    (void)list.AddRomFile(bench.game);
    std::ostringstream quiet;
    qz::WriteContext write{job, system, patches, quiet};
    write.verify = true;  // as qz write and the window (Verify After Write) do by default
    const qz::WriteReport report = qz::WriteAllGames(write, list.entries(), true);
    state.PauseTiming();
    if (report.written.size() != 1) state.SkipWithError("not written");
    state.ResumeTiming();
  }
  std::fclose(null);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kGameSize));
}
BENCHMARK(BM_Write32MBThroughQz)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The window left alone for 10 s with its status poll running: CPU time over wall time.
void BM_IdleWindowCpu(benchmark::State& state) {
  Bench bench;
  std::unique_ptr<qz::app::ClientApp> app = bench.Start();
  app->frame().OnStatusTick();
  for (auto _ : state) {
    const double cpu = ProcessCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(10000);
    state.counters["cpu_percent"] = 100.0 * (ProcessCpuSeconds() - cpu) / (wall.elapsed() / 1000.0);
  }
}
BENCHMARK(BM_IdleWindowCpu)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
