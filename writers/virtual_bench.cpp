#include "qz/writers/virtual_bench.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "qz/platform/atomic_file.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"

namespace qz {

namespace {

constexpr std::uint32_t kExportUnit = 0x8000;  // games are placed in 32 KB blocks

}  // namespace

ExportResult ExportVirtualImage(const std::filesystem::path& dir, const std::filesystem::path& out) {
  Result<std::shared_ptr<sim::VirtualFolder>> folder = sim::VirtualFolder::Open(dir);
  if (!folder) return {ExportOutcome::kNoFolder, folder.message()};
  const std::span<const std::uint8_t> flash = (*folder)->cartridge()->flashImage();
  std::size_t used = flash.size();
  while (used > 0 && std::all_of(flash.begin() + (used - kExportUnit), flash.begin() + used,
                                 [](std::uint8_t b) { return b == 0xFF; })) {
    used -= kExportUnit;
  }
  if (used == 0) {
    return {ExportOutcome::kErased, resources::Format(resources::kStrVirtualErased, dir.c_str())};
  }
  const std::string_view image(reinterpret_cast<const char*>(flash.data()), used);
  if (Status written = WriteFileAtomically(out, image); !written) {
    return {ExportOutcome::kWriteFailed, written.message()};
  }
  return {};
}

}  // namespace qz
