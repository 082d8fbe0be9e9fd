#include "qz/resources/strings.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <type_traits>

#include "qz/resources/text_source.h"

// Marks a text of the table for the translation tools, which collect it in the context
// "qz::resources" (the namespace), as tr() texts of a class are collected in the class's.
#define QZ_TEXT(text) text

namespace qz::resources {
namespace {

// The most arguments a text takes.
constexpr std::size_t kMaxArguments = 16;

// One printf conversion of a format.
struct Conversion {
  std::size_t begin = 0;     // its '%'
  std::size_t flags = 0;     // its flags, width and precision begin here, behind any "N$"
  std::size_t end = 0;       // behind its letter
  std::size_t argument = 0;  // the argument it shows, from 0
  std::string_view code;     // the length modifier and the letter: "s", "llu"
};

// The conversions of a format in the order of the text; not `ok` when the format mixes
// numbered and unnumbered arguments, shows one argument twice or skips one, or has a
// conversion the texts do not use.
struct ParsedFormat {
  bool ok = false;
  std::size_t count = 0;
  std::array<Conversion, kMaxArguments> conversions{};

  constexpr std::string_view CodeOf(std::size_t argument) const {
    for (std::size_t i = 0; i < count; ++i) {
      if (conversions[i].argument == argument) return conversions[i].code;
    }
    return {};
  }
};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr ParsedFormat Parse(std::string_view format) {
  ParsedFormat parsed;
  std::array<bool, kMaxArguments> shown{};
  bool numbered = false;
  bool unnumbered = false;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    const std::size_t begin = i;
    if (++i == format.size()) return {};
    if (format[i] == '%') continue;
    std::size_t argument = next++;
    std::size_t digits = i;
    while (digits < format.size() && IsDigit(format[digits]) && digits - i < 3) ++digits;
    if (digits < format.size() && format[digits] == '$' && digits > i) {
      argument = 0;
      for (std::size_t d = i; d < digits; ++d) argument = argument * 10 + static_cast<std::size_t>(format[d] - '0');
      if (argument == 0) return {};
      --argument;
      numbered = true;
      i = digits + 1;
    } else {
      unnumbered = true;
    }
    const std::size_t flags = i;
    while (i < format.size() && std::string_view("-+ #0123456789.").find(format[i]) != std::string_view::npos) ++i;
    const std::size_t code = i;
    while (i < format.size() && std::string_view("hlzjt").find(format[i]) != std::string_view::npos) ++i;
    if (i == format.size() || std::string_view("diuxXfsc").find(format[i]) == std::string_view::npos) {
      return {};
    }
    if (argument >= kMaxArguments || shown[argument] || parsed.count == kMaxArguments) return {};
    shown[argument] = true;
    parsed.conversions[parsed.count++] = {begin, flags, i + 1, argument, format.substr(code, i + 1 - code)};
  }
  if (numbered && unnumbered) return {};
  for (std::size_t argument = 0; argument < parsed.count; ++argument) {
    if (!shown[argument]) return {};  // a skipped argument
  }
  parsed.ok = true;
  return parsed;
}

// Whether conversion `code` shows an argument of type T (the types of TextId).
template <typename T>
constexpr bool Shows(std::string_view code) {
  if constexpr (std::is_same_v<T, std::string_view>) return code == "s";
  if constexpr (std::is_same_v<T, int>) return code == "d" || code == "i" || code == "c";
  if constexpr (std::is_same_v<T, unsigned>) return code == "u" || code == "x" || code == "X";
  if constexpr (std::is_same_v<T, unsigned long>) return code == "lu" || code == "lx" || code == "lX";
  if constexpr (std::is_same_v<T, unsigned long long>) {
    return code == "llu" || code == "llx" || code == "llX";
  }
  if constexpr (std::is_same_v<T, double>) return code == "f";
  return false;
}

template <typename... Args>
constexpr bool ConversionsFit(std::string_view text) {
  const ParsedFormat parsed = Parse(text);
  if (!parsed.ok || parsed.count != sizeof...(Args)) return false;
  std::size_t argument = 0;
  return (Shows<Args>(parsed.CodeOf(argument++)) && ...);
}

static_assert(ConversionsFit<std::string_view, unsigned long long>("%s holds %llu bytes"));
static_assert(ConversionsFit<std::string_view, std::string_view>("%2$s at %1$s"));
static_assert(ConversionsFit<double>("%.2f%%"));
static_assert(!ConversionsFit<int>("%s"), "another type");
static_assert(!ConversionsFit<unsigned long long>("%u"), "another length");
static_assert(!ConversionsFit<int, int>("%d"), "an argument too many");
static_assert(!ConversionsFit<>("%d"), "an argument too few");

struct Entry {
  std::uint32_t id;
  const char* text;

