// The string table: every user-visible text of the core and of the manager's string resources,
// by numeric id. The English texts live in the table; a language module replaces them through
// the text source the front end installs (text_source.h). Texts with printf conversions are
// formatted with Format(), whose arguments the compiler checks against the id's declared
// types; a translation may reorder its arguments with "%1$s" positions.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qz::resources {

// The id of a text of the table with the types of the arguments its printf conversions take,
// in argument order: std::string_view for %s, int for %d, unsigned for %u %x %X, unsigned long
// for %lu, unsigned long long for %llu, double for %f. strings.cpp does not compile when an
// English text's conversions do not take its id's types. The id converts to its number where
// a text is only looked up (Text, a command's id).
// (Declared in a namespace of its own, so that a call with an id finds no function of the
// table by argument-dependent lookup: a front end's own Text(id) stays the one it calls.)
namespace text_id {
template <typename... Args>
struct TextId {
  std::uint32_t id;
  constexpr operator std::uint32_t() const { return id; }  // NOLINT: implicit by design
};
}  // namespace text_id
using text_id::TextId;

// Ids of the texts the core and the manager use.
inline constexpr TextId<> kStrInstalled{59144};  // "Driver install successful."
inline constexpr TextId<> kStrSuccessCaption{59145};  // "Success"
inline constexpr TextId<> kStrWarningCaption{59146};  // "Warning"
inline constexpr TextId<> kStrInstallErrorCaption{59147};  // "Error"
inline constexpr TextId<> kStrNoWriterPlugged{59149};  // "No QZWriter found, please ..."
inline constexpr TextId<std::string_view> kStrFileNotFound{59150};  // "File %s not found."
inline constexpr TextId<unsigned> kStrUnknownError{59151};  // "Unknown error, return code ..."
inline constexpr TextId<> kStrUnsupportedOs{59165};  // "Program can't support current OS"
inline constexpr TextId<> kStrConfirmInstall{59166};  // "This operation will delete ..."
inline constexpr TextId<> kStrColumnIcon{59168};  // " "
inline constexpr TextId<> kStrColumnFileName{59169};  // "File Name"
inline constexpr TextId<> kStrColumnRomName{59170};  // "ROM Name"
inline constexpr TextId<> kStrColumnRomSize{59171};  // "ROM Size"
inline constexpr TextId<> kStrColumnSaverSize{59172};  // "Saver Size"
inline constexpr TextId<> kStrColumnGoldenFinger{59173};  // "Golden Finger"
inline constexpr TextId<> kStrRomFilter{59176};  // the ROM file dialogs' filter
inline constexpr TextId<> kStrSaveFilter{59177};  // the save file dialogs' filter
inline constexpr TextId<> kStrErrorCaption{59179};  // "Error"
inline constexpr TextId<> kStrMainTitle{59188};  // the main window's title
inline constexpr TextId<> kStrConfirmCaption{59202};  // "Confirm"
inline constexpr TextId<> kStrNoRoom{59215};  // "This card has no room ..."
inline constexpr TextId<> kStrCheatColumnDescription{59218};  // "Description"
inline constexpr TextId<> kStrCheatColumnOption{59219};  // "Option"
inline constexpr TextId<> kStrCheatColumnAddress{59220};  // "Address"
inline constexpr TextId<> kStrCheatColumnData{59221};  // "Data"
inline constexpr TextId<> kStrCheatColumnEnable{59222};  // "Enable"
inline constexpr TextId<std::string_view> kStrCheatListCaption{59227};  // "Set GoldFinger for %s"
inline constexpr TextId<> kStrCheatEnabled{59228};  // "Enable"
inline constexpr TextId<> kStrCheatDisabled{59229};  // "Disable"
inline constexpr TextId<> kStrCheatsDisabled{59231};  // "Disabled"
inline constexpr TextId<> kStrCheatsPartEnabled{59232};  // "Part Enabled"
inline constexpr TextId<> kStrCheatsAllEnabled{59233};  // "All Enabled"
inline constexpr TextId<> kStrNoGoldenFinger{59235};  // "No Golden Finger"
inline constexpr TextId<> kStrCheatFilter{59236};  // the cheat file dialogs' filter
inline constexpr TextId<> kStrCantSupport{59237};  // "Can't Support"
// The status bar's first pane when nothing else is shown.
inline constexpr TextId<> kStrIdle{57345};  // "Idle"

