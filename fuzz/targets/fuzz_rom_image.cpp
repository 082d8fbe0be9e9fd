// ROM images: loading, save library detection, the save-library patch and the in-image EEPROM
// patch.
#include <cstdint>
#include <sstream>
#include <vector>

#include "fuzz_files.h"
#include "qz/platform/testing/scripted_host.h"
#include "qz/rom/rom_entry.h"
#include "qz/rom/rom_image.h"
#include "qz/rom/save_patch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = qz::fuzz::WriteInput("game.gba", data, size);
  qz::RomEntry entry;
  if (qz::LoadRomEntry(entry, path, qz::fuzz::Scratch() / "QZ_GH").ok()) {
    if (entry.size == 0 || entry.size % qz::kBlockSize != 0) __builtin_trap();
  }
  const std::span<const std::uint8_t> bytes(data, size);
  qz::SaveUnitsFor(qz::DetectSaveLibrary(bytes));

  std::vector<std::uint8_t> image(data, data + size);
  std::ostringstream diagnostics;
  const std::size_t before = image.size();
  if (qz::PatchSaveLibraryImage(image, diagnostics) && image.size() < before) __builtin_trap();

  std::vector<std::uint8_t> buffer(data, data + size);
  qz::testing::ScriptedHost host;
  host.SetDefaultAnswer(qz::Answer::kYes);
  const auto result = qz::PatchEepromInImage(buffer, host);
  if (buffer.size() != size) __builtin_trap();
  if (result != qz::EepromPatchResult::kPatched &&
      !std::equal(buffer.begin(), buffer.end(), data)) {
    __builtin_trap();
  }
  return 0;
}
