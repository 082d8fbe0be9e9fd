// The cheat index "Roms.Txt" and the lookup of a game's cheat file. The first 192 bytes of
// the input are the ROM header; the rest is the index.
#include <cstdint>
#include <filesystem>

#include "fuzz_files.h"
#include "qz/cheats/gold_finger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 192;
  if (size < kHeader) return 0;
  const auto folder = qz::fuzz::Scratch() / "QZ_GH";
  std::filesystem::create_directories(folder);
  qz::fuzz::WriteInput("QZ_GH/Roms.Txt", data + kHeader, size - kHeader);
  qz::GoldFingerSet set;
  set.LookUpGame(std::span(data, kHeader), folder);
  if (!set.game) __builtin_trap();
  // The cheat file never lies outside the cheat folder.
  if (!set.game->filePath.empty() && set.game->filePath.parent_path() != folder) __builtin_trap();
  return 0;
}