// The cartridge link: status line and progress lines.
inline constexpr TextId<> kStrStatusNoWriter{60100};  // "No QZWriter found"
inline constexpr TextId<> kStrStatusNoCart{60101};  // "No QZ cart found"
inline constexpr TextId<double, double, double> kStrStatusCartFound{60102};  // sizes: %.2f %.2f %.0f
inline constexpr TextId<double, double, double> kStrProgressRead{60103};  // %.2f%% [%.2fM / %.2fM]
inline constexpr TextId<double, double, double> kStrProgressErase{60104};
inline constexpr TextId<double, double, double> kStrProgressWrite{60105};
inline constexpr TextId<double, double, double> kStrProgressSramBackup{60106};
inline constexpr TextId<double, double, double> kStrProgressSramRestore{60107};
inline constexpr TextId<double> kStrProgressSramVerify{60108};
inline constexpr TextId<double, double, double> kStrProgressBattery{60109};
inline constexpr TextId<> kStrProgressFile{60110};  // "     File : "
inline constexpr TextId<> kStrProgressGame{60111};  // "     Game : "
inline constexpr TextId<> kStrProgressRestoreFile{60112};  // "        File :"
inline constexpr TextId<unsigned long> kStrProgressSeconds{60113};  // "%lu sec"
inline constexpr TextId<> kStrBatteryPrompt{60114};  // "Please remove cartridge, ..."
inline constexpr TextId<> kStrBatteryCaption{60115};  // "Battery Check"
inline constexpr TextId<> kStrRomChecker{60116};  // "QZ Rom Checker"
inline constexpr TextId<> kStrBootLoaderName{60117};  // "QZ Boot Loader"

// The jobs: confirmations, results, the boxes of the save files, list and write commands.
inline constexpr TextId<> kStrFailedCaption{60200};  // "Failed"
inline constexpr TextId<> kStrDestroyRoms{60201};
inline constexpr TextId<> kStrDestroySaves{60202};
inline constexpr TextId<> kStrRomVerified{60203};
inline constexpr TextId<int> kStrRomVerifyFailed{60204};  // %d failed block
inline constexpr TextId<> kStrSramVerified{60205};
inline constexpr TextId<int> kStrSramVerifyFailed{60206};
inline constexpr TextId<> kStrBatteryChecked{60207};
inline constexpr TextId<int> kStrBatteryCheckFailed{60208};
inline constexpr TextId<> kStrNoRomSelected{60210};
inline constexpr TextId<std::string_view> kStrFileCantOpen{60211};
inline constexpr TextId<> kStrOverCapacity{60212};
inline constexpr TextId<std::string_view, unsigned> kStrCantOpenFile{60213};
inline constexpr TextId<std::string_view, std::string_view> kStrFolderNotWritable{60216};
inline constexpr TextId<std::string_view, unsigned long long, unsigned long long, unsigned long long, unsigned long long> kStrSaveFileTooLong{60217};
inline constexpr TextId<std::string_view> kStrSaveFileEmpty{60219};
inline constexpr TextId<std::string_view> kStrNoSaveArea{60220};
inline constexpr TextId<std::string_view> kStrWriterLostRestore{60221};
inline constexpr TextId<std::string_view, std::string_view> kStrRecoveryUnusable{60226};
inline constexpr TextId<std::string_view, std::string_view> kStrRecoveryOtherCart{60227};
inline constexpr TextId<std::string_view, std::string_view> kStrRecoveryWriterLost{60228};
inline constexpr TextId<std::string_view, std::string_view> kStrRecoveryNotRestored{60229};
inline constexpr TextId<std::string_view> kStrRecoveryNotRemoved{60230};
inline constexpr TextId<std::string_view, std::string_view> kStrRecoveryRestored{60231};
inline constexpr TextId<std::string_view, unsigned> kStrVerifyFailed{60232};
// The save and read-back commands on entries that are not the cartridge's games.
inline constexpr TextId<std::string_view> kStrNotOnCartridge{60300};
inline constexpr TextId<> kStrSelectionNotOnCartridge{60301};
// A read-back cut off by a lost writer: the file it would have replaced.
inline constexpr TextId<std::string_view> kStrReadCutFileKept{60302};
inline constexpr TextId<std::string_view> kStrReadCutNoFile{60303};
// A directory entry that claims more than the cartridge holds.
inline constexpr TextId<std::string_view, unsigned, unsigned, unsigned> kStrImagePastFlash{60304};
inline constexpr TextId<std::string_view, unsigned, unsigned, unsigned> kStrSavePastSram{60305};
inline constexpr TextId<> kStrSelectionDamaged{60306};
// A job stopped because the flash chips never reported ready.
inline constexpr TextId<> kStrFlashNeverReady{60307};

// The manager's own boxes: a command stopped by an exception, the user's cheat files, the
// settings store, files handed to the manager at its start.
inline constexpr TextId<std::string_view> kStrCommandStopped{60400};
inline constexpr TextId<> kStrUnknownCause{60401};
inline constexpr TextId<std::string_view> kStrCheatsNotSaved{60402};
inline constexpr TextId<std::string_view, std::string_view, std::string_view> kStrSettingsSetAside{60403};
inline constexpr TextId<std::string_view, std::string_view, std::string_view> kStrSettingsDamagedKept{60404};
inline constexpr TextId<std::string_view> kStrSettingsUnreadable{60405};
inline constexpr TextId<std::string_view> kStrSettingsNotSaved{60406};
inline constexpr TextId<> kStrFilesNotAddedNoWriter{60407};
inline constexpr TextId<> kStrFilesNotAddedNoCart{60408};

