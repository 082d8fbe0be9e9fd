#include "qz/resources/strings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qz::resources {
namespace {

// Sorted by id.
constexpr std::pair<std::uint32_t, std::string_view> kTable[] = {
    {kCmdAddGame, "Add game files to the list\nAdd Game\nAdd"},
    {kCmdWriteAllGames, "Write the new games of the list to the cartridge\nWrite All Games\nWrite All"},
    {kCmdRemoveGame, "Remove the selected games from the list\nRemove Game\nRemove"},
    {kCmdWriteCurrentGame, "Write the selected game to the cartridge\nWrite Current Game"},
    {kCmdSaveAllGames, "Save every game of the cartridge into files\nSave All Games"},
    {kCmdSaveCurrentGame, "Read the selected game back from the cartridge into a file\nSave Current Game"},
    {kCmdBackupAllSram, "Back up the whole save RAM into a file\nBackup All Sram"},
    {kCmdBackupCurrentSram, "Back up the selected game's save into a file\nBackup Current Sram"},
    {kCmdBatteryCheck, "Check that the save RAM keeps its content while the cartridge is out\nBattery Check"},
    {kCmdDriverInstall, "Let this computer's users use the writer\nDriver Install"},
    {kCmdUpgrade, "Open the home page to look for a newer version\nUpgrade"},
    {kCmdRestoreCurrentSram, "Restore the selected game's save from a file\nRestore Sram for Current"},
    {kCmdBasicOptions, "Change the boot loader and save options\nBasic Options"},
    {kCmdLanguageDefault, "Set language to default.\nDefault"},
    {kCmdLanguageEnglish, "Set language to English\nEnglish"},
    {kCmdLanguageFrench, "Set language to French\nFrench"},
    {kCmdLanguageGerman, "Set language to German.\nGerman"},
    {kCmdLanguageChinese, "Set language to Chinese simple.\nChinese Simple"},
    {kCmdSramCheck, "Write a pattern into the save RAM and read it back\nSram Check"},
    {kCmdRomCheck, "Fill the flash with a pattern and read it back (destroys the games)\nROM Check"},
    {kCmdFormat, "Erase the cartridge's directory (destroys the games)\nFormat"},
    {kCmdStatus, "Check current card status\nStatus\nStatus"},
    {kCmdVirtualInsert, "Put the virtual writer's cartridge in\nInsert Cartridge"},
    {kCmdVirtualRemove, "Take the virtual writer's cartridge out\nRemove Cartridge"},
    {kCmdVirtualDeadBattery, "The save RAM is lost when the cartridge is taken out\nDead Battery"},
    {kCmdVirtualExport, "Save the cartridge's flash as one image an emulator can run\nExport Image"},
    {kCmdVirtualUnplug, "Take the writer away, as if its cable were pulled\nUnplug Writer"},
    {kCmdAbout, "Display program information, version number and copyright\nAbout"},
    {kStrWarningCaption, "Warning"},
    {kStrColumnIcon, " "},
    {kStrColumnFileName, "File Name"},
    {kStrColumnRomName, "ROM Name"},
    {kStrColumnRomSize, "ROM Size"},
    {kStrColumnSaverSize, "Saver Size"},
    {kStrColumnGoldenFinger, "Golden Finger"},
    {kStrRomFilter,
     "GBA ROM (*.gba)|*.gba|GBA BIN (*.bin)|*.bin|Zip Files (*.zip)|*.zip|All Supported  Files "
     "(*.gba, *.bin,*.zip)|*.gba;*.bin;*.zip|All Files (*.*)|*.*||"},
    {kStrSaveFilter,
     "QZ Save File(*.qzf)|*.qzf|MV Save File(*.mvf)|*.mvf|Emulator Save File(*.sav)|*.sav|All "
     "Supported  Files (*.qzf, *.mvf,*.sav)|*.qzf;*.mvf;*.sav|All Files (*.*)|*.*||"},
    {kStrErrorCaption, "Error"},
    {kStrMainTitle, "RO Vaviv Edevezo"},
    {kStrNoRoom, "This card has no room to write the following file:\n"},
    {kStrCheatColumnDescription, "Description"},
    {kStrCheatColumnOption, "Option"},
    {kStrCheatColumnAddress, "Address"},
    {kStrCheatColumnData, "Data"},
    {kStrCheatColumnEnable, "Enable"},
    {kStrCheatListCaption, "Set GoldFinger for %s"},
    {kStrCheatEnabled, "Enable"},
    {kStrCheatDisabled, "Disable"},
    {kStrCheatsDisabled, "Disabled"},
    {kStrCheatsPartEnabled, "Part Enabled"},
    {kStrCheatsAllEnabled, "All Enabled"},
    {kStrNoGoldenFinger, "No Golden Finger"},
    // Kept as it has always read: the first pattern is "*.gf", whatever the description says.
    {kStrCheatFilter, "Gold Finger File(*.gff, *.txt)|*.gf;*.txt|All Files (*.*)|*.*||"},
    {kStrCantSupport, "Can't Support"},
};

static_assert(std::is_sorted(std::begin(kTable), std::end(kTable),
                             [](const auto& a, const auto& b) { return a.first < b.first; }));

}  // namespace

std::string_view Text(std::uint32_t id) {
  auto it = std::lower_bound(std::begin(kTable), std::end(kTable), id,
                             [](const auto& entry, std::uint32_t key) { return entry.first < key; });
  if (it == std::end(kTable) || it->first != id) return {};
  return it->second;
}

}  // namespace qz::resources
