// Extracting a deflated member, beside the system's unzip on the same archive, and the memory
// extraction takes for two member sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "bench_data.h"
#include "qz/archive/zip_reader.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace {

// An archive written by the zip tool holding one image-like member of `megabytes` MB.
struct Archive {
  qz_test::ScratchDir dir;
  std::filesystem::path path = dir / "game.zip";
  std::filesystem::path out = dir / "out";
  explicit Archive(std::size_t megabytes) {
    const auto data = qz_bench::ImageLikeBytes(megabytes << 20);
    std::ofstream(dir / "game.gba", std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    const std::string command = "cd '" + dir.path().string() + "' && zip -q game.zip game.gba";
    if (std::system(command.c_str()) != 0) std::abort();
    std::filesystem::remove(dir / "game.gba");
    std::filesystem::create_directory(out);
  }
};

Archive& ArchiveOf(std::size_t megabytes) {
  static std::map<std::size_t, std::unique_ptr<Archive>> archives;
  auto& archive = archives[megabytes];
  if (!archive) archive = std::make_unique<Archive>(megabytes);
  return *archive;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// The system's unzip writing the member to a pipe, median of three runs.
double UnzipSeconds(const Archive& archive) {
  const std::string command = "unzip -p '" + archive.path.string() + "' game.gba > /dev/null";
  std::vector<double> runs;
  for (int k = 0; k < 3; ++k) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) std::abort();
    runs.push_back(Seconds(std::chrono::steady_clock::now() - start));
  }
  std::sort(runs.begin(), runs.end());
  return runs[1];
}

void BM_ExtractDeflated32MB(benchmark::State& state) {
  Archive& archive = ArchiveOf(32);
  const double unzip = UnzipSeconds(archive);
  double ours = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    qz::ZipReader reader;
    reader.SetBufferSizes(16384, 32768);
    if (!reader.Open(archive.path).ok() || !reader.ExtractEntry(0, archive.out, 65535).ok()) {
      state.SkipWithError("extraction failed");
    }
    ours += Seconds(std::chrono::steady_clock::now() - start);
  }
  state.counters["unzip_ms"] = unzip * 1000;
  state.counters["ratio_to_unzip"] = ours / static_cast<double>(state.iterations()) / unzip;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (32 << 20));
}
BENCHMARK(BM_ExtractDeflated32MB)->Unit(benchmark::kMillisecond)->UseRealTime();

long StatusKb(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return -1;
}

// Peak resident memory added by one extraction: the peak is reset before it starts.
void BM_ExtractPeakRss(benchmark::State& state) {
  Archive& archive = ArchiveOf(static_cast<std::size_t>(state.range(0)));
  long growth = 0;
  for (auto _ : state) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = StatusKb("VmRSS:");
    qz::ZipReader reader;
    reader.SetBufferSizes(16384, 32768);
    if (!reader.Open(archive.path).ok() || !reader.ExtractEntry(0, archive.out, 65535).ok()) {
      state.SkipWithError("extraction failed");
    }
    growth = std::max(growth, StatusKb("VmHWM:") - before);
  }
  state.counters["member_mb"] = static_cast<double>(state.range(0));
  state.counters["peak_rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_ExtractPeakRss)->Arg(8)->Arg(64)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