// The manager's first start without hardware.
inline constexpr TextId<std::string_view> kStrOfferVirtualWriter{60500};  // %s folder
inline constexpr TextId<std::string_view, std::string_view> kStrVirtualWriterNotMade{60501};  // %s folder, %s reason

// Why the append recovery file cannot be used (the reason in kStrRecoveryUnusable).
inline constexpr TextId<> kStrRecoveryEndsInHeader{60520};
inline constexpr TextId<> kStrRecoveryPastChecksum{60521};
inline constexpr TextId<> kStrRecoveryOldFormat{60522};
inline constexpr TextId<> kStrRecoveryNotOurs{60523};
inline constexpr TextId<> kStrRecoveryBadHeader{60524};
inline constexpr TextId<> kStrRecoveryStrangeLine{60525};
inline constexpr TextId<> kStrRecoveryBadChecksum{60526};
inline constexpr TextId<> kStrRecoveryBadBlock{60527};
inline constexpr TextId<> kStrRecoveryBadLength{60528};
inline constexpr TextId<> kStrRecoveryNotAsWritten{60529};
inline constexpr TextId<std::string_view> kStrRecoveryOtherWriter{60530};  // %s the writer's name
// Why a file the program reads cannot be used (file_reasons.h), and why the rules template of
// Driver Install cannot (the reason in kStrRulesFileUnusable).
inline constexpr TextId<> kStrFileIsFolder{60531};
inline constexpr TextId<> kStrFileNotRegular{60532};
inline constexpr TextId<unsigned long long> kStrFileTooLarge{60533};  // %llu bytes at most
inline constexpr TextId<std::string_view> kStrFileNotReadable{60534};  // %s the system's text
inline constexpr TextId<std::string_view> kStrRulesNoLoader{60535};  // %s the loader's placeholder
// A file or folder of the program's state that could not be changed: %s the path, %s the
// system's text.
inline constexpr TextId<std::string_view, std::string_view> kStrFileNotRemoved{60536};
inline constexpr TextId<std::string_view, std::string_view> kStrFolderNotMade{60537};
inline constexpr TextId<std::string_view, std::string_view> kStrFileNotWritten{60538};
// A file that cannot be read, named with its reason (file_reasons.h): the sentence, and the
// reasons 60531-60534 do not cover.
inline constexpr TextId<std::string_view, std::string_view> kStrFileUnusable{60620};
inline constexpr TextId<> kStrFileMissing{60621};
inline constexpr TextId<> kStrFileCutShort{60622};
// The cheat codes of a game that cannot be saved (the reason in kStrCheatsNotSaved).
inline constexpr TextId<std::string_view, std::string_view, std::string_view> kStrCheatFolderNotMade{60623};
inline constexpr TextId<> kStrNoCheatsToSave{60624};
inline constexpr TextId<> kStrCheatsHaveNoFile{60625};
// A settings file that cannot be used (FileRegistry), and why: the line and what is wrong with it.
inline constexpr TextId<std::string_view, std::string_view> kStrSettingsDamaged{60626};
inline constexpr TextId<unsigned, std::string_view> kStrSettingsLine{60627};
inline constexpr TextId<> kStrSettingsEmpty{60628};
inline constexpr TextId<> kStrSettingsCutShort{60629};
inline constexpr TextId<> kStrSettingsNotOurs{60630};
inline constexpr TextId<> kStrSettingsAfterEnd{60631};
inline constexpr TextId<> kStrSettingsBadValue{60632};
inline constexpr TextId<> kStrSettingsBadLine{60633};
// The in-image EEPROM patch's question when the game names no EEPROM library, and its caption.
inline constexpr TextId<> kStrEepromQuestion{60634};
inline constexpr TextId<> kStrEepromCaption{60635};
// The virtual writer's folder and files that cannot be made, read or used, and a virtual writer
// another program holds.
inline constexpr TextId<std::string_view, unsigned, std::string_view> kStrVirtualLine{60636};
inline constexpr TextId<> kStrVirtualNoKeyValue{60637};
inline constexpr TextId<std::string_view> kStrVirtualCapacity{60638};
inline constexpr TextId<std::string_view> kStrVirtualModel{60639};
inline constexpr TextId<std::string_view, std::string_view> kStrVirtualOneOf{60640};
inline constexpr TextId<std::string_view> kStrVirtualNumber{60641};
inline constexpr TextId<std::string_view> kStrVirtualNumbers{60642};
inline constexpr TextId<std::string_view> kStrVirtualUnknownSetting{60643};
inline constexpr TextId<std::string_view, std::string_view> kStrVirtualLacks{60644};
inline constexpr TextId<std::string_view, unsigned long long, unsigned, unsigned long long> kStrVirtualFlashSize{60645};
inline constexpr TextId<std::string_view, unsigned long long, unsigned long long> kStrVirtualSramSize{60646};
inline constexpr TextId<std::string_view, unsigned> kStrVirtualNoSuchCartridge{60647};
inline constexpr TextId<std::string_view> kStrVirtualNotAFolder{60648};
inline constexpr TextId<std::string_view> kStrVirtualNotEmpty{60649};
inline constexpr TextId<std::string_view> kStrVirtualMissing{60650};
inline constexpr TextId<std::string_view, std::string_view> kStrVirtualHalfMade{60651};
inline constexpr TextId<std::string_view, unsigned long long> kStrVirtualWrongSize{60652};
inline constexpr TextId<std::string_view, std::string_view> kStrVirtualNotMapped{60653};
inline constexpr TextId<std::string_view> kStrVirtualBusy{60654};
inline constexpr TextId<std::string_view, std::string_view, std::string_view> kStrVirtualBusyBy{60655};
inline constexpr TextId<std::string_view, std::string_view> kStrVirtualNotLocked{60656};
// A ZIP archive that cannot be read or extracted, or holds no image.
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveUnusable{60657};
inline constexpr TextId<std::string_view> kStrArchiveTruncated{60658};
inline constexpr TextId<std::string_view> kStrArchiveNotZip{60659};
inline constexpr TextId<std::string_view> kStrArchiveVolumes{60660};
inline constexpr TextId<std::string_view> kStrArchiveZip64{60661};
inline constexpr TextId<std::string_view> kStrArchiveDirectoryOutside{60662};
inline constexpr TextId<std::string_view> kStrArchiveDirectoryCut{60663};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveNameOutside{60664};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveLink{60665};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveFolderNotMade{60666};
inline constexpr TextId<std::string_view, std::string_view, std::string_view> kStrArchiveFileNotWritten{60667};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveEncrypted{60668};
inline constexpr TextId<std::string_view, std::string_view, unsigned, std::string_view> kStrArchiveNamedMethod{60669};
inline constexpr TextId<std::string_view, unsigned, std::string_view> kStrArchiveMethod{60670};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveMemberOutside{60671};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveNoLocalHeader{60672};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveDataOutside{60673};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveSizesDiffer{60674};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveMoreData{60675};
inline constexpr TextId<std::string_view> kStrArchiveNoInflater{60676};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveEndsEarly{60677};
inline constexpr TextId<std::string_view, std::string_view, std::string_view> kStrArchiveNotInflated{60678};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveLessData{60679};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveCrc{60680};
inline constexpr TextId<std::string_view, std::string_view, unsigned> kStrArchiveMemberTooLarge{60681};
inline constexpr TextId<std::string_view> kStrArchiveNoImageNoMembers{60682};
inline constexpr TextId<std::string_view, std::string_view> kStrArchiveNoImage{60683};
inline constexpr TextId<std::string_view, unsigned> kStrArchiveMoreMembers{60684};
// ROM plug-ins that cannot be used, an empty image file, a temporary folder that cannot be made,
// USB and a real writer that cannot be opened, a virtual writer with nothing to export, an
// append's recovery file that still waits.
inline constexpr TextId<std::string_view, std::string_view> kStrPlugInUnusable{60685};
inline constexpr TextId<std::string_view, std::string_view, std::string_view> kStrPlugInAnswerUnusable{60686};
inline constexpr TextId<> kStrPlugInTextUnended{60687};
inline constexpr TextId<> kStrPlugInNoImage{60688};
inline constexpr TextId<unsigned> kStrPlugInRomSize{60689};
inline constexpr TextId<unsigned, unsigned> kStrPlugInSaveUnits{60690};
inline constexpr TextId<std::string_view> kStrImageFileEmpty{60691};
inline constexpr TextId<std::string_view> kStrTempFolderNotMade{60692};
inline constexpr TextId<std::string_view> kStrUsbUnusable{60693};
inline constexpr TextId<std::string_view> kStrWriterNoPermission{60694};
inline constexpr TextId<std::string_view> kStrWriterBusy{60695};
inline constexpr TextId<std::string_view> kStrWriterUnplugged{60696};
inline constexpr TextId<std::string_view, std::string_view> kStrWriterNotOpened{60697};
inline constexpr TextId<std::string_view> kStrVirtualErased{60698};
inline constexpr TextId<std::string_view> kStrRecoveryStillThere{60699};

