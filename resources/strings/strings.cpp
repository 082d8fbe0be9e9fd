#include "qz/resources/strings.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <utility>
#include <vector>

#include "qz/resources/text_source.h"

// Marks a text of the table for the translation tools, which collect it in the context
// "qz::resources" (the namespace), as tr() texts of a class are collected in the class's.
#define QZ_TEXT(text) text

namespace qz::resources {
namespace {

struct Entry {
  std::uint32_t id;
  const char* text;
};

// Sorted by id.
constexpr Entry kTable[] = {
    {kCmdAddGame, QZ_TEXT("Add game files to the list\nAdd Game\nAdd")},
    {kCmdWriteAllGames, QZ_TEXT("Write the new games of the list to the cartridge\nWrite All Games\nWrite All")},
    {kCmdRemoveGame, QZ_TEXT("Remove the selected games from the list\nRemove Game\nRemove")},
    {kCmdWriteCurrentGame, QZ_TEXT("Write the selected game to the cartridge\nWrite Current Game")},
    {kCmdSaveAllGames, QZ_TEXT("Save every game of the cartridge into files\nSave All Games")},
    {kCmdSaveCurrentGame, QZ_TEXT("Read the selected game back from the cartridge into a file\nSave Current Game")},
    {kCmdBackupAllSram, QZ_TEXT("Back up the whole save RAM into a file\nBackup All Sram")},
    {kCmdBackupCurrentSram, QZ_TEXT("Back up the selected game's save into a file\nBackup Current Sram")},
    {kCmdBatteryCheck, QZ_TEXT("Check that the save RAM keeps its content while the cartridge is out\nBattery Check")},
    {kCmdDriverInstall, QZ_TEXT("Let this computer's users use the writer\nDriver Install")},
    {kCmdUpgrade, QZ_TEXT("Open the home page to look for a newer version\nUpgrade")},
    {kCmdRestoreCurrentSram, QZ_TEXT("Restore the selected game's save from a file\nRestore Sram for Current")},
    {kCmdBasicOptions, QZ_TEXT("Change the boot loader and save options\nBasic Options")},
    {kCmdLanguageDefault, QZ_TEXT("Set language to default.\nDefault")},
    {kCmdLanguageEnglish, QZ_TEXT("Set language to English\nEnglish")},
    {kCmdLanguageFrench, QZ_TEXT("Set language to French\nFrench")},
    {kCmdLanguageGerman, QZ_TEXT("Set language to German.\nGerman")},
    {kCmdLanguageChinese, QZ_TEXT("Set language to Chinese simple.\nChinese Simple")},
    {kCmdSramCheck, QZ_TEXT("Write a pattern into the save RAM and read it back\nSram Check")},
    {kCmdRomCheck, QZ_TEXT("Fill the flash with a pattern and read it back (destroys the games)\nROM Check")},
    {kCmdFormat, QZ_TEXT("Erase the cartridge's directory (destroys the games)\nFormat")},
    {kCmdStatus, QZ_TEXT("Check current card status\nStatus\nStatus")},
    {kCmdVirtualInsert, QZ_TEXT("Put the virtual writer's cartridge in\nInsert Cartridge")},
    {kCmdVirtualRemove, QZ_TEXT("Take the virtual writer's cartridge out\nRemove Cartridge")},
    {kCmdVirtualDeadBattery, QZ_TEXT("The save RAM is lost when the cartridge is taken out\nDead Battery")},
    {kCmdVirtualExport, QZ_TEXT("Save the cartridge's flash as one image an emulator can run\nExport Image")},
    {kCmdVirtualUnplug, QZ_TEXT("Take the writer away, as if its cable were pulled\nUnplug Writer")},
    {kCmdVerifyAfterWrite, QZ_TEXT("Read the games back after writing them and compare them with what was sent\nVerify After Write")},
    {kStrIdle, QZ_TEXT("Idle")},
    {kCmdAbout, QZ_TEXT("Display program information, version number and copyright\nAbout")},
    {kStrInstalled, QZ_TEXT("Driver install successful.")},
    {kStrSuccessCaption, QZ_TEXT("Success")},
    {kStrWarningCaption, QZ_TEXT("Warning")},
    {kStrInstallErrorCaption, QZ_TEXT("Error")},
    {kStrNoWriterPlugged, QZ_TEXT("No QZWriter found, please confirm you have pluged it in.")},
    {kStrFileNotFound, QZ_TEXT("File %s not found.")},
    {kStrUnknownError, QZ_TEXT("Unknown error, return code is  %.8x.")},
    {kStrUnsupportedOs, QZ_TEXT("Program can't support current OS")},
    {kStrConfirmInstall, QZ_TEXT("This operation will delete all driver for QZCard, do you wan't to continue?")},
    {kStrColumnIcon, " "},
    {kStrColumnFileName, QZ_TEXT("File Name")},
    {kStrColumnRomName, QZ_TEXT("ROM Name")},
    {kStrColumnRomSize, QZ_TEXT("ROM Size")},
    {kStrColumnSaverSize, QZ_TEXT("Saver Size")},
    {kStrColumnGoldenFinger, QZ_TEXT("Golden Finger")},
    {kStrRomFilter,
     QZ_TEXT("GBA ROM (*.gba)|*.gba|GBA BIN (*.bin)|*.bin|Zip Files (*.zip)|*.zip|All Supported  Files "
     "(*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|All Files (*.*)|*.*||")},
    {kStrSaveFilter,
     QZ_TEXT("QZ Save File(*.qzf)|*.qzf|MV Save File(*.mvf)|*.mvf|Emulator Save File(*.sav)|*.sav|All "
     "Supported  Files (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|All Files (*.*)|*.*||")},
    {kStrErrorCaption, QZ_TEXT("Error")},
    {kStrMainTitle, "RO Vaviv Edevezo"},
    {kStrConfirmCaption, QZ_TEXT("Confirm")},
    {kStrNoRoom, QZ_TEXT("This card has no room to write the following file:\n")},
    {kStrCheatColumnDescription, QZ_TEXT("Description")},
    {kStrCheatColumnOption, QZ_TEXT("Option")},
    {kStrCheatColumnAddress, QZ_TEXT("Address")},
    {kStrCheatColumnData, QZ_TEXT("Data")},
    {kStrCheatColumnEnable, QZ_TEXT("Enable")},
    {kStrCheatListCaption, QZ_TEXT("Set GoldFinger for %s")},
    {kStrCheatEnabled, QZ_TEXT("Enable")},
    {kStrCheatDisabled, QZ_TEXT("Disable")},
    {kStrCheatsDisabled, QZ_TEXT("Disabled")},
    {kStrCheatsPartEnabled, QZ_TEXT("Part Enabled")},
    {kStrCheatsAllEnabled, QZ_TEXT("All Enabled")},
    {kStrNoGoldenFinger, QZ_TEXT("No Golden Finger")},
    // Kept as it has always read: the first pattern is "*.gf", whatever the description says.
    {kStrCheatFilter, QZ_TEXT("Gold Finger File(*.gff, *.txt)|*.gf;*.txt|All Files (*.*)|*.*||")},
    {kStrCantSupport, QZ_TEXT("Can't Support")},
    {kStrStatusNoWriter, QZ_TEXT("No QZWriter found")},
    {kStrStatusNoCart, QZ_TEXT("No QZ cart found")},
    {kStrStatusCartFound, QZ_TEXT("Found QZ cart (Size : %.2fMB), RomSize remain: %.2fMB, SaverSize remain: %.0fKB")},
    {kStrProgressRead, QZ_TEXT("Current read progress : %.2f%% [%.2fM / %.2fM]")},
    {kStrProgressErase, QZ_TEXT("Current erase progress : %.2f%% [%.2fM / %.2fM]")},
    {kStrProgressWrite, QZ_TEXT("Current write progress : %.2f%% [%.2fM / %.2fM]")},
    {kStrProgressSramBackup, QZ_TEXT("SRAM backup : %.2f%% [%.2fM / %.2fM]")},
    {kStrProgressSramRestore, QZ_TEXT("SRAM restore progress : %.2f%% [%.2fM / %.2fM]")},
    {kStrProgressSramVerify, QZ_TEXT("SRAM verify progress : %.2f%%")},
    {kStrProgressBattery, QZ_TEXT("Battery check progress : %.2f%% [%.2fM / %.2fM]")},
    {kStrProgressFile, QZ_TEXT("     File : ")},
    {kStrProgressGame, QZ_TEXT("     Game : ")},
    {kStrProgressRestoreFile, QZ_TEXT("        File :")},
    {kStrProgressSeconds, QZ_TEXT("%lu sec")},
    {kStrBatteryPrompt, QZ_TEXT("Please remove cartridge, and insert after a while.")},
    {kStrBatteryCaption, QZ_TEXT("Battery Check")},
    {kStrRomChecker, QZ_TEXT("QZ Rom Checker")},
    {kStrBootLoaderName, QZ_TEXT("QZ Boot Loader")},
    {kStrFailedCaption, QZ_TEXT("Failed")},
    {kStrDestroyRoms, QZ_TEXT("This operation will destroy all roms, do you want to continue?")},
    {kStrDestroySaves, QZ_TEXT("This operation will destroy all saver, do you want to continue?")},
    {kStrRomVerified, QZ_TEXT("ROM verify successfully.")},
    {kStrRomVerifyFailed, QZ_TEXT("ROM verify failed. Failed block is %d.")},
    {kStrSramVerified, QZ_TEXT("Sram verify successfully.")},
    {kStrSramVerifyFailed, QZ_TEXT("Sram verify failed. Failed block is %d.")},
    {kStrBatteryChecked, QZ_TEXT("Battery checked successful.")},
    {kStrBatteryCheckFailed, QZ_TEXT("Check battery failed, failed at block %d.")},
    {kStrNoRomSelected, QZ_TEXT("No rom was selected.")},
    {kStrFileCantOpen, QZ_TEXT("File %s can't open\xE3\x80\x82")},  // ideographic full stop
    {kStrOverCapacity,
     QZ_TEXT("Total game size is larger than card size.\nProgram may write corrupted games.\nStill continue?")},
    {kStrCantOpenFile, QZ_TEXT("Can't open file %s, GetLastError() return %.8x.")},
    {kStrFolderNotWritable,
     QZ_TEXT("Cannot write %s: the folder %s does not exist or cannot be written.")},
    {kStrSaveFileTooLong,
     QZ_TEXT("The save file %s holds %llu bytes, but the game's save area holds %llu: the last %llu "
     "bytes would be dropped.\nRestore the first %llu bytes?")},
    {kStrSaveFileEmpty, QZ_TEXT("The save file %s is empty: nothing to restore.")},
    {kStrNoSaveArea, QZ_TEXT("%s has no save area.")},
    {kStrWriterLostRestore, QZ_TEXT("The writer was lost while restoring %s.")},
    {kStrRecoveryUnusable,
     QZ_TEXT("The recovery file %s of a write that was cut off was not used: %s. Delete it to write to "
     "this writer again.")},
    {kStrRecoveryOtherCart,
     QZ_TEXT("A write to the cartridge in this writer was cut off; %s holds the start of its erase "
     "block at %s, but the cartridge in the writer now does not match it, so nothing was "
     "restored. Put that cartridge back to restore it, or delete the file to give it up.")},
    {kStrRecoveryWriterLost,
     QZ_TEXT("The writer was lost while restoring the erase block at %s from %s; the restore is tried "
     "again when the writer is next connected.")},
    {kStrRecoveryNotRestored,
     QZ_TEXT("The erase block at %s did not read back as restored from %s; the file is kept and the "
     "restore is tried again when the writer is next connected.")},
    {kStrRecoveryNotRemoved, QZ_TEXT("%s. Delete it by hand.")},
    {kStrRecoveryRestored,
     QZ_TEXT("A write to this cartridge was cut off before it ended; the erase block at %s was "
     "restored from %s as it was before that write. The games already on the cartridge are "
     "whole; the games of that write are not on it.")},
    {kStrVerifyFailed,
     QZ_TEXT("Verify failed: %s does not read back as it was written (first difference at "
     "0x%06X). The games after it were not written. The cartridge's flash may be worn or "
     "faulty: ROM Check tests it.")},
    {kStrNotOnCartridge,
     QZ_TEXT("%s is not on the cartridge: it is a file still to be written. Only a game on the "
     "cartridge can be read back or have its save backed up or restored; nothing was "
     "transferred.")},
    {kStrSelectionNotOnCartridge,
     QZ_TEXT("Backup and restore work on games on the cartridge; this row is a file not yet "
     "written.")},
    {kStrReadCutFileKept,
     QZ_TEXT("The writer was lost while reading from the cartridge; %s was left as it was.")},
    {kStrReadCutNoFile,
     QZ_TEXT("The writer was lost while reading from the cartridge; %s was not written.")},
    {kStrImagePastFlash,
     QZ_TEXT("The directory entry of %s is damaged: it claims %u bytes from 0x%06X, past the end "
     "of the %u-byte flash. Nothing was read or written.")},
    {kStrSavePastSram,
     QZ_TEXT("The directory entry of %s is damaged: its save area (units %u to %u) runs past the "
     "end of the %u-byte save RAM. Nothing was read or written.")},
    {kStrSelectionDamaged,
     QZ_TEXT("This game's directory entry is damaged: it claims more than the cartridge holds.")},
    {kStrFlashNeverReady,
     QZ_TEXT("The cartridge's flash did not report ready within 10 seconds: the job was stopped "
     "there and did not finish. Check that the cartridge sits firmly in the writer; ROM Check "
     "tests its flash.")},
    {kStrRecoveryBlankBlock,
     QZ_TEXT("A write to a cartridge in this writer was cut off; %s holds the start of its "
     "erase block at %s. The cartridge in the writer is blank there, as any blank cartridge "
     "is, so it cannot be told whether it is that cartridge. Put the block back onto this "
     "cartridge? Answer No if it is another one: nothing is written and the file is kept.")},
    {kStrRulesFileUnusable, QZ_TEXT("The rules file %s cannot be used: %s.")},
    {kStrCommandStopped,
     QZ_TEXT("The command was stopped by an unexpected error: %s\n\nThe manager goes on; what the "
     "command had not done yet was not done.")},
    {kStrUnknownCause, QZ_TEXT("an error of unknown kind")},
    {kStrCheatsNotSaved,
     QZ_TEXT("The cheat codes could not be saved: %s\n\nThe changes stay with the game while it "
     "is in the list and are lost when it leaves the list.")},
    {kStrSettingsSetAside,
     QZ_TEXT("The settings file %s was damaged (%s). It was kept as %s, and the manager starts "
     "with the default settings.")},
    {kStrSettingsDamagedKept,
     QZ_TEXT("The settings file %s is damaged (%s) and could not be set aside (%s). The manager "
     "starts with the default settings and cannot save them until the file is removed.")},
    {kStrSettingsUnreadable,
     QZ_TEXT("The settings could not be read: %s\n\nThe manager starts with the default settings.")},
    {kStrSettingsNotSaved,
     QZ_TEXT("The settings could not be saved: %s\n\nChanges made now are lost when the manager "
     "closes.")},
    {kStrFilesNotAddedNoWriter,
     QZ_TEXT("No writer is connected, so these files were not added to the list:")},
    {kStrFilesNotAddedNoCart,
     QZ_TEXT("The writer holds no cartridge, so these files were not added to the list:")},
    {kStrNoLoaderOnCart,
     QZ_TEXT("The cartridge holds a game written without the boot loader: no game can be added "
     "behind it. Format the cartridge first, or write one game alone without the boot loader.")},
    {kStrRecoveryNotKept,
     QZ_TEXT("Nothing was written: the recovery file that keeps the games on the cartridge safe "
     "while games are appended could not be written (%s).")},
    {kStrRecoveryNotUndone,
     QZ_TEXT("Nothing was written: a write that was cut off is not yet undone (see the message "
     "before this one).")},
    {kStrWriteNotGbaImage,
     QZ_TEXT("%s is not a GBA image (its header has neither the GBA logo nor the fixed byte 0x96 "
     "at 0xB2); it was not written.")},
    {kStrWriteWriterLost, QZ_TEXT("The writer was lost during the write.")},
    {kStrGameNotWritten, QZ_TEXT("%s was not written.")},
    {kStrUndoPending,
     QZ_TEXT("The games already on the cartridge are put back as they were when the writer is "
     "next connected.")},
    {kStrRecoveryNotRemovedAfterWrite,
     QZ_TEXT("The recovery file could not be removed (%s). Delete it before the writer is next "
     "used, or the games just written are taken off the cartridge again.")},
    {kStrWriteNoRoom,
     QZ_TEXT("There was no room left on the cartridge for %s (its flash, its save RAM or the boot "
     "loader menu is full); it was not written.")},
    {kStrLogoPut,
     QZ_TEXT("%s: the header lacked the GBA logo, which was put in place (the menu finds games by "
     "it).")},
    {kStrAddMissing, QZ_TEXT("The file %s does not exist.")},
    {kStrAddNotGbaImage,
     QZ_TEXT("The file %s is not a GBA image: its header has neither the GBA logo nor the fixed "
     "byte 0x96 at 0xB2.")},
    {kStrAddNoFlashRoom,
     QZ_TEXT("%s: with it the games would take more than the %u MB of flash a write can use.")},
    {kStrAddNoSaveRoom,
     QZ_TEXT("The save RAM has no room for the save area of %s: its %u units of 16 KB would end at "
     "unit %u, past the %u units (256 KB) the save RAM holds.")},
    {kStrAddNoMenuSlot, QZ_TEXT("The boot loader menu has no room for %s: it lists at most %u games.")},
    {kStrInformationCaption, QZ_TEXT("Information")},
    {kStrOfferVirtualWriter,
     QZ_TEXT("No writer is attached. Make a virtual writer with a simulated 32 MB cartridge in "
     "%s, so that every command can be tried without hardware?\n\nA real writer plugged in "
     "later is used instead of it.")},
    {kStrVirtualWriterNotMade, QZ_TEXT("The virtual writer could not be made in %s: %s")},
    {kStrRecoveryEndsInHeader, QZ_TEXT("it ends inside its header")},
    {kStrRecoveryPastChecksum, QZ_TEXT("its header goes on behind its checksum")},
    {kStrRecoveryOldFormat,
     QZ_TEXT("it was written by an older version of this program, whose files do not say enough "
     "to restore a block safely")},
    {kStrRecoveryNotOurs, QZ_TEXT("it is not a recovery file of this program")},
    {kStrRecoveryBadHeader, QZ_TEXT("its header lacks a line or holds a bad number")},
    {kStrRecoveryStrangeLine, QZ_TEXT("its header holds a line of no recovery file")},
    {kStrRecoveryBadChecksum, QZ_TEXT("it does not match its checksum")},
    {kStrRecoveryBadBlock, QZ_TEXT("its block address or length is impossible")},
    {kStrRecoveryBadLength, QZ_TEXT("it does not hold the bytes its header names")},
    {kStrRecoveryNotAsWritten, QZ_TEXT("it is not as this program writes it")},
    {kStrRecoveryOtherWriter, QZ_TEXT("it was written for another writer (%s)")},
    {kStrFileIsFolder, QZ_TEXT("it is a folder, not a file")},
    {kStrFileNotRegular, QZ_TEXT("it is not a regular file")},
    {kStrFileTooLarge, QZ_TEXT("it is larger than %llu bytes")},
    {kStrFileNotReadable, QZ_TEXT("it cannot be read (%s)")},
    {kStrRulesNoLoader, QZ_TEXT("it does not name the loader (%s)")},
    {kStrFileNotRemoved, QZ_TEXT("%s cannot be removed: %s")},
    {kStrFolderNotMade, QZ_TEXT("the folder %s cannot be made: %s")},
    {kStrFileNotWritten, QZ_TEXT("%s cannot be written: %s")},
    {kStrDatVerified, QZ_TEXT("Verified")},
    {kStrDatBadDumpMark, QZ_TEXT("Bad dump")},
    {kStrDatDiffersMark, QZ_TEXT("Differs")},
    {kStrDatUnknownMark, QZ_TEXT("Unknown")},
    {kStrDatColumn, QZ_TEXT("Database")},
    {kStrDatKnown, QZ_TEXT("Known dump: %s")},
    {kStrDatKnownBad, QZ_TEXT("Known bad dump: %s")},
    {kStrDatSizeDiffers, QZ_TEXT("Matches no entry; the nearest is %s of %llu bytes (this dump has %llu)")},
    {kStrDatChecksumDiffers, QZ_TEXT("Matches no entry; the nearest is %s of %llu bytes, whose checksums differ")},
    {kStrDatNoEntry, QZ_TEXT("Matches no entry of the database")},
    {kStrDatNotUsable, QZ_TEXT("The ROM database %s cannot be used: %s.")},
    {kStrDatNotXml, QZ_TEXT("it is not well-formed XML (%s, at byte %llu)")},
    {kStrDatNotDatafile, QZ_TEXT("it is no ROM database: its root element is <%s>, not <datafile>")},
    {kStrDatInternalSubset, QZ_TEXT("it declares a document type of its own (a DOCTYPE with an internal subset, where entities are defined), which a ROM database never needs")},
    {kStrDatEntity, QZ_TEXT("it refers to the entity &%s;, which a ROM database never needs")},
    {kStrDatBadSize, QZ_TEXT("the ROM %s has a size that is not a number of bytes (%s)")},
    {kStrDatBadCrc, QZ_TEXT("the ROM %s has a crc that is not 8 hex digits (%s)")},
    {kStrDatBadSha1, QZ_TEXT("the ROM %s has a sha1 that is not 40 hex digits (%s)")},
    {kStrDatNoRoms, QZ_TEXT("it lists no ROM with a checksum")},
    {kStrDatFilter, QZ_TEXT("ROM Databases (*.dat,*.xml)|*.dat;*.xml|All Files (*.*)|*.*||")},
    {kStrJobLogCaption, QZ_TEXT("Job Log")},
    {kStrJobLogTime, QZ_TEXT("Time (UTC)")},
    {kStrJobLogWriter, QZ_TEXT("Writer")},
    {kStrJobLogCommand, QZ_TEXT("Command")},
    {kStrJobLogGames, QZ_TEXT("Games")},
    {kStrJobLogOutcome, QZ_TEXT("Outcome")},
    {kStrJobLogSeconds, QZ_TEXT("Seconds")},
    {kStrJobLogHardwareSeconds, QZ_TEXT("On a real writer (s, modelled)")},
    {kCmdJobLog, QZ_TEXT("Show the jobs run on the writers, the last one at the bottom\nJob Log")},
};

constexpr bool kSorted = std::is_sorted(std::begin(kTable), std::end(kTable),
                                        [](const Entry& a, const Entry& b) { return a.id < b.id; });
static_assert(kSorted);

const TextSource* gSource = nullptr;

const Entry* Find(std::uint32_t id) {
  auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                             [](const Entry& entry, std::uint32_t key) { return entry.id < key; });
  return it == std::end(kTable) || it->id != id ? nullptr : it;
}

constexpr std::array<std::uint32_t, std::size(kTable)> kIds = [] {
  std::array<std::uint32_t, std::size(kTable)> ids{};
  for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = kTable[i].id;
  return ids;
}();

}  // namespace

