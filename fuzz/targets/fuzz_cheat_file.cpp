// Cheat text files: reading, counting, applying and writing back.
#include <cstdint>
#include <memory>

#include "fuzz_files.h"
#include "qz/cheats/gold_finger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto path = qz::fuzz::WriteInput("cheats.txt", data, size);
  qz::GoldFingerSet set;
  set.game = std::make_unique<qz::GoldFingerGame>();
  set.LoadCheatFile(path, true);
  set.UpdateState();
  for (auto& group : set.game->groups) {
    for (auto& code : group->codes) code->enabled = true;
  }
  std::uint8_t image[1024] = {};
  set.ApplyToImage(image);
  (void)set.SaveCheatFile(qz::fuzz::Scratch() / "saved.txt");
  qz::GoldFingerSet again;
  again.game = std::make_unique<qz::GoldFingerGame>();
  again.LoadCheatFile(qz::fuzz::Scratch() / "saved.txt", false);
  return 0;
}