// What a finished write or a refused file has to say (jobs/notices.h).
inline constexpr TextId<> kStrNoLoaderOnCart{60450};
inline constexpr TextId<std::string_view> kStrRecoveryNotKept{60451};
inline constexpr TextId<> kStrRecoveryNotUndone{60452};
inline constexpr TextId<std::string_view> kStrWriteNotGbaImage{60453};
inline constexpr TextId<> kStrWriteWriterLost{60454};
inline constexpr TextId<std::string_view> kStrGameNotWritten{60455};
inline constexpr TextId<> kStrUndoPending{60456};
inline constexpr TextId<std::string_view> kStrRecoveryNotRemovedAfterWrite{60457};
inline constexpr TextId<std::string_view> kStrWriteNoRoom{60458};
inline constexpr TextId<std::string_view> kStrLogoPut{60459};
inline constexpr TextId<std::string_view> kStrAddMissing{60460};
inline constexpr TextId<std::string_view> kStrAddNotGbaImage{60461};
inline constexpr TextId<std::string_view, unsigned> kStrAddNoFlashRoom{60462};
inline constexpr TextId<std::string_view, unsigned, unsigned, unsigned> kStrAddNoSaveRoom{60463};
inline constexpr TextId<std::string_view, unsigned> kStrAddNoMenuSlot{60464};
inline constexpr TextId<> kStrInformationCaption{60465};  // "Information"
// The append recovery file and the rules file of Driver Install.
inline constexpr TextId<std::string_view, std::string_view> kStrRecoveryBlankBlock{60350};
inline constexpr TextId<std::string_view, std::string_view> kStrRulesFileUnusable{60351};

