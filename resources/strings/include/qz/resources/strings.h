// The string table: every user-visible text of the core and of the manager's string resources,
// by numeric id. The English texts live in the table; a language module replaces them through
// the text source the front end installs (text_source.h). Texts with printf conversions are
// formatted with Format(); a translation may reorder its arguments with "%1$s" positions.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace qz::resources {

// Ids of the texts the core and the manager use.
inline constexpr std::uint32_t kStrInstalled = 59144;           // "Driver install successful."
inline constexpr std::uint32_t kStrSuccessCaption = 59145;      // "Success"
inline constexpr std::uint32_t kStrWarningCaption = 59146;      // "Warning"
inline constexpr std::uint32_t kStrInstallErrorCaption = 59147; // "Error"
inline constexpr std::uint32_t kStrNoWriterPlugged = 59149;     // "No QZWriter found, please ..."
inline constexpr std::uint32_t kStrFileNotFound = 59150;        // "File %s not found."
inline constexpr std::uint32_t kStrUnknownError = 59151;        // "Unknown error, return code ..."
inline constexpr std::uint32_t kStrUnsupportedOs = 59165;       // "Program can't support current OS"
inline constexpr std::uint32_t kStrConfirmInstall = 59166;      // "This operation will delete ..."
inline constexpr std::uint32_t kStrColumnIcon = 59168;          // " "
inline constexpr std::uint32_t kStrColumnFileName = 59169;      // "File Name"
inline constexpr std::uint32_t kStrColumnRomName = 59170;       // "ROM Name"
inline constexpr std::uint32_t kStrColumnRomSize = 59171;       // "ROM Size"
inline constexpr std::uint32_t kStrColumnSaverSize = 59172;     // "Saver Size"
inline constexpr std::uint32_t kStrColumnGoldenFinger = 59173;  // "Golden Finger"
inline constexpr std::uint32_t kStrRomFilter = 59176;           // the ROM file dialogs' filter
inline constexpr std::uint32_t kStrSaveFilter = 59177;          // the save file dialogs' filter
inline constexpr std::uint32_t kStrErrorCaption = 59179;        // "Error"
inline constexpr std::uint32_t kStrMainTitle = 59188;           // the main window's title
inline constexpr std::uint32_t kStrConfirmCaption = 59202;      // "Confirm"
inline constexpr std::uint32_t kStrNoRoom = 59215;              // "This card has no room ..."
inline constexpr std::uint32_t kStrCheatColumnDescription = 59218;  // "Description"
inline constexpr std::uint32_t kStrCheatColumnOption = 59219;       // "Option"
inline constexpr std::uint32_t kStrCheatColumnAddress = 59220;      // "Address"
inline constexpr std::uint32_t kStrCheatColumnData = 59221;         // "Data"
inline constexpr std::uint32_t kStrCheatColumnEnable = 59222;       // "Enable"
inline constexpr std::uint32_t kStrCheatListCaption = 59227;  // "Set GoldFinger for %s"
inline constexpr std::uint32_t kStrCheatEnabled = 59228;      // "Enable"
inline constexpr std::uint32_t kStrCheatDisabled = 59229;     // "Disable"
inline constexpr std::uint32_t kStrCheatsDisabled = 59231;      // "Disabled"
inline constexpr std::uint32_t kStrCheatsPartEnabled = 59232;   // "Part Enabled"
inline constexpr std::uint32_t kStrCheatsAllEnabled = 59233;    // "All Enabled"
inline constexpr std::uint32_t kStrNoGoldenFinger = 59235;      // "No Golden Finger"
inline constexpr std::uint32_t kStrCheatFilter = 59236;         // the cheat file dialogs' filter
inline constexpr std::uint32_t kStrCantSupport = 59237;         // "Can't Support"
// The status bar's first pane when nothing else is shown.
inline constexpr std::uint32_t kStrIdle = 57345;                // "Idle"