  // A table entry whose English text does not take its id's argument types is no constant,
  // and the table does not compile.
  template <typename... Args>
  consteval Entry(TextId<Args...> typed, const char* english) : id(typed), text(english) {
    if (!ConversionsFit<Args...>(english)) throw "the text's conversions do not take its id's argument types";
  }
};

// Sorted by id.
constexpr Entry kTable[] = {
    {kCmdAddGame, QZ_TEXT("Add game files to the list\nAdd Game\nAdd")},
    {kCmdWriteAllGames, QZ_TEXT("Write the new games of the list to the cartridge\nWrite All Games\nWrite All")},
    {kCmdRemoveGame, QZ_TEXT("Remove the selected games from the list\nRemove Game\nRemove")},
    {kCmdWriteCurrentGame, QZ_TEXT("Write the selected game to the cartridge\nWrite Current Game")},
    {kCmdSaveAllGames, QZ_TEXT("Read every game of the cartridge back into a folder\nSave All Games")},
    {kCmdSaveCurrentGame, QZ_TEXT("Read the selected game back from the cartridge into a file\nSave Current Game")},
    {kCmdBackupAllSram, QZ_TEXT("Back up every game's save into a folder\nBackup All Sram")},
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
    {kCmdRestoreAllSram, QZ_TEXT("Put the saves of a Backup All Sram folder back onto their games\nRestore All Sram")},
    {kCmdRestoreFromSnapshot, QZ_TEXT("Put saves back from a snapshot kept before a job\nRestore From Snapshot")},
    {kCmdKeepSnapshots, QZ_TEXT("Keep the whole save RAM as a snapshot before every job that can change it\nKeep Save Snapshots")},
    {kCmdDropSaveFile, QZ_TEXT("Write the selected game without the save file found beside it\nDrop Save File")},
    {kCmdApplyChanges, QZ_TEXT("Write the list's changes to the cartridge in place: games removed, moved and added between others\nApply Changes\nApply")},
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
     QZ_TEXT("The recovery file could not be removed (%s). The games just written are whole on "
     "the cartridge; delete the file, as writes are refused while it stays.")},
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
    {kStrFileUnusable, QZ_TEXT("The file %s cannot be used: %s.")},
    {kStrFileMissing, QZ_TEXT("it does not exist")},
    {kStrFileCutShort, QZ_TEXT("it got shorter while it was read")},
    {kStrCheatFolderNotMade, QZ_TEXT("Cannot make the cheat folder %s for %s: %s")},
    {kStrNoCheatsToSave, QZ_TEXT("There are no cheats to save.")},
    {kStrCheatsHaveNoFile, QZ_TEXT("The cheats have no file to be saved to.")},
    {kStrSettingsDamaged,
     QZ_TEXT("The settings file %s is damaged (%s). It is left as it is and no setting is saved "
     "until it is repaired or removed.")},
    {kStrSettingsLine, QZ_TEXT("line %u: %s")},
    {kStrSettingsEmpty, QZ_TEXT("the file is empty")},
    {kStrSettingsCutShort, QZ_TEXT("the file ends early (it is cut short)")},
    {kStrSettingsNotOurs, QZ_TEXT("not a registry file (\"QZREG 1\" expected)")},
    {kStrSettingsAfterEnd, QZ_TEXT("text after the end line")},
    {kStrSettingsBadValue, QZ_TEXT("a value this program cannot read")},
    {kStrSettingsBadLine, QZ_TEXT("unreadable line")},
    {kStrEepromQuestion,
     QZ_TEXT("This game probably does not have EEPROM saving support!\n\nContinue EEPROM patching?")},
    {kStrEepromCaption, QZ_TEXT("FAT")},
    {kStrVirtualLine, QZ_TEXT("\"%s\" line %u: %s")},
    {kStrVirtualNoKeyValue, QZ_TEXT("expected key=value")},
    {kStrVirtualCapacity, QZ_TEXT("unknown capacity \"%s\" (16, 32 or 64 MB)")},
    {kStrVirtualModel, QZ_TEXT("unknown cartridge model \"%s\" (1 or 2)")},
    {kStrVirtualOneOf, QZ_TEXT("%s must be one of: %s")},
    {kStrVirtualNumber, QZ_TEXT("%s must be a number")},
    {kStrVirtualNumbers, QZ_TEXT("%s must be numbers separated by commas")},
    {kStrVirtualUnknownSetting, QZ_TEXT("unknown setting \"%s\"")},
    {kStrVirtualLacks, QZ_TEXT("\"%s\" lacks %s")},
    {kStrVirtualFlashSize, QZ_TEXT("\"%s\" holds %llu bytes; a %u MB cartridge needs %llu")},
    {kStrVirtualSramSize, QZ_TEXT("\"%s\" holds %llu bytes; the save RAM needs %llu")},
    {kStrVirtualNoSuchCartridge,
     QZ_TEXT("cannot make \"%s\": no cartridge holds %u bytes (16, 32 or 64 MB)")},
    {kStrVirtualNotAFolder, QZ_TEXT("\"%s\" exists and is not a folder")},
    {kStrVirtualNotEmpty, QZ_TEXT("\"%s\" is not empty; choose a new folder")},
    {kStrVirtualMissing, QZ_TEXT("virtual writer folder \"%s\" does not exist")},
    {kStrVirtualHalfMade,
     QZ_TEXT("\"%s\" is not a virtual writer folder, or was left half-made: %s is missing")},
    {kStrVirtualWrongSize, QZ_TEXT("%s should hold %llu bytes")},
    {kStrVirtualNotMapped, QZ_TEXT("cannot map %s: %s")},
    {kStrVirtualBusy,
     QZ_TEXT("The virtual writer \"%s\" is busy: another program (or another qz) is using it.")},
    {kStrVirtualBusyBy,
     QZ_TEXT("The virtual writer \"%s\" is busy: another program (%s, process %s) is using it.")},
    {kStrVirtualNotLocked, QZ_TEXT("Cannot lock the virtual writer \"%s\": %s")},
    {kStrArchiveUnusable, QZ_TEXT("The archive %s cannot be used: %s.")},
    {kStrArchiveTruncated, QZ_TEXT("The archive %s is truncated.")},
    {kStrArchiveNotZip,
     QZ_TEXT("The archive %s is not a ZIP archive (no end of central directory).")},
    {kStrArchiveVolumes, QZ_TEXT("The archive %s spans several volumes, which is not supported.")},
    {kStrArchiveZip64, QZ_TEXT("The archive %s uses the ZIP64 format, which is not supported.")},
    {kStrArchiveDirectoryOutside,
     QZ_TEXT("The archive %s is damaged: its central directory lies outside the file.")},
    {kStrArchiveDirectoryCut,
     QZ_TEXT("The archive %s is damaged: its central directory is cut short.")},
    {kStrArchiveNameOutside,
     QZ_TEXT("The archive %s holds a member whose name leads outside the folder: %s.")},
    {kStrArchiveLink, QZ_TEXT("The archive %s holds a link, which is not extracted: %s.")},
    {kStrArchiveFolderNotMade,
     QZ_TEXT("The archive %s cannot be extracted: the folder %s cannot be made.")},
    {kStrArchiveFileNotWritten,
     QZ_TEXT("The archive %s cannot be extracted: the file %s cannot be written (%s).")},
    {kStrArchiveEncrypted, QZ_TEXT("The archive %s holds an encrypted member: %s.")},
    {kStrArchiveNamedMethod,
     QZ_TEXT("The archive %s holds a member compressed with a method that is not supported (%s, "
     "method %u): %s.")},
    {kStrArchiveMethod,
     QZ_TEXT("The archive %s holds a member compressed with a method that is not supported (method "
     "%u): %s.")},
    {kStrArchiveMemberOutside,
     QZ_TEXT("The archive %s is damaged: member %s lies outside the file.")},
    {kStrArchiveNoLocalHeader,
     QZ_TEXT("The archive %s is damaged: member %s has no local header.")},
    {kStrArchiveDataOutside,
     QZ_TEXT("The archive %s is damaged: the data of member %s lie outside the file.")},
    {kStrArchiveSizesDiffer,
     QZ_TEXT("The archive %s is damaged: the sizes of stored member %s differ.")},
    {kStrArchiveMoreData,
     QZ_TEXT("The archive %s is damaged: member %s holds more data than its entry says.")},
    {kStrArchiveNoInflater, QZ_TEXT("The archive %s cannot be inflated: zlib failed to start.")},
    {kStrArchiveEndsEarly, QZ_TEXT("The archive %s is damaged: the data of member %s end early.")},
    {kStrArchiveNotInflated,
     QZ_TEXT("The archive %s is damaged: member %s cannot be inflated (%s).")},
    {kStrArchiveLessData,
     QZ_TEXT("The archive %s is damaged: member %s holds less data than its entry says.")},
    {kStrArchiveCrc, QZ_TEXT("The archive %s is damaged: member %s fails its CRC check.")},
    {kStrArchiveMemberTooLarge,
     QZ_TEXT("The archive %s holds %s, which is too large for an image (%u bytes).")},
    {kStrArchiveNoImageNoMembers,
     QZ_TEXT("The archive %s holds no image: member names are matched with a lower-case \".gba\", "
     "and it holds no members.")},
    {kStrArchiveNoImage,
     QZ_TEXT("The archive %s holds no image: member names are matched with a lower-case \".gba\"; it "
     "holds %s.")},
    {kStrArchiveMoreMembers, QZ_TEXT("%s and %u more")},
    {kStrPlugInUnusable, QZ_TEXT("The plug-in for %s cannot be used. %s")},
    {kStrPlugInAnswerUnusable,
     QZ_TEXT("The plug-in %s took %s but its answer cannot be used: %s.")},
    {kStrPlugInTextUnended, QZ_TEXT("a text without its end")},
    {kStrPlugInNoImage, QZ_TEXT("no image file at the path it gave")},
    {kStrPlugInRomSize, QZ_TEXT("a ROM size of %u bytes")},
    {kStrPlugInSaveUnits, QZ_TEXT("%u save units, more than %u")},
    {kStrImageFileEmpty, QZ_TEXT("The file %s is empty.")},
    {kStrTempFolderNotMade, QZ_TEXT("Cannot make a temporary folder in %s")},
    {kStrUsbUnusable, QZ_TEXT("Cannot use USB (libusb): %s")},
    {kStrWriterNoPermission,
     QZ_TEXT("Cannot open the writer %s: permission denied. Install the udev rule 60-qz-writer.rules "
     "(shipped in packaging/udev/) into /etc/udev/rules.d/, run \"udevadm control --reload "
     "&& udevadm trigger\" as root, then plug the writer in again (README, \"The real "
     "writer\").")},
    {kStrWriterBusy,
     QZ_TEXT("Cannot open the writer %s: another program (or another qz) is using it.")},
    {kStrWriterUnplugged, QZ_TEXT("Cannot open the writer %s: it was unplugged.")},
    {kStrWriterNotOpened, QZ_TEXT("Cannot open the writer %s: %s.")},
    {kStrVirtualErased, QZ_TEXT("the flash of %s is erased: nothing to export")},
    {kStrRecoveryStillThere,
     QZ_TEXT("The recovery file %s of a write that was cut off is still there (see the message "
     "before this one); nothing was written.")},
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
    {kStrManifestUnusable, QZ_TEXT("The manifest %s cannot be used: %s")},
    {kStrManifestNotOurs, QZ_TEXT("it is no save folder manifest this program wrote")},
    {kStrManifestListsGames, QZ_TEXT("it lists read-back games, not saves")},
    {kStrManifestListsSaves, QZ_TEXT("it lists saves, not read-back games")},
    {kStrFolderFileDamaged, QZ_TEXT("%s does not match the checksum its manifest names")},
    {kStrSnapshotNotKept, QZ_TEXT("No save snapshot could be kept in %s: %s")},
    {kStrSnapshotUnknown, QZ_TEXT("There is no snapshot %s.")},
    {kStrSnapshotDamaged, QZ_TEXT("Snapshot %s is damaged: %s")},
    {kStrSaveKeptLine, QZ_TEXT("Slot %u, %s: save kept in %s")},
    {kStrGameReadLine, QZ_TEXT("Slot %u, %s: game read into %s")},
    {kStrSaveRestoredLine, QZ_TEXT("Slot %u, %s: save put back (kept from slot %u)")},
    {kStrSaveSkippedGone, QZ_TEXT("Slot %u, %s: skipped, the game is not on this cartridge")},
    {kStrSaveSkippedNoArea, QZ_TEXT("Slot %u, %s: skipped, the game has no save area now")},
    {kStrSaveSkippedTooSmall, QZ_TEXT("Slot %u, %s: skipped, the game's save area is smaller than the save")},
    {kStrSaveSkippedDamaged, QZ_TEXT("Slot %u, %s: skipped, %s")},
    {kStrUnknownSlot, QZ_TEXT("Slot %u: no save was kept from that slot")},
    {kStrSnapshotKept, QZ_TEXT("The saves were kept first in snapshot %s; Restore From Snapshot (qz snapshots restore %s) brings them back.")},
    {kStrSnapshotStopped, QZ_TEXT("Nothing was changed. Make room there, or turn Keep Save Snapshots off (qz: --no-snapshot).")},
    {kStrSnapshotProgress, QZ_TEXT("Save snapshot")},
    {kStrSnapshotWriterLost, QZ_TEXT("The writer was lost while the saves were read; nothing was changed.")},
    {kStrWholeSaveRamRestored, QZ_TEXT("The whole save RAM was put back from snapshot %s.")},
    {kStrSaveAreaDamaged, QZ_TEXT("Slot %u, %s: skipped, its directory entry claims save RAM past the end")},
    {kStrNoSavesToKeep, QZ_TEXT("No game on the cartridge has a save area; nothing was written.")},
    {kStrNoSnapshots, QZ_TEXT("No snapshots have been kept yet.")},
    {kStrSaveWithGameTooLong, QZ_TEXT("The save file %s holds %llu bytes, more than the game's %u-byte save area.")},
    {kStrSaveWithGameWritten, QZ_TEXT("The save %s was put into the save area of %s.")},
    {kStrSaveWithGameClockDropped, QZ_TEXT("The save %s was put into the save area of %s; the 16-byte clock an emulator kept after it was left out.")},
    {kStrSaveWithGameNotWritten, QZ_TEXT("The save of %s was not written: %s")},
    {kStrSaveSizeWithFile, QZ_TEXT("%s + save")},
    {kStrChooseBackupFolder, QZ_TEXT("Choose the folder to back every game's save up into")},
    {kStrChooseRestoreFolder, QZ_TEXT("Choose a folder Backup All Sram wrote")},
    {kStrChooseGamesFolder, QZ_TEXT("Choose the folder to read every game into")},
    {kStrSavesWrittenInto, QZ_TEXT("The saves were written into %s:")},
    {kStrGamesReadInto, QZ_TEXT("The games were read into %s:")},
    {kStrSavesPutBackFrom, QZ_TEXT("The saves of %s:")},
    {kStrSnapshotPutBack, QZ_TEXT("The saves of snapshot %s:")},
    {kStrSnapshotDialogIntro, QZ_TEXT("The snapshots of the cartridge in the writer, newest first. Check the games whose saves go back, or a whole snapshot, and press Restore: each save goes onto its own game, wherever it is on the cartridge now.")},
    {kStrSnapshotColumnKept, QZ_TEXT("Kept")},
    {kStrSnapshotColumnBefore, QZ_TEXT("Before")},
    {kStrSnapshotColumnSave, QZ_TEXT("Save")},
    {kStrSnapshotColumnId, QZ_TEXT("Snapshot")},
    {kStrSnapshotGame, QZ_TEXT("Slot %u: %s")},
    {kStrSnapshotNoSave, QZ_TEXT("none")},
    {kStrRestoreButton, QZ_TEXT("Restore")},
    {kStrSnapshotJobPattern, QZ_TEXT("Save RAM pattern (qz)")},
    {kStrEditEmptyCart, QZ_TEXT("The cartridge holds no games to edit: write games onto it first.")},
    {kStrEditNoLoader, QZ_TEXT("The cartridge holds a game written without the boot loader: its games cannot be edited in place.")},
    {kStrEditNoSuchSlot, QZ_TEXT("Slot %u is not on the cartridge: it holds %u games.")},
    {kStrEditSlotTwice, QZ_TEXT("Slot %u is named twice.")},
    {kStrEditPlacePastEnd, QZ_TEXT("Place %u lies past the end of the menu: the last place is %u.")},
    {kStrEditNoSlotNamed, QZ_TEXT("No slot was named.")},
    {kStrEditNoFlash, QZ_TEXT("%s does not fit: the games would end at 0x%06X, past the %u bytes of flash a write can use.")},
    {kStrEditNoSaveRam, QZ_TEXT("%s does not fit: its save area would end past the save RAM's 16 units.")},
    {kStrEditNoMenuSlot, QZ_TEXT("%s does not fit: the menu lists at most 127 images behind the boot loader, with slots that rise.")},
    {kStrEditNoteNothing, QZ_TEXT("The cartridge already holds these games in this order: nothing is written.")},
    {kStrEditNoteMoves, QZ_TEXT("%s moves from 0x%06X to 0x%06X: every erase block between the two places is read back and written again (erase blocks: %u).")},
    {kStrEditNoteHidden, QZ_TEXT("%s is hidden in place: its %u KB stay on the cartridge as room that a later edit takes back.")},
    {kStrEditNoteCostly, QZ_TEXT("This edit takes %u%% of the time of writing every game again: it rewrites %u of the %u erase blocks the games take.")},
    {kStrEditDirectoryChanged, QZ_TEXT("The cartridge no longer holds the games the edit was planned on; nothing was written. Read the cartridge again and plan the edit anew.")},
    {kStrEditGameGrew, QZ_TEXT("%s takes %u bytes once prepared for writing, more than the %u bytes planned for it; nothing was written.")},
    {kStrEditJournalNotWritten, QZ_TEXT("The edit journal %s could not be written (%s); nothing was written.")},
    {kStrEditJournalPending, QZ_TEXT("The journal of a cut edit is still there (%s); nothing was written.")},
    {kStrEditFinished, QZ_TEXT("An edit of this cartridge was cut off after its new games were whole; it was finished, and its journal %s removed.")},
    {kStrEditUndone, QZ_TEXT("An edit of this cartridge was cut off before it ended; the games and saves were put back as they were before it, from the journal %s.")},
    {kStrEditOtherCart, QZ_TEXT("The journal %s of a cut edit belongs to another cartridge; it was kept and nothing was written. Put that cartridge in the writer, or delete the file to give the edit up.")},
    {kStrEditJournalUnusable, QZ_TEXT("The journal %s of a cut edit cannot be used: %s. It was kept and nothing was written; delete it to give the edit up.")},
    {kStrEditNotUndone, QZ_TEXT("An edit of this cartridge was cut off, and putting its games back did not read back as it should; the journal %s was kept. Try again with the cartridge seated well, or delete the file to give the edit up.")},
    {kStrEditBlankCart, QZ_TEXT("The journal %s of a cut edit was written for a cartridge like this one, but nothing left on this one shows whether it is the same. Put the games of the journal back onto this cartridge?")},
    {kStrEditWriterLost, QZ_TEXT("The writer was lost while a cut edit was dealt with; the journal %s stays and is used at the next connection.")},
    {kStrEditJournalNotRemoved, QZ_TEXT("The edit is done, but its journal could not be removed: %s. Delete it, or it undoes the edit at the next connection.")},
    {kStrEditJournalDamaged, QZ_TEXT("its checksum does not match: it is damaged")},
    {kStrEditJournalNotOurs, QZ_TEXT("it is no edit journal this program wrote")},
    {kStrEditJournalOtherWriter, QZ_TEXT("it was written for the writer %s")},
    {kStrEditBlockFailed, QZ_TEXT("%s still read back different from what was written at 0x%06X after three tries; the edit stopped there.")},
    {kStrEditBlockFailedNoGame, QZ_TEXT("The flash still read back different from what was written at 0x%06X after three tries; the edit stopped there.")},
    {kStrEditNotGba, QZ_TEXT("%s has no GBA header, so the menu could not find it; nothing was written.")},
    {kStrEditConfirm, QZ_TEXT("Change the cartridge as planned above?")},
    {kStrEditNoteMovesMany, QZ_TEXT("%s move to new places: every erase block from 0x%06X to 0x%06X is read back and written again (erase blocks: %u).")},
    {kStrOneBlockWrittenAgain, QZ_TEXT("1 block was written again after a read-back that differed. The cartridge's flash may be wearing out: ROM Check tests it.")},
    {kStrBlocksWrittenAgain, QZ_TEXT("%u blocks were written again after a read-back that differed. The cartridge's flash may be wearing out: ROM Check tests it.")},
    {kStrEditNoDirectory, QZ_TEXT("The cartridge has not been read yet: put it into the writer first.")},
    {kStrEditListStale, QZ_TEXT("The list no longer shows the cartridge as it is (%s is not where the list has it). Take the cartridge out and put it back to read it again.")},
    {kStrEditNotNewRow, QZ_TEXT("Only a game that is not yet on the cartridge can be written alone.")},
    {kStrApplyChangesMenu, QZ_TEXT("&Apply Changes...")},
    {kStrPlanIntro, QZ_TEXT("What happens on the cartridge. Every other game keeps its image and its save, byte for byte; a save moves with its game.")},
    {kStrPlanColumnSlot, QZ_TEXT("Slot")},
    {kStrPlanColumnGame, QZ_TEXT("Game")},
    {kStrPlanColumnChange, QZ_TEXT("Change")},
    {kStrPlanColumnAddress, QZ_TEXT("Address")},
    {kStrPlanStays, QZ_TEXT("Stays")},
    {kStrPlanMoves, QZ_TEXT("Moves (was slot %u)")},
    {kStrPlanNew, QZ_TEXT("New")},
    {kStrPlanRemoved, QZ_TEXT("Taken off")},
    {kStrPlanBlocks, QZ_TEXT("Erase blocks of 256 KB: %u erased and programmed, %u programmed only, %u untouched.")},
    {kStrPlanTime, QZ_TEXT("Time on a writer: %s (writing every game again: %s).")},
    {kStrPlanSavesMoved, QZ_TEXT("Save units of 16 KB moved with their games: %u.")},
    {kStrPlanNotes, QZ_TEXT("Notes:")},
    {kStrApplyButton, QZ_TEXT("Apply")},
    {kStrEditDone, QZ_TEXT("The changes are on the cartridge. Erase blocks erased and programmed: %u; programmed only: %u.")},
    {kStrEditRetries, QZ_TEXT("%u blocks read back different and were erased and programmed again.")},
    {kStrEditCutOff, QZ_TEXT("The writer was lost during the changes: they are finished or undone when it is found again with this cartridge.")},
    {kStrPlanFailed, QZ_TEXT("The changes cannot be made: %s")},
    {kStrPlanAddressMoved, QZ_TEXT("0x%07X -> 0x%07X")},
    {kStrPlanAddress, QZ_TEXT("0x%07X")},
    {kStrWriterNotAttached, QZ_TEXT("No writer at %s. Writers attached: %s.")},
    {kStrNoWriterAttached, QZ_TEXT("No writer at %s, and no other writer is attached.")},
    {kStrWriterRunsFirmware, QZ_TEXT("Running the writer firmware.")},
    {kStrWriterWaitsForLoader, QZ_TEXT("A bare controller waiting for the loader to send the writer firmware (qz driver status).")},
    {kStrVirtualWriterFolder, QZ_TEXT("Folder %s.")},
    {kStrVirtualWriterIsDefault, QZ_TEXT("Folder %s; the default device, as no real writer is attached.")},
    {kStrVirtualWriterNoFolder, QZ_TEXT("No folder yet at %s (qz virtual create makes it).")},
    {kStrEmulatedWriterFolder, QZ_TEXT("Folder %s, served by the writer firmware in the emulated controller.")},
    {kStrWriterInUse, QZ_TEXT("Writer: %s")},
    {kStrWriterChooserTip, QZ_TEXT("The writer to work on")},
    {kStrDropListForWriter, QZ_TEXT("The list holds games or changes not yet written to this cartridge. Choosing another writer drops them from the list. Choose %s?")},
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
  const ParsedFormat parsed = Parse(format);
  if (!parsed.ok) return std::nullopt;
  std::string joined;
  for (std::size_t argument = 0; argument < parsed.count; ++argument) {
    if (!joined.empty()) joined += ' ';
    joined += parsed.CodeOf(argument);
  }
  return joined;
}

