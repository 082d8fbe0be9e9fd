// Loading, detecting and preparing a 32 MB image.
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_data.h"
#include "qz/rom/patch_strings.h"
#include "qz/rom/prepare.h"
#include "qz/rom/rom_entry.h"
#include "qz/rom/rom_image.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace {

constexpr std::size_t kImageSize = 32u << 20;

struct ImageFile {
  qz_test::ScratchDir dir;
  std::filesystem::path path = dir / "game.gba";
  std::filesystem::path temp = dir / "tmp";
  ImageFile() {
    qz_test::GbaImage image(kImageSize);
    image.bytes() = qz_bench::ImageLikeBytes(kImageSize);
    image.Title("BENCH").Put(0x100, "abc");
    // The library string and the two routines of an EEPROM_V122 library, late in the image.
    image.Put(kImageSize - (4u << 20), "EEPROM_V122");
    image.Put(kImageSize - (3u << 20), qz::patch_strings::kStrings[5]);
    image.Put(kImageSize - (2u << 20), qz::patch_strings::kStrings[6]);
    image.Write(path);
    std::filesystem::create_directory(temp);
  }
};

ImageFile& Image() {
  static ImageFile file;
  return file;
}

void BM_LoadRomEntry32MB(benchmark::State& state) {
  auto& file = Image();
  for (auto _ : state) {
    qz::RomEntry entry;
    benchmark::DoNotOptimize(qz::LoadRomEntry(entry, file.path, file.dir / "QZ_GH"));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kImageSize));
}
BENCHMARK(BM_LoadRomEntry32MB)->Unit(benchmark::kMillisecond);

void BM_DetectSaveLibrary32MB(benchmark::State& state) {
  const auto image = qz_bench::ImageLikeBytes(kImageSize);
  for (auto _ : state) benchmark::DoNotOptimize(qz::DetectSaveLibrary(image));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kImageSize));
}
BENCHMARK(BM_DetectSaveLibrary32MB)->Unit(benchmark::kMillisecond);

void BM_PrepareImageFile32MB(benchmark::State& state) {
  auto& file = Image();
  const qz::PatchTable table;
  for (auto _ : state) {
    std::ostringstream diagnostics;
    const auto prepared = qz::PrepareImageFile(table, 0, file.path, file.temp, diagnostics);
    if (!prepared.patched()) state.SkipWithError("the library patch did not apply");
    state.PauseTiming();
    std::filesystem::remove(prepared.path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kImageSize));
}
BENCHMARK(BM_PrepareImageFile32MB)->Unit(benchmark::kMillisecond);

}  // namespace