// The cartridge link: status line and progress lines.
inline constexpr std::uint32_t kStrStatusNoWriter = 60100;      // "No QZWriter found"
inline constexpr std::uint32_t kStrStatusNoCart = 60101;        // "No QZ cart found"
inline constexpr std::uint32_t kStrStatusCartFound = 60102;     // sizes: %.2f %.2f %.0f
inline constexpr std::uint32_t kStrProgressRead = 60103;        // %.2f%% [%.2fM / %.2fM]
inline constexpr std::uint32_t kStrProgressErase = 60104;
inline constexpr std::uint32_t kStrProgressWrite = 60105;
inline constexpr std::uint32_t kStrProgressSramBackup = 60106;
inline constexpr std::uint32_t kStrProgressSramRestore = 60107;
inline constexpr std::uint32_t kStrProgressSramVerify = 60108;  // %.2f%% only
inline constexpr std::uint32_t kStrProgressBattery = 60109;
inline constexpr std::uint32_t kStrProgressFile = 60110;        // "     File : "
inline constexpr std::uint32_t kStrProgressGame = 60111;        // "     Game : "
inline constexpr std::uint32_t kStrProgressRestoreFile = 60112; // "        File :"
inline constexpr std::uint32_t kStrProgressSeconds = 60113;     // "%lu sec"
inline constexpr std::uint32_t kStrBatteryPrompt = 60114;       // "Please remove cartridge, ..."
inline constexpr std::uint32_t kStrBatteryCaption = 60115;      // "Battery Check"
inline constexpr std::uint32_t kStrRomChecker = 60116;          // "QZ Rom Checker"
inline constexpr std::uint32_t kStrBootLoaderName = 60117;      // "QZ Boot Loader"

// The jobs: confirmations, results, the boxes of the save files, list and write commands.
inline constexpr std::uint32_t kStrFailedCaption = 60200;       // "Failed"
inline constexpr std::uint32_t kStrDestroyRoms = 60201;
inline constexpr std::uint32_t kStrDestroySaves = 60202;
inline constexpr std::uint32_t kStrRomVerified = 60203;
inline constexpr std::uint32_t kStrRomVerifyFailed = 60204;     // %d failed block
inline constexpr std::uint32_t kStrSramVerified = 60205;
inline constexpr std::uint32_t kStrSramVerifyFailed = 60206;    // %d
inline constexpr std::uint32_t kStrBatteryChecked = 60207;
inline constexpr std::uint32_t kStrBatteryCheckFailed = 60208;  // %d
inline constexpr std::uint32_t kStrNoRomSelected = 60210;
inline constexpr std::uint32_t kStrFileCantOpen = 60211;        // %s
inline constexpr std::uint32_t kStrOverCapacity = 60212;
inline constexpr std::uint32_t kStrCantOpenFile = 60213;        // %s %.8x
inline constexpr std::uint32_t kStrFolderNotWritable = 60216;   // %s %s
inline constexpr std::uint32_t kStrSaveFileTooLong = 60217;     // %s %llu %llu %llu %llu
inline constexpr std::uint32_t kStrSaveFileEmpty = 60219;       // %s
inline constexpr std::uint32_t kStrNoSaveArea = 60220;          // %s
inline constexpr std::uint32_t kStrWriterLostRestore = 60221;   // %s
inline constexpr std::uint32_t kStrRecoveryUnusable = 60226;    // %s %s
inline constexpr std::uint32_t kStrRecoveryOtherCart = 60227;   // %s %s
inline constexpr std::uint32_t kStrRecoveryWriterLost = 60228;  // %s %s
inline constexpr std::uint32_t kStrRecoveryNotRestored = 60229; // %s %s
inline constexpr std::uint32_t kStrRecoveryNotRemoved = 60230;  // %s
inline constexpr std::uint32_t kStrRecoveryRestored = 60231;    // %s %s
inline constexpr std::uint32_t kStrVerifyFailed = 60232;        // %s %.6X
// The save and read-back commands on entries that are not the cartridge's games.
inline constexpr std::uint32_t kStrNotOnCartridge = 60300;          // %s
inline constexpr std::uint32_t kStrSelectionNotOnCartridge = 60301;
// A read-back cut off by a lost writer: the file it would have replaced.
inline constexpr std::uint32_t kStrReadCutFileKept = 60302;         // %s
inline constexpr std::uint32_t kStrReadCutNoFile = 60303;           // %s
// A directory entry that claims more than the cartridge holds.
inline constexpr std::uint32_t kStrImagePastFlash = 60304;          // %s %u %.6X %u
inline constexpr std::uint32_t kStrSavePastSram = 60305;            // %s %u %u %u
inline constexpr std::uint32_t kStrSelectionDamaged = 60306;
// A job stopped because the flash chips never reported ready.
inline constexpr std::uint32_t kStrFlashNeverReady = 60307;

