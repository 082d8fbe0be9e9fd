// The manager's settings under HKEY_CURRENT_USER "Software\Nivrel", through the registry
// port: read when the main window and the view are made, written when they are destroyed.
// Nothing is written while the program runs; a missing key or value is never reported and a
// failing write is ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qz/platform/registry.h"

namespace qz::app {

inline constexpr const char kSettingsKey[] = "Software\\Nivrel";
inline constexpr const char kLanguageValue[] = "Language";
inline constexpr const char kLastPathValue[] = "LastPath";
inline constexpr const char kUseBootLoaderValue[] = "UseBootLoader";
inline constexpr const char kRomCheckModeValue[] = "RomCheckMode";
inline constexpr const char kVerifyAfterWriteValue[] = "VerifyAfterWrite";
inline constexpr std::size_t kLastPathLimit = 259;  // characters of LastPath written

// The settings operations; each returns the registry's status (0 for success).
// ReadRegDword opens the subkey without creating it and composes the bytes the query reports
// (up to 4) least significant first; a value longer than 4 bytes counts as absent (its status
// kRegMoreData is returned and `value` is untouched); any other failing query sets `value` to
// 0. The writes open the subkey, creating it when it is missing and `create` is set.
// ReadRegString with an empty subkey reads from `root` itself; on failure `text` is untouched.
std::uint32_t ReadRegDword(Registry& registry, RegKey root, std::string_view subkey,
                           std::string_view name, std::uint32_t& value);
std::uint32_t WriteRegDword(Registry& registry, RegKey root, std::string_view subkey,
                            std::string_view name, std::uint32_t value, bool create);
std::uint32_t ReadRegString(Registry& registry, RegKey root, std::string_view subkey,
                            std::string_view name, std::string& text);
// Writes the text's bytes without a terminating NUL.
std::uint32_t WriteRegString(Registry& registry, RegKey root, std::string_view subkey,
                             std::string_view name, std::string_view text, bool create);

// The view's settings.
struct ViewSettings {
  std::string lastPath;           // folder of the ROM file dialogs, ending in "/"
  std::uint32_t useBootLoader = 1;
  std::uint32_t romCheckMode = 1;  // every run starts with the complete check
  std::uint32_t verifyAfterWrite = 1;  // read written games back and compare them
};

// At view construction: LastPath (else the current folder and "/"), UseBootLoader (else 1),
// VerifyAfterWrite (else 1); RomCheckMode is never read.
ViewSettings ReadViewSettings(Registry& registry);
// At view destruction, in this order: LastPath (cut to kLastPathLimit characters),
// RomCheckMode, UseBootLoader, VerifyAfterWrite.
void WriteViewSettings(Registry& registry, const ViewSettings& settings);

// `text` cut to `limit` characters (UTF-8 code points), never inside one.
std::string CutToCharacters(std::string text, std::size_t limit);

// The main window's interface language: 0 when absent.
std::uint32_t ReadLanguage(Registry& registry);
void WriteLanguage(Registry& registry, std::uint32_t language);

}  // namespace qz::app