// Known-good checks against the user's ROM database (dat/).
inline constexpr TextId<> kStrDatVerified{60800};  // the list's mark of a known dump
inline constexpr TextId<> kStrDatBadDumpMark{60801};
inline constexpr TextId<> kStrDatDiffersMark{60802};
inline constexpr TextId<> kStrDatUnknownMark{60803};
inline constexpr TextId<> kStrDatColumn{60804};  // the list's column title
inline constexpr TextId<std::string_view> kStrDatKnown{60810};  // %s the entry's name
inline constexpr TextId<std::string_view> kStrDatKnownBad{60811};  // %s
inline constexpr TextId<std::string_view, unsigned long long, unsigned long long> kStrDatSizeDiffers{60812};  // %s %llu %llu
inline constexpr TextId<std::string_view, unsigned long long> kStrDatChecksumDiffers{60813};  // %s %llu
inline constexpr TextId<> kStrDatNoEntry{60814};
inline constexpr TextId<std::string_view, std::string_view> kStrDatNotUsable{60820};  // %s file, %s reason
inline constexpr TextId<std::string_view, unsigned long long> kStrDatNotXml{60821};  // %s parser's words, %llu offset
inline constexpr TextId<std::string_view> kStrDatNotDatafile{60822};  // %s root element
inline constexpr TextId<> kStrDatInternalSubset{60823};
inline constexpr TextId<std::string_view> kStrDatEntity{60824};  // %s entity name
inline constexpr TextId<std::string_view, std::string_view> kStrDatBadSize{60825};  // %s ROM, %s value
inline constexpr TextId<std::string_view, std::string_view> kStrDatBadCrc{60826};  // %s %s
inline constexpr TextId<std::string_view, std::string_view> kStrDatBadSha1{60827};  // %s %s
inline constexpr TextId<> kStrDatNoRoms{60828};
inline constexpr TextId<> kStrDatFilter{60840};  // the database file dialog's filter

// The job log (joblog/) in the manager: the Help menu's dialog and its columns.
inline constexpr TextId<> kStrJobLogCaption{60850};  // "Job Log"
inline constexpr TextId<> kStrJobLogTime{60851};
inline constexpr TextId<> kStrJobLogWriter{60852};
inline constexpr TextId<> kStrJobLogCommand{60853};
inline constexpr TextId<> kStrJobLogGames{60854};
inline constexpr TextId<> kStrJobLogOutcome{60855};
inline constexpr TextId<> kStrJobLogSeconds{60856};
inline constexpr TextId<> kStrJobLogHardwareSeconds{60857};