// The manager's own boxes: a command stopped by an exception, the user's cheat files, the
// settings store, files handed to the manager at its start.
inline constexpr std::uint32_t kStrCommandStopped = 60400;      // %s
inline constexpr std::uint32_t kStrUnknownCause = 60401;
inline constexpr std::uint32_t kStrCheatsNotSaved = 60402;      // %s
inline constexpr std::uint32_t kStrSettingsSetAside = 60403;    // %s %s %s
inline constexpr std::uint32_t kStrSettingsDamagedKept = 60404; // %s %s %s
inline constexpr std::uint32_t kStrSettingsUnreadable = 60405;  // %s
inline constexpr std::uint32_t kStrSettingsNotSaved = 60406;    // %s
inline constexpr std::uint32_t kStrFilesNotAddedNoWriter = 60407;
inline constexpr std::uint32_t kStrFilesNotAddedNoCart = 60408;

// The manager's first start without hardware.
inline constexpr std::uint32_t kStrOfferVirtualWriter = 60500;   // %s folder
inline constexpr std::uint32_t kStrVirtualWriterNotMade = 60501; // %s folder, %s reason

// Why the append recovery file cannot be used (the reason in kStrRecoveryUnusable).
inline constexpr std::uint32_t kStrRecoveryEndsInHeader = 60520;
inline constexpr std::uint32_t kStrRecoveryPastChecksum = 60521;
inline constexpr std::uint32_t kStrRecoveryOldFormat = 60522;
inline constexpr std::uint32_t kStrRecoveryNotOurs = 60523;
inline constexpr std::uint32_t kStrRecoveryBadHeader = 60524;
inline constexpr std::uint32_t kStrRecoveryStrangeLine = 60525;
inline constexpr std::uint32_t kStrRecoveryBadChecksum = 60526;
inline constexpr std::uint32_t kStrRecoveryBadBlock = 60527;
inline constexpr std::uint32_t kStrRecoveryBadLength = 60528;
inline constexpr std::uint32_t kStrRecoveryNotAsWritten = 60529;
inline constexpr std::uint32_t kStrRecoveryOtherWriter = 60530;  // %s the writer's name
// Why a file the program reads cannot be used (file_reasons.h), and why the rules template of
// Driver Install cannot (the reason in kStrRulesFileUnusable).
inline constexpr std::uint32_t kStrFileIsFolder = 60531;
inline constexpr std::uint32_t kStrFileNotRegular = 60532;
inline constexpr std::uint32_t kStrFileTooLarge = 60533;          // %llu bytes at most
inline constexpr std::uint32_t kStrFileNotReadable = 60534;       // %s the system's text
inline constexpr std::uint32_t kStrRulesNoLoader = 60535;         // %s the loader's placeholder
// A file or folder of the program's state that could not be changed: %s the path, %s the
// system's text.
inline constexpr std::uint32_t kStrFileNotRemoved = 60536;
inline constexpr std::uint32_t kStrFolderNotMade = 60537;
inline constexpr std::uint32_t kStrFileNotWritten = 60538;

