// The virtual writer's settings.txt: reading the folder, opening it, and saving the settings
// back.
#include <cstdint>
#include <filesystem>

#include "fuzz_files.h"
#include "qz/sim/virtual_folder.h"

namespace fs = std::filesystem;

namespace {

// A writer folder whose flash and save RAM files are sparse, so that every capacity is cheap.
const fs::path& Folder() {
  static const fs::path dir = [] {
    const fs::path made = qz::fuzz::Scratch() / "writer";
    fs::create_directories(made);
    qz::fuzz::WriteInput("writer/flash.bin", nullptr, 0);
    qz::fuzz::WriteInput("writer/sram.bin", nullptr, 0);
    fs::resize_file(made / qz::sim::kSramFileName, QZ_SRAM_SIZE);
    return made;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& dir = Folder();
  qz::fuzz::WriteInput("writer/settings.txt", data, size);
  qz::Result<qz::sim::VirtualSettings> read = qz::Status::Fail("");
  for (const std::uint32_t megabytes : {16u, 32u, 64u}) {
    fs::resize_file(dir / qz::sim::kFlashFileName, megabytes * 0x100000ull);
    read = qz::sim::ReadVirtualFolder(dir);
    if (read) break;
  }
  if (!read) {
    if (read.message().empty()) __builtin_trap();
    return 0;
  }
  const std::uint32_t capacity = read->capacity;
  if (capacity != 0x1000000 && capacity != 0x2000000 && capacity != 0x4000000) __builtin_trap();

  auto folder = qz::sim::VirtualFolder::Open(dir);
  if (!folder || (*folder)->settings() != *read) __builtin_trap();
  if ((*folder)->cartridge()->inserted() != read->inserted) __builtin_trap();
  // Saved back, the settings read as they were.
  if (!(*folder)->SetFaults(read->faults)) __builtin_trap();
  const auto again = qz::sim::ReadVirtualFolder(dir);
  if (!again || *again != *read) __builtin_trap();
  return 0;
}