namespace detail {

std::string FormatArguments(std::uint32_t id, std::span<const FormatArgument> arguments) {
  const Entry* entry = Find(id);
  if (entry == nullptr) return {};
  std::string format = Text(id);
  ParsedFormat parsed = Parse(format);
  const ParsedFormat english = Parse(entry->text);
  const auto codes = [](const ParsedFormat& p) {
    std::array<std::string_view, kMaxArguments> byArgument{};
    for (std::size_t i = 0; i < p.count; ++i) byArgument[p.conversions[i].argument] = p.conversions[i].code;
    return byArgument;
  };
  if (!parsed.ok || parsed.count != english.count || codes(parsed) != codes(english)) {
    format = entry->text;
    parsed = english;
  }
  // The English text's conversions take the declared types (the table's check), and so do
  // the translation's: each argument is handed to printf as the type its conversion reads.
  std::string out;
  std::size_t at = 0;
  const auto plain = [&](std::size_t until) {
    for (; at < until; ++at) {
      out += format[at];
      if (format[at] == '%') ++at;  // "%%"
    }
  };
  for (std::size_t i = 0; i < parsed.count; ++i) {
    const Conversion& conversion = parsed.conversions[i];
    plain(conversion.begin);
    const std::string alone = "%" + format.substr(conversion.flags, conversion.end - conversion.flags);
    std::visit(
        [&](auto value) {
          const auto print = [&](auto shown) {
            const int n = std::snprintf(nullptr, 0, alone.c_str(), shown);
            std::string piece(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
            std::snprintf(piece.data(), piece.size() + 1, alone.c_str(), shown);
            out += piece;
          };
          if constexpr (std::is_same_v<decltype(value), std::string_view>) {
            print(std::string(value).c_str());
          } else {
            print(value);
          }
        },
        arguments[conversion.argument]);
    at = conversion.end;
  }
  plain(format.size());
  return out;
}

}  // namespace detail

}  // namespace qz::resources