// What a finished write or a refused file has to say (jobs/notices.h).
inline constexpr std::uint32_t kStrNoLoaderOnCart = 60450;
inline constexpr std::uint32_t kStrRecoveryNotKept = 60451;     // %s
inline constexpr std::uint32_t kStrRecoveryNotUndone = 60452;
inline constexpr std::uint32_t kStrWriteNotGbaImage = 60453;    // %s
inline constexpr std::uint32_t kStrWriteWriterLost = 60454;
inline constexpr std::uint32_t kStrGameNotWritten = 60455;      // %s
inline constexpr std::uint32_t kStrUndoPending = 60456;
inline constexpr std::uint32_t kStrRecoveryNotRemovedAfterWrite = 60457;  // %s
inline constexpr std::uint32_t kStrWriteNoRoom = 60458;         // %s
inline constexpr std::uint32_t kStrLogoPut = 60459;             // %s
inline constexpr std::uint32_t kStrAddMissing = 60460;          // %s
inline constexpr std::uint32_t kStrAddNotGbaImage = 60461;      // %s
inline constexpr std::uint32_t kStrAddNoFlashRoom = 60462;      // %s %u
inline constexpr std::uint32_t kStrAddNoSaveRoom = 60463;       // %s %u %u %u
inline constexpr std::uint32_t kStrAddNoMenuSlot = 60464;       // %s %u
inline constexpr std::uint32_t kStrInformationCaption = 60465;  // "Information"
// The append recovery file and the rules file of Driver Install.
inline constexpr std::uint32_t kStrRecoveryBlankBlock = 60350;  // %s %s
inline constexpr std::uint32_t kStrRulesFileUnusable = 60351;   // %s %s

// Known-good checks against the user's ROM database (dat/).
inline constexpr std::uint32_t kStrDatVerified = 60800;         // the list's mark of a known dump
inline constexpr std::uint32_t kStrDatBadDumpMark = 60801;
inline constexpr std::uint32_t kStrDatDiffersMark = 60802;
inline constexpr std::uint32_t kStrDatUnknownMark = 60803;
inline constexpr std::uint32_t kStrDatColumn = 60804;           // the list's column title
inline constexpr std::uint32_t kStrDatKnown = 60810;            // %s the entry's name
inline constexpr std::uint32_t kStrDatKnownBad = 60811;         // %s
inline constexpr std::uint32_t kStrDatSizeDiffers = 60812;      // %s %llu %llu
inline constexpr std::uint32_t kStrDatChecksumDiffers = 60813;  // %s %llu
inline constexpr std::uint32_t kStrDatNoEntry = 60814;
inline constexpr std::uint32_t kStrDatNotUsable = 60820;        // %s file, %s reason
inline constexpr std::uint32_t kStrDatNotXml = 60821;           // %s parser's words, %llu offset
inline constexpr std::uint32_t kStrDatNotDatafile = 60822;      // %s root element
inline constexpr std::uint32_t kStrDatInternalSubset = 60823;
inline constexpr std::uint32_t kStrDatEntity = 60824;           // %s entity name
inline constexpr std::uint32_t kStrDatBadSize = 60825;          // %s ROM, %s value
inline constexpr std::uint32_t kStrDatBadCrc = 60826;           // %s %s
inline constexpr std::uint32_t kStrDatBadSha1 = 60827;          // %s %s
inline constexpr std::uint32_t kStrDatNoRoms = 60828;
inline constexpr std::uint32_t kStrDatFilter = 60840;           // the database file dialog's filter