// Command strings share the table, keyed by the command's id: the status-bar prompt, then
// after "\n" the tool tip, then after a second "\n" the toolbar label (toolbar commands only).
inline constexpr TextId<> kCmdAddGame{32771};
inline constexpr TextId<> kCmdWriteAllGames{32772};
inline constexpr TextId<> kCmdRemoveGame{32774};
inline constexpr TextId<> kCmdWriteCurrentGame{32776};
inline constexpr TextId<> kCmdSaveAllGames{32778};
inline constexpr TextId<> kCmdSaveCurrentGame{32779};
inline constexpr TextId<> kCmdBackupAllSram{32780};
inline constexpr TextId<> kCmdBackupCurrentSram{32781};
inline constexpr TextId<> kCmdBatteryCheck{32782};
inline constexpr TextId<> kCmdDriverInstall{32783};
inline constexpr TextId<> kCmdUpgrade{32784};
inline constexpr TextId<> kCmdRestoreCurrentSram{32785};
inline constexpr TextId<> kCmdBasicOptions{32787};
inline constexpr TextId<> kCmdLanguageDefault{32788};
inline constexpr TextId<> kCmdLanguageEnglish{32789};
inline constexpr TextId<> kCmdLanguageFrench{32790};
inline constexpr TextId<> kCmdLanguageGerman{32791};
inline constexpr TextId<> kCmdLanguageChinese{32792};
inline constexpr TextId<> kCmdSramCheck{32793};
inline constexpr TextId<> kCmdRomCheck{32794};
inline constexpr TextId<> kCmdFormat{32801};
inline constexpr TextId<> kCmdStatus{33027};
inline constexpr TextId<> kCmdAbout{57664};
// The virtual writer's bench menu (the manager's own addition).
inline constexpr TextId<> kCmdVirtualInsert{33100};
inline constexpr TextId<> kCmdVirtualRemove{33101};
inline constexpr TextId<> kCmdVirtualDeadBattery{33102};
inline constexpr TextId<> kCmdVirtualExport{33103};
inline constexpr TextId<> kCmdVirtualUnplug{33104};
// Verify After Write in the Rom Operation menu (the manager's own addition).
inline constexpr TextId<> kCmdVerifyAfterWrite{33110};
// The save safety net in the manager (its own additions): Restore All Sram... beside Backup All
// Sram, Restore From Snapshot..., the Keep Save Snapshots option, and dropping the save file a
// row would write with its game.
inline constexpr TextId<> kCmdRestoreAllSram{33120};
inline constexpr TextId<> kCmdRestoreFromSnapshot{33121};
inline constexpr TextId<> kCmdKeepSnapshots{33122};
inline constexpr TextId<> kCmdDropSaveFile{33123};
inline constexpr TextId<> kCmdApplyChanges{33130};  // the job of Write All with edits, and its texts

// The save safety net: folders of saves and games (manifest.json) and snapshots.
inline constexpr TextId<std::string_view, std::string_view> kStrManifestUnusable{60900};  // %s the manifest, %s why
inline constexpr TextId<> kStrManifestNotOurs{60901};
inline constexpr TextId<> kStrManifestListsGames{60902};
inline constexpr TextId<> kStrManifestListsSaves{60903};
inline constexpr TextId<std::string_view> kStrFolderFileDamaged{60904};  // %s the file
inline constexpr TextId<std::string_view, std::string_view> kStrSnapshotNotKept{60905};  // %s the folder, %s why
inline constexpr TextId<std::string_view> kStrSnapshotUnknown{60906};  // %s the id
inline constexpr TextId<std::string_view, std::string_view> kStrSnapshotDamaged{60907};  // %s the id, %s why

// The save safety net's jobs: a line per game, and the snapshot kept before a job.
inline constexpr TextId<unsigned, std::string_view, std::string_view> kStrSaveKeptLine{60910};  // %u slot, %s title, %s file
inline constexpr TextId<unsigned, std::string_view, std::string_view> kStrGameReadLine{60911};  // %u slot, %s title, %s file
inline constexpr TextId<unsigned, std::string_view, unsigned> kStrSaveRestoredLine{60912};  // %u slot, %s title, %u the slot it was kept from
inline constexpr TextId<unsigned, std::string_view> kStrSaveSkippedGone{60913};
inline constexpr TextId<unsigned, std::string_view> kStrSaveSkippedNoArea{60914};
inline constexpr TextId<unsigned, std::string_view> kStrSaveSkippedTooSmall{60915};
inline constexpr TextId<unsigned, std::string_view, std::string_view> kStrSaveSkippedDamaged{60916};  // %u slot, %s title, %s why
inline constexpr TextId<unsigned> kStrUnknownSlot{60917};
inline constexpr TextId<std::string_view, std::string_view> kStrSnapshotKept{60918};  // %s the snapshot's id twice
inline constexpr TextId<> kStrSnapshotStopped{60919};
inline constexpr TextId<> kStrSnapshotProgress{60920};
inline constexpr TextId<> kStrSnapshotWriterLost{60921};
inline constexpr TextId<std::string_view> kStrWholeSaveRamRestored{60922};
inline constexpr TextId<unsigned, std::string_view> kStrSaveAreaDamaged{60923};
inline constexpr TextId<> kStrNoSavesToKeep{60924};

// qz snapshots with none kept yet.
inline constexpr TextId<> kStrNoSnapshots{60925};

// A save written with its game.
inline constexpr TextId<std::string_view, unsigned long long, unsigned> kStrSaveWithGameTooLong{60926};  // %s file, %llu its bytes, %u the area
inline constexpr TextId<std::string_view, std::string_view> kStrSaveWithGameWritten{60927};  // %s the save file, %s the game
inline constexpr TextId<std::string_view, std::string_view> kStrSaveWithGameClockDropped{60928};  // %s the save file, %s the game
inline constexpr TextId<std::string_view, std::string_view> kStrSaveWithGameNotWritten{60929};  // %s the game, %s why

