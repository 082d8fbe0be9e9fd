// The flash commands a user starts from the menu: the ROM check and format. Both destroy the
// games, so they ask first, and both leave the front end's ROM list empty.
#pragma once

#include <functional>

#include "qz/jobs/command.h"
#include "qz/jobs/rom_check.h"

namespace qz {


// Called after the commands below changed the cartridge: the front end's ROM list must drop
// every entry (the cartridge no longer holds them).
using RomListReset = std::function<void()>;

// Confirms ("This operation will destroy all roms ..."), checks the flash a write can reach of the last detected
// cartridge, shows the result, then resets the ROM list.
CommandResult RomCheckCommand(CartJob& job, int mode, const RomListReset& resetList);
// With no cartridge of known capacity: kNoCart, nothing sent or shown. Otherwise confirms,
// formats and resets the ROM list; shows no result.
CommandResult FormatCommand(CartJob& job, const RomListReset& resetList);

}  // namespace qz
