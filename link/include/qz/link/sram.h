// Save RAM: reading and writing runs of 16 KB banks, to and from memory and files, the
// two-stage pattern test, the battery test, and the four menu commands that test the whole
// save RAM with the pattern file "Sram.chk".
//
// A run of banks is a first bank and a byte length: the last bank may be partly used. Bank
// numbers are one byte and wrap. failedBlock counts from the run's first bank.
#pragma once

#include <cstdint>
#include <filesystem>

#include "qz/link/job.h"
#include "qz/platform/result.h"
#include "qz/platform/system.h"
#include "qz_protocol.h"

namespace qz {

inline constexpr std::uint32_t kSramBankSize = QZ_SRAM_BANK_SIZE;  // 16 KB
inline constexpr std::uint32_t kSramQuickBytes = 64;  // the quick stage tests each bank's start
// Fill of the banks a short restore file or a short pattern file does not cover: the value
// of erased save RAM, so that no bytes of an earlier job are written by chance.
inline constexpr std::uint8_t kSramPadByte = 0xFF;
inline constexpr const char kSramPatternFileName[] = "Sram.chk";
inline constexpr int kBatteryPrompts = 10;  // the test goes on after this many prompts

inline constexpr const char kBatteryPromptText[] = "Please remove cartridge, and insert after a while.";
inline constexpr const char kBatteryPromptCaption[] = "Battery Check";
// Why a battery check whose prompt was declined ended (CommandResult::message).
inline constexpr const char kBatteryNotCheckedText[] =
    "the cartridge was not taken out and put back, so the battery was not checked (the save "
    "RAM holds the test pattern)";
inline constexpr const char kDestroySavesText[] = "This operation will destroy all saver, do you want to continue?";

// "Sram.chk" in the program's folder.
std::filesystem::path SramPatternFile(System& system);

// Reads n bytes from the banks from firstBank on, one bank per request, with a
// ProgressSramBackup report per bank.
void ReadSram(LinkJob& job, std::uint8_t* buffer, std::uint32_t n, std::uint8_t firstBank);
// Writes n bytes into the banks, with ProgressSramRestore reports. The writer may hand back
// different bytes in the request's buffer; they land in `data`.
void WriteSram(LinkJob& job, std::uint8_t* data, std::uint32_t n, std::uint8_t firstBank);

// Busy-guarded: reads count x 16 KB and writes them to the file at `path`, replacing it
// whole. Fails, naming the file, when it cannot be written.
Status BackupSramToFile(LinkJob& job, const std::filesystem::path& path, std::uint8_t firstBank,
                        std::uint32_t count);
// Busy-guarded: writes count x 16 KB from the file into the banks; what the file does not
// cover is written as kSramPadByte. Fails, naming the file, when it cannot be read (nothing
// is sent then).
Status RestoreSramFromFile(LinkJob& job, const std::filesystem::path& path,
                           std::uint8_t firstBank, std::uint32_t count);

// Writes the pattern and reads it back: first the first 64 bytes of each bank (a failure here
// ends the test without a progress report), then whole banks with ProgressSramVerify reports
// from 0 to 50 % while writing and 50 to 100 % while reading. False with failedBlock set
// at the first bank that does not hold its part.
bool VerifySram(LinkJob& job, const std::uint8_t* pattern, std::uint32_t n,
                std::uint8_t firstBank);
// Busy-guarded VerifySram with the pattern of the file at `path`. A missing file is made with
// a fresh pattern (the test still runs when it cannot be made); a short one is completed with
// kSramPadByte.
bool CheckSramWithFile(LinkJob& job, std::uint8_t firstBank, std::uint32_t n,
                       const std::filesystem::path& path);
// Busy-guarded: writes a fresh pattern, asks the user to take the cartridge out and put it
// back (until the cartridge answers with the identifier of the last detection, at most
// kBatteryPrompts times), then reads the pattern back. ProgressBattery reports. kDone when
// the pattern held, kCheckFailed with failedBlock set when not, kDeclined (nothing read back,
// the pattern left in the save RAM) when a prompt was answered with anything but OK.
JobOutcome CheckBattery(LinkJob& job, std::uint8_t firstBank, std::uint32_t n);

// The menu commands on the whole save RAM. The front end enables them only while a cartridge
// of known capacity is in the writer. They confirm with kDestroySavesText where said and
// show their result in a box.
CommandResult SramCheckCommand(LinkJob& job, const std::filesystem::path& patternFile);
CommandResult BatteryCheckCommand(LinkJob& job);
// The first run stores a fresh pattern in the file and the save RAM (after a confirmation);
// every run then compares the save RAM with the file.
CommandResult RecheckSramCommand(LinkJob& job, const std::filesystem::path& patternFile);
// Writes the pattern file into the save RAM, making the file first (after a confirmation)
// when it is missing. Shows no result.
CommandResult WriteSramChkCommand(LinkJob& job, const std::filesystem::path& patternFile);

}  // namespace qz