void SetTextSource(const TextSource* source) { gSource = source; }

std::string_view EnglishText(std::uint32_t id) {
  const Entry* entry = Find(id);
  return entry != nullptr ? entry->text : std::string_view();
}

std::string Text(std::uint32_t id) {
  const Entry* entry = Find(id);
  if (entry == nullptr) return {};
  return gSource != nullptr ? gSource->Translate(id, entry->text) : std::string(entry->text);
}

std::span<const std::uint32_t> TextIds() { return kIds; }

std::optional<std::string> Conversions(std::string_view format) {
  // Each conversion by its position: numbered ("%2$s") or in turn.
  std::vector<std::string> byPosition;
  bool numbered = false;
  bool unnumbered = false;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i == format.size()) return std::nullopt;
    if (format[i] == '%') continue;
    std::size_t position = next++;
    std::size_t digits = i;
    while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9') ++digits;
    if (digits < format.size() && format[digits] == '$' && digits > i) {
      position = std::stoul(std::string(format.substr(i, digits - i))) - 1;
      numbered = true;
      i = digits + 1;
    } else {
      unnumbered = true;
    }
    while (i < format.size() && std::string_view("-+ #0123456789.").find(format[i]) != std::string_view::npos) ++i;
    std::string conversion;
    while (i < format.size() && std::string_view("hlzjt").find(format[i]) != std::string_view::npos) {
      conversion += format[i++];
    }
    if (i == format.size() || std::string_view("diuxXfsc").find(format[i]) == std::string_view::npos) {
      return std::nullopt;
    }
    conversion += format[i];
    if (position >= 64) return std::nullopt;
    if (byPosition.size() <= position) byPosition.resize(position + 1);
    if (!byPosition[position].empty()) return std::nullopt;
    byPosition[position] = conversion;
  }
  if (numbered && unnumbered) return std::nullopt;
  std::string joined;
  for (const std::string& conversion : byPosition) {
    if (conversion.empty()) return std::nullopt;  // a skipped argument
    if (!joined.empty()) joined += ' ';
    joined += conversion;
  }
  return joined;
}

std::string Format(std::uint32_t id, ...) {
  const Entry* entry = Find(id);
  if (entry == nullptr) return {};
  std::string format = Text(id);
  if (Conversions(format) != Conversions(entry->text)) format = entry->text;
  va_list args;
  va_start(args, id);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format.c_str(), args);
  va_end(args);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  std::vsnprintf(out.data(), out.size() + 1, format.c_str(), again);
  va_end(again);
  return out;
}

}  // namespace qz::resources
