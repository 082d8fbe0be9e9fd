// ZIP archives: the member table and extraction of every member. Nothing may be written
// outside the extraction folder.
#include <cstdint>
#include <filesystem>

#include "fuzz_files.h"
#include "qz/archive/zip_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto root = qz::fuzz::Scratch();
  const auto archive = qz::fuzz::WriteInput("input.zip", data, size);
  const auto out = root / "out" / "inner";
  std::filesystem::create_directories(out);
  qz::ZipReader reader;
  reader.SetBufferSizes(1024, 1024);
  if (reader.Open(archive).ok()) {
    for (std::size_t i = 0; i < reader.EntryCount() && i < 64; ++i) {
      (void)reader.ExtractEntry(i, out, 4096);
    }
  }
  // Everything extracted stays below `out`: its parent holds nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(root / "out")) {
    if (entry.path() != out) __builtin_trap();
  }
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    const auto name = entry.path().filename();
    if (name != "out" && name != "input.zip") __builtin_trap();
  }
  std::filesystem::remove_all(root / "out");
  return 0;
}
