// The game patch database reader, and applying what it read to an image.
#include <cstdint>
#include <span>
#include <sstream>

#include "fuzz_files.h"
#include "qz/rom/patch_table.h"
#include "qz/rom/prepare.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qz::PatchTable table = qz::ParsePatchDatabase(std::span(data, size));
  for (const auto& record : table) {
    for (const auto& section : record.sections) {
      if (section.expected.size() > qz::kMaxPatchSectionLength ||
          section.expected.size() != section.replacement.size()) {
        __builtin_trap();
      }
    }
  }
  if (!table.empty()) {
    // An image whose title is the first record's, so that its sections are tried.
    std::uint8_t image[4096] = {};
    for (std::size_t k = 0; k < 12; ++k) image[0xA0 + k] = table.front().title[k];
    const auto source = qz::fuzz::WriteInput("image.gba", image, sizeof image);
    std::ostringstream diagnostics;
    qz::PatchImageFile(table, 0, source, qz::fuzz::Scratch() / "out.gba", diagnostics);
  }
  return 0;
}