// The manager's save safety net: a row's save file, the folder choosers, the result boxes'
// first lines, and the Restore From Snapshot dialog.
inline constexpr TextId<std::string_view> kStrSaveSizeWithFile{60930};  // %s the save size ("256K + save")
inline constexpr TextId<> kStrChooseBackupFolder{60931};
inline constexpr TextId<> kStrChooseRestoreFolder{60932};
inline constexpr TextId<> kStrChooseGamesFolder{60933};
inline constexpr TextId<std::string_view> kStrSavesWrittenInto{60934};  // %s the folder
inline constexpr TextId<std::string_view> kStrGamesReadInto{60935};     // %s the folder
inline constexpr TextId<std::string_view> kStrSavesPutBackFrom{60936};  // %s the folder
inline constexpr TextId<std::string_view> kStrSnapshotPutBack{60937};   // %s the snapshot's id
inline constexpr TextId<> kStrSnapshotDialogIntro{60940};
inline constexpr TextId<> kStrSnapshotColumnKept{60941};
inline constexpr TextId<> kStrSnapshotColumnBefore{60942};
inline constexpr TextId<> kStrSnapshotColumnSave{60943};
inline constexpr TextId<> kStrSnapshotColumnId{60944};
inline constexpr TextId<unsigned, std::string_view> kStrSnapshotGame{60945};      // %u slot, %s title
inline constexpr TextId<> kStrSnapshotNoSave{60946};
inline constexpr TextId<> kStrRestoreButton{60947};
inline constexpr TextId<> kStrSnapshotJobPattern{60948};
// A write whose read-back differed and whose erase blocks were written again.
inline constexpr TextId<> kStrOneBlockWrittenAgain{61060};
inline constexpr TextId<unsigned> kStrBlocksWrittenAgain{61061};  // %u blocks
// Editing a cartridge in place: planning, applying, finishing or undoing a cut edit.
inline constexpr TextId<> kStrEditEmptyCart{61000};
inline constexpr TextId<> kStrEditNoLoader{61001};
inline constexpr TextId<unsigned, unsigned> kStrEditNoSuchSlot{61002};
inline constexpr TextId<unsigned> kStrEditSlotTwice{61003};
inline constexpr TextId<unsigned, unsigned> kStrEditPlacePastEnd{61004};
inline constexpr TextId<> kStrEditNoSlotNamed{61005};
inline constexpr TextId<std::string_view, unsigned, unsigned> kStrEditNoFlash{61006};
inline constexpr TextId<std::string_view> kStrEditNoSaveRam{61007};
inline constexpr TextId<std::string_view> kStrEditNoMenuSlot{61008};
inline constexpr TextId<> kStrEditNoteNothing{61009};
inline constexpr TextId<std::string_view, unsigned, unsigned, unsigned> kStrEditNoteMoves{61010};
inline constexpr TextId<std::string_view, unsigned> kStrEditNoteHidden{61011};
inline constexpr TextId<unsigned, unsigned, unsigned> kStrEditNoteCostly{61012};
inline constexpr TextId<> kStrEditDirectoryChanged{61013};
inline constexpr TextId<std::string_view, unsigned, unsigned> kStrEditGameGrew{61014};
inline constexpr TextId<std::string_view, std::string_view> kStrEditJournalNotWritten{61015};
inline constexpr TextId<std::string_view> kStrEditJournalPending{61016};
inline constexpr TextId<std::string_view> kStrEditFinished{61017};
inline constexpr TextId<std::string_view> kStrEditUndone{61018};
inline constexpr TextId<std::string_view> kStrEditOtherCart{61019};
inline constexpr TextId<std::string_view, std::string_view> kStrEditJournalUnusable{61020};
inline constexpr TextId<std::string_view> kStrEditNotUndone{61021};
inline constexpr TextId<std::string_view> kStrEditBlankCart{61022};
inline constexpr TextId<std::string_view> kStrEditWriterLost{61023};
inline constexpr TextId<std::string_view> kStrEditJournalNotRemoved{61024};
inline constexpr TextId<> kStrEditJournalDamaged{61025};
inline constexpr TextId<> kStrEditJournalNotOurs{61026};
inline constexpr TextId<std::string_view> kStrEditJournalOtherWriter{61027};
inline constexpr TextId<std::string_view, unsigned> kStrEditBlockFailed{61028};
inline constexpr TextId<unsigned> kStrEditBlockFailedNoGame{61029};
inline constexpr TextId<std::string_view> kStrEditNotGba{61030};
inline constexpr TextId<> kStrEditConfirm{61031};
inline constexpr TextId<std::string_view, unsigned, unsigned, unsigned> kStrEditNoteMovesMany{61032};
// Editing the cartridge in place: the list's pending edits, Apply Changes and its plan dialog,
// Write Current Game, and the box at the end.
inline constexpr TextId<> kStrEditNoDirectory{61100};
inline constexpr TextId<std::string_view> kStrEditListStale{61101};
inline constexpr TextId<> kStrEditNotNewRow{61102};
inline constexpr TextId<> kStrApplyChangesMenu{61104};
inline constexpr TextId<> kStrPlanIntro{61110};
inline constexpr TextId<> kStrPlanColumnSlot{61111};
inline constexpr TextId<> kStrPlanColumnGame{61112};
inline constexpr TextId<> kStrPlanColumnChange{61113};
inline constexpr TextId<> kStrPlanColumnAddress{61114};
inline constexpr TextId<> kStrPlanStays{61115};
inline constexpr TextId<unsigned> kStrPlanMoves{61116};
inline constexpr TextId<> kStrPlanNew{61117};
inline constexpr TextId<> kStrPlanRemoved{61118};
inline constexpr TextId<unsigned, unsigned, unsigned> kStrPlanBlocks{61119};
inline constexpr TextId<std::string_view, std::string_view> kStrPlanTime{61120};
inline constexpr TextId<unsigned> kStrPlanSavesMoved{61121};
inline constexpr TextId<> kStrPlanNotes{61122};
inline constexpr TextId<> kStrApplyButton{61123};
inline constexpr TextId<unsigned, unsigned> kStrEditDone{61124};
inline constexpr TextId<unsigned> kStrEditRetries{61125};
inline constexpr TextId<> kStrEditCutOff{61128};
inline constexpr TextId<std::string_view> kStrPlanFailed{61130};
inline constexpr TextId<unsigned, unsigned> kStrPlanAddressMoved{61131};
inline constexpr TextId<unsigned> kStrPlanAddress{61132};
// Which writers are there, and --device usb:PORT.
inline constexpr TextId<std::string_view, std::string_view> kStrWriterNotAttached{61200};
inline constexpr TextId<std::string_view> kStrNoWriterAttached{61201};
inline constexpr TextId<> kStrWriterRunsFirmware{61202};
inline constexpr TextId<> kStrWriterWaitsForLoader{61203};
inline constexpr TextId<std::string_view> kStrVirtualWriterFolder{61204};
inline constexpr TextId<std::string_view> kStrVirtualWriterIsDefault{61205};
inline constexpr TextId<std::string_view> kStrVirtualWriterNoFolder{61206};
inline constexpr TextId<std::string_view> kStrEmulatedWriterFolder{61207};
// The manager's writer chooser and the writer named in its status bar.
inline constexpr TextId<std::string_view> kStrWriterInUse{61240};
inline constexpr TextId<> kStrWriterChooserTip{61241};
// Asked before another writer is chosen while the list holds work not yet on the cartridge.
inline constexpr TextId<std::string_view> kStrDropListForWriter{61242};
// Job Log in the Help menu (the manager's own addition).
inline constexpr TextId<> kCmdJobLog{60860};

