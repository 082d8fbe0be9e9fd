// The manager's settings under HKEY_CURRENT_USER "Software\Nivrel", through the registry
// port: read when the main window and the view are made, each one written as soon as it
// changes (a killed manager keeps them) and all of them again when the window closes. Every
// write replaces the settings file atomically (FileRegistry). A missing key or value is
// never reported (the default applies); a settings file that cannot be read or written is
// (SettingsStore).
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "qz/platform/file_registry.h"
#include "qz/platform/host.h"
#include "qz/platform/registry.h"
#include "qz/platform/utf8_text.h"

namespace qz::app {

inline constexpr const char kSettingsKey[] = "Software\\Nivrel";
inline constexpr const char kLanguageValue[] = "Language";
inline constexpr const char kLastPathValue[] = "LastPath";
inline constexpr const char kUseBootLoaderValue[] = "UseBootLoader";
inline constexpr const char kRomCheckModeValue[] = "RomCheckMode";
inline constexpr const char kVerifyAfterWriteValue[] = "VerifyAfterWrite";
inline constexpr const char kKeepSnapshotsValue[] = "KeepSnapshots";
inline constexpr const char kRomDatabaseValue[] = "RomDatabase";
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
  std::uint32_t keepSnapshots = 1;     // keep the save RAM before a job that can change it
  std::string romDatabase;  // the ROM database file the list's files are checked against
};

// At view construction: LastPath (else the current folder and "/"), UseBootLoader (else 1),
// VerifyAfterWrite (else 1), KeepSnapshots (else 1), RomDatabase (else none); RomCheckMode is
// never read.
ViewSettings ReadViewSettings(Registry& registry);
// In this order: LastPath (cut to kLastPathLimit characters), RomCheckMode, UseBootLoader,
// VerifyAfterWrite, KeepSnapshots, RomDatabase (left out when empty and all are written); those
// that equal `unchanged` are left out when it is given. Returns the first failing status
// (kRegSuccess when every write worked).
std::uint32_t WriteViewSettings(Registry& registry, const ViewSettings& settings,
                                const ViewSettings* unchanged = nullptr);

// The main window's interface language: 0 when absent.
std::uint32_t ReadLanguage(Registry& registry);
std::uint32_t WriteLanguage(Registry& registry, std::uint32_t language);

// The settings of one run of the manager, over its settings file. It asks the file whether it
// could be read and written, and tells the user, once a run, when it could not: at start a
// damaged file is set aside and the run starts with the defaults; later a write that fails
// is said once (the settings of this run are then lost at exit).
class SettingsStore {
 public:
  SettingsStore(FileRegistry& registry, Host& host) : registry_(registry), host_(host) {}

  // Before anything is read: damaged files are renamed aside (FileRegistry::SetAsideDamaged,
  // named with the time `now`), and a file that cannot be read is noticed. The text of the
  // box that says so, for the caller to show once its window is up; none when all is well.
  std::optional<std::string> CheckAtStart(std::time_t now);

  ViewSettings ReadView();
  std::uint32_t ReadLanguage();

  enum class Write { kChanged, kAll };
  // Writes the view's settings: those that changed since they were read or last written, or
  // all of them (at exit).
  void StoreView(const ViewSettings& settings, Write which = Write::kChanged);
  void StoreLanguage(std::uint32_t language, Write which = Write::kChanged);

 private:
  // A failed write: the box, the first time in the run.
  void Report(std::uint32_t status);

  FileRegistry& registry_;
  Host& host_;
  ViewSettings written_;
  std::uint32_t writtenLanguage_ = 0;
  bool told_ = false;
};

}  // namespace qz::app
