// A game file made ready for the flash, as every job that writes a new game prepares it: the
// patch database or the save-library patch into a patched copy (removed once read), the logo
// put in place when only it is missing, the in-image EEPROM patch, the cheat codes, and the
// stamped header.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "qz/jobs/write_pipeline.h"
#include "qz/rom/rom_entry.h"

namespace qz {

enum class GameImageTrouble {
  kNone,
  kUnreadable,  // the game file (or its patched copy) could not be opened or read
  kNoRoom,      // `fits` refused the size the image takes
  kNotGba,      // no GBA header: the directory and the menu could not find it
};

struct GameImage {
  GameImageTrouble trouble = GameImageTrouble::kNone;
  int error = 0;                    // kUnreadable: the errno of the failure
  bool logoPut = false;             // the header lacked only the logo, which was put in place
  std::vector<std::uint8_t> bytes;  // the image as written, padded with 0xFF to whole blocks
};

// Prepares `entry`'s file: the image takes whole blocks, at least one, or more when a patch
// appended code behind its last block, and at least `minimumSize` bytes. `fits` gets that size
// before the file is read and says whether it has room where it goes. The header is stamped as
// a game of `slot` with the entry's title and save units and its cheat state (which the
// entry's cheats take on). The save patch's
// lines go to the context's diagnostics.
GameImage PrepareGameImage(WriteContext& context, RomEntry& entry, std::uint8_t slot,
                           const std::function<bool(std::uint64_t size)>& fits,
                           std::uint64_t minimumSize = 0);

// PrepareGameImage without the stamp: everything that depends only on the game file and the
// cartridge's signature (patched copy, logo, in-image EEPROM patch, the entry's cheats), so
// that several writers can share it. The header is left as the file has it.
GameImage PrepareUnstampedImage(WriteContext& context, const RomEntry& entry,
                                const std::function<bool(std::uint64_t size)>& fits,
                                std::uint64_t minimumSize = 0);

// Stamps the header of an image of `writeSize` bytes as a game of `slot` (title, blocks, save
// units, the cheat state the entry's cheats take on). `head` is at least the image's first
// 0xC0 bytes: the stamp touches nothing beyond them.
void StampGameHeader(std::span<std::uint8_t> head, std::uint64_t writeSize, RomEntry& entry,
                     std::uint8_t slot);

}  // namespace qz