// The English text of `id`; empty when the table has none.
std::string_view EnglishText(std::uint32_t id);
// The text of `id` from the installed text source, the English one without a source.
std::string Text(std::uint32_t id);
namespace detail {
// One argument of Format, of one of the types a TextId declares.
using FormatArgument =
    std::variant<std::string_view, int, unsigned, unsigned long, unsigned long long, double>;
std::string FormatArguments(std::uint32_t id, std::span<const FormatArgument> arguments);
// `From` converts to `To` without narrowing (no sign or precision lost on the way).
template <typename From, typename To>
concept ConvertsTo = requires(From&& from) { To{std::forward<From>(from)}; };
}  // namespace detail

// Text(id) as a printf format with the arguments, which must be as many as the id declares,
// each converting to its declared type. A translation whose conversions do not fit the
// English one's is never used (the English format is), so a faulty language module cannot
// misread the arguments.
template <typename... Declared, typename... Given>
  requires(sizeof...(Given) == sizeof...(Declared) &&
           (detail::ConvertsTo<Given, Declared> && ...))
std::string Format(TextId<Declared...> id, Given&&... arguments) {
  const std::array<detail::FormatArgument, sizeof...(Declared)> list{
      detail::FormatArgument(Declared{std::forward<Given>(arguments)})...};
  return detail::FormatArguments(id, list);
}
// Every id of the table, ascending.
std::span<const std::uint32_t> TextIds();

// The conversions of a printf format in argument order, length modifiers included ("%s %d" ->
// "s d", "%2$d %1$s" -> "s d", "%.2f%%" -> "f", "%llu" -> "llu"); nothing when the format
// mixes numbered and unnumbered arguments, skips a number or has a conversion the texts do
// not use.
std::optional<std::string> Conversions(std::string_view format);

}  // namespace qz::resources
