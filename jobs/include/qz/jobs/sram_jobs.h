// The save RAM jobs a user starts: banks to and from files, and the four menu commands that
// test the whole save RAM with the pattern file "Sram.chk".
#pragma once

#include <cstdint>
#include <filesystem>

#include "qz/jobs/command.h"
#include "qz/jobs/sram_banks.h"
#include "qz/platform/result.h"
#include "qz/platform/system.h"

namespace qz {

inline constexpr const char kSramPatternFileName[] = "Sram.chk";
// Why a battery check whose prompt was declined ended (CommandResult::message).
inline constexpr const char kBatteryNotCheckedText[] =
    "the cartridge was not taken out and put back, so the battery was not checked (the save "
    "RAM holds the test pattern)";

inline constexpr int kBatteryPrompts = 10;  // the battery test goes on after this many prompts

// "Sram.chk" in the program's folder; when the file is not there and the folder cannot be
// written (an installed program), "Sram.chk" in the user's state folder (made if missing).
std::filesystem::path SramPatternFile(System& system);

// Busy-guarded: reads count x 16 KB and writes them to the file at `path`, replacing it
// whole (StoreReadBack). Fails, naming the file, when the writer was lost during the read (the
// file is left as it was) or when it cannot be written.
Status BackupSramToFile(CartJob& job, const std::filesystem::path& path, std::uint8_t firstBank,
                        std::uint32_t count);
// Busy-guarded: writes count x 16 KB from the file into the banks; what the file does not
// cover is written as kSramPadByte. Fails, naming the file, when it cannot be read (nothing
// is sent then).
Status RestoreSramFromFile(CartJob& job, const std::filesystem::path& path,
                           std::uint8_t firstBank, std::uint32_t count);

// Busy-guarded VerifySram with the pattern of the file at `path`. A missing file is made with
// a fresh pattern (the test still runs when it cannot be made); a short one is completed with
// kSramPadByte.
CheckOutcome CheckSramWithFile(CartJob& job, std::uint8_t firstBank, std::uint32_t n,
                               const std::filesystem::path& path);

// Busy-guarded: writes a fresh pattern, asks the user to take the cartridge out and put it
// back (the question QuestionId::kBatterySwap, until the cartridge answers with the
// identifier of the last detection, at most kBatteryPrompts times), then reads the pattern
// back. ProgressBattery reports. kDone when the pattern held, kCheckFailed with the failed
// block when not, kDeclined (nothing read back, the pattern left in the save RAM) when a prompt
// was answered with anything but OK.
CommandResult CheckBattery(CartJob& job, std::uint8_t firstBank, std::uint32_t n);

// The menu commands on the whole save RAM. The front end enables them only while a cartridge
// of known capacity is in the writer. They confirm ("This operation will destroy all saver ...") where said and
// show their result in a box.
CommandResult SramCheckCommand(CartJob& job, const std::filesystem::path& patternFile);
CommandResult BatteryCheckCommand(CartJob& job);
// The first run stores a fresh pattern in the file and the save RAM (after a confirmation);
// every run then compares the save RAM with the file.
CommandResult RecheckSramCommand(CartJob& job, const std::filesystem::path& patternFile);
// Writes the pattern file into the save RAM, making the file first (after a confirmation)
// when it is missing. Shows no result.
CommandResult WriteSramChkCommand(CartJob& job, const std::filesystem::path& patternFile);

}  // namespace qz
