// The string table: user-visible texts by numeric id (the English texts).
#pragma once

#include <cstdint>
#include <string_view>

namespace qz::resources {

// Ids of the texts the core and the manager use.
inline constexpr std::uint32_t kStrWarningCaption = 59146;      // "Warning"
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

// The text of `id`; empty when the table has none.
std::string_view Text(std::uint32_t id);

}  // namespace qz::resources