// The job log (joblog/) in the manager: the Help menu's dialog and its columns.
inline constexpr std::uint32_t kStrJobLogCaption = 60850;        // "Job Log"
inline constexpr std::uint32_t kStrJobLogTime = 60851;
inline constexpr std::uint32_t kStrJobLogWriter = 60852;
inline constexpr std::uint32_t kStrJobLogCommand = 60853;
inline constexpr std::uint32_t kStrJobLogGames = 60854;
inline constexpr std::uint32_t kStrJobLogOutcome = 60855;
inline constexpr std::uint32_t kStrJobLogSeconds = 60856;
inline constexpr std::uint32_t kStrJobLogHardwareSeconds = 60857;

// Command strings share the table, keyed by the command's id: the status-bar prompt, then
// after "\n" the tool tip, then after a second "\n" the toolbar label (toolbar commands only).
inline constexpr std::uint32_t kCmdAddGame = 32771;
inline constexpr std::uint32_t kCmdWriteAllGames = 32772;
inline constexpr std::uint32_t kCmdRemoveGame = 32774;
inline constexpr std::uint32_t kCmdWriteCurrentGame = 32776;
inline constexpr std::uint32_t kCmdSaveAllGames = 32778;
inline constexpr std::uint32_t kCmdSaveCurrentGame = 32779;
inline constexpr std::uint32_t kCmdBackupAllSram = 32780;
inline constexpr std::uint32_t kCmdBackupCurrentSram = 32781;
inline constexpr std::uint32_t kCmdBatteryCheck = 32782;
inline constexpr std::uint32_t kCmdDriverInstall = 32783;
inline constexpr std::uint32_t kCmdUpgrade = 32784;
inline constexpr std::uint32_t kCmdRestoreCurrentSram = 32785;
inline constexpr std::uint32_t kCmdBasicOptions = 32787;
inline constexpr std::uint32_t kCmdLanguageDefault = 32788;
inline constexpr std::uint32_t kCmdLanguageEnglish = 32789;
inline constexpr std::uint32_t kCmdLanguageFrench = 32790;
inline constexpr std::uint32_t kCmdLanguageGerman = 32791;
inline constexpr std::uint32_t kCmdLanguageChinese = 32792;
inline constexpr std::uint32_t kCmdSramCheck = 32793;
inline constexpr std::uint32_t kCmdRomCheck = 32794;
inline constexpr std::uint32_t kCmdFormat = 32801;
inline constexpr std::uint32_t kCmdStatus = 33027;
inline constexpr std::uint32_t kCmdAbout = 57664;
// The virtual writer's bench menu (the manager's own addition).
inline constexpr std::uint32_t kCmdVirtualInsert = 33100;
inline constexpr std::uint32_t kCmdVirtualRemove = 33101;
inline constexpr std::uint32_t kCmdVirtualDeadBattery = 33102;
inline constexpr std::uint32_t kCmdVirtualExport = 33103;
inline constexpr std::uint32_t kCmdVirtualUnplug = 33104;
// Verify After Write in the Rom Operation menu (the manager's own addition).
inline constexpr std::uint32_t kCmdVerifyAfterWrite = 33110;
// Job Log in the Help menu (the manager's own addition).
inline constexpr std::uint32_t kCmdJobLog = 60860;

// The English text of `id`; empty when the table has none.
std::string_view EnglishText(std::uint32_t id);
// The text of `id` from the installed text source, the English one without a source.
std::string Text(std::uint32_t id);
// Text(id) as a printf format with the arguments. A translation whose conversions do not
// fit the English one's is never used (the English format is), so a faulty language module
// cannot misread the arguments.
std::string Format(std::uint32_t id, ...);
// Every id of the table, ascending.
std::span<const std::uint32_t> TextIds();

// The conversions of a printf format in argument order, length modifiers included ("%s %d" ->
// "s d", "%2$d %1$s" -> "s d", "%.2f%%" -> "f", "%llu" -> "llu"); nothing when the format
// mixes numbered and unnumbered arguments, skips a number or has a conversion the texts do
// not use.
std::optional<std::string> Conversions(std::string_view format);

}  // namespace qz::resources
