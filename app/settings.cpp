#include "settings.h"

#include <filesystem>
#include <vector>

#include "qz/resources/strings.h"

namespace qz::app {

namespace {

// Opens `subkey` below `root`, creating it when it is missing and `create` is set.
std::uint32_t OpenForWrite(Registry& registry, RegKey root, std::string_view subkey, bool create,
                           RegKey& key) {
  std::uint32_t status = registry.OpenKey(root, subkey, key);
  if (status == kRegNotFound && create) status = registry.CreateKey(root, subkey, key);
  return status;
}

std::uint32_t WriteValue(Registry& registry, RegKey root, std::string_view subkey,
                         std::string_view name, std::uint32_t type, const std::uint8_t* data,
                         std::uint32_t size, bool create) {
  RegKey key = 0;
  std::uint32_t status = OpenForWrite(registry, root, subkey, create, key);
  if (status != kRegSuccess) return status;
  status = registry.SetValue(key, name, type, data, size);
  registry.CloseKey(key);
  return status;
}

// A DWORD setting of the manager's key, or `fallback` when it is absent or unreadable.
std::uint32_t ReadDwordOr(Registry& registry, std::string_view name, std::uint32_t fallback) {
  std::uint32_t value = 0;
  return ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, name, value) == kRegSuccess
             ? value
             : fallback;
}

}  // namespace

std::uint32_t ReadRegDword(Registry& registry, RegKey root, std::string_view subkey,
                           std::string_view name, std::uint32_t& value) {
  RegKey key = 0;
  std::uint32_t status = registry.OpenKey(root, subkey, key);
  if (status != kRegSuccess) return status;
  std::uint8_t bytes[4] = {};
  std::uint32_t size = sizeof bytes;
  status = registry.QueryValue(key, name, nullptr, bytes, &size);
  registry.CloseKey(key);
  if (status == kRegSuccess) {
    std::uint32_t composed = 0;
    for (std::uint32_t i = 0; i < size && i < sizeof bytes; ++i) composed |= std::uint32_t{bytes[i]} << (8 * i);
    value = composed;
  } else if (status != kRegMoreData) {
    value = 0;
  }
  return status;
}

std::uint32_t WriteRegDword(Registry& registry, RegKey root, std::string_view subkey,
                            std::string_view name, std::uint32_t value, bool create) {
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                 static_cast<std::uint8_t>(value >> 16),
                                 static_cast<std::uint8_t>(value >> 24)};
  return WriteValue(registry, root, subkey, name, kRegDword, bytes, sizeof bytes, create);
}

std::uint32_t ReadRegString(Registry& registry, RegKey root, std::string_view subkey,
                            std::string_view name, std::string& text) {
  RegKey key = root;
  if (!subkey.empty()) {
    const std::uint32_t status = registry.OpenKey(root, subkey, key);
    if (status != kRegSuccess) return status;
  }
  std::uint32_t size = 0;
  std::uint32_t status = registry.QueryValue(key, name, nullptr, nullptr, &size);
  if (status == kRegSuccess) {
    std::vector<std::uint8_t> bytes(size + 1, 0);
    status = registry.QueryValue(key, name, nullptr, bytes.data(), &size);
    // The text ends at its first NUL, if it has one.
    if (status == kRegSuccess) text.assign(reinterpret_cast<const char*>(bytes.data()));
  }
  if (key != root) registry.CloseKey(key);
  return status;
}

std::uint32_t WriteRegString(Registry& registry, RegKey root, std::string_view subkey,
                             std::string_view name, std::string_view text, bool create) {
  return WriteValue(registry, root, subkey, name, kRegSz,
                    reinterpret_cast<const std::uint8_t*>(text.data()),
                    static_cast<std::uint32_t>(text.size()), create);
}

ViewSettings ReadViewSettings(Registry& registry) {
  ViewSettings settings;
  if (ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, kLastPathValue, settings.lastPath) !=
      kRegSuccess) {
    std::error_code error;
    settings.lastPath = std::filesystem::current_path(error).string() + "/";
  }
  settings.useBootLoader = ReadDwordOr(registry, kUseBootLoaderValue, 1);
  settings.verifyAfterWrite = ReadDwordOr(registry, kVerifyAfterWriteValue, 1);
  settings.keepSnapshots = ReadDwordOr(registry, kKeepSnapshotsValue, 1);
  ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, kRomDatabaseValue, settings.romDatabase);
  return settings;
}

std::uint32_t WriteViewSettings(Registry& registry, const ViewSettings& settings,
                                const ViewSettings* unchanged) {
  std::uint32_t first = kRegSuccess;
  const auto note = [&first](std::uint32_t status) {
    if (first == kRegSuccess) first = status;
  };
  if (unchanged == nullptr || settings.lastPath != unchanged->lastPath) {
    note(WriteRegString(registry, kHkeyCurrentUser, kSettingsKey, kLastPathValue,
                        CutToCharacters(settings.lastPath, kLastPathLimit), true));
  }
  const std::pair<const char*, std::uint32_t ViewSettings::*> dwords[] = {
      {kRomCheckModeValue, &ViewSettings::romCheckMode},
      {kUseBootLoaderValue, &ViewSettings::useBootLoader},
      {kVerifyAfterWriteValue, &ViewSettings::verifyAfterWrite},
      {kKeepSnapshotsValue, &ViewSettings::keepSnapshots},
  };
  for (const auto& [name, member] : dwords) {
    if (unchanged != nullptr && settings.*member == unchanged->*member) continue;
    note(WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, name, settings.*member, true));
  }
  if (unchanged != nullptr ? settings.romDatabase != unchanged->romDatabase : !settings.romDatabase.empty()) {
    note(WriteRegString(registry, kHkeyCurrentUser, kSettingsKey, kRomDatabaseValue,
                        settings.romDatabase, true));
  }
  return first;
}

std::uint32_t ReadLanguage(Registry& registry) {
  std::uint32_t language = 0;
  if (ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, kLanguageValue, language) != kRegSuccess) {
    language = 0;
  }
  return language;
}

std::uint32_t WriteLanguage(Registry& registry, std::uint32_t language) {
  return WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kLanguageValue, language, true);
}

std::optional<std::string> SettingsStore::CheckAtStart(std::time_t now) {
  std::string text;
  for (const FileRegistry::SetAside& damaged : registry_.SetAsideDamaged(now)) {
    if (!text.empty()) text += "\n\n";
    if (!damaged.keptAs.empty()) {
      text += resources::Format(resources::kStrSettingsSetAside, damaged.file.c_str(),
                                damaged.reason.c_str(), damaged.keptAs.c_str());
    } else {
      // Its root stays refused: the writes of this run fail, and that was said here.
      told_ = true;
      text += resources::Format(resources::kStrSettingsDamagedKept, damaged.file.c_str(),
                                damaged.reason.c_str(), damaged.moveProblem.c_str());
    }
  }
  if (text.empty()) {
    if (const Status readable = registry_.Check(); !readable) {
      told_ = true;
      text = resources::Format(resources::kStrSettingsUnreadable, readable.message().c_str());
    }
  }
  if (text.empty()) return std::nullopt;
  return text;
}

ViewSettings SettingsStore::ReadView() {
  written_ = ReadViewSettings(registry_);
  return written_;
}

std::uint32_t SettingsStore::ReadLanguage() {
  writtenLanguage_ = app::ReadLanguage(registry_);
  return writtenLanguage_;
}

void SettingsStore::StoreView(const ViewSettings& settings, Write which) {
  const std::uint32_t status =
      WriteViewSettings(registry_, settings, which == Write::kAll ? nullptr : &written_);
  if (status == kRegSuccess) written_ = settings;
  Report(status);
}

void SettingsStore::StoreLanguage(std::uint32_t language, Write which) {
  if (which == Write::kChanged && language == writtenLanguage_) return;
  const std::uint32_t status = WriteLanguage(registry_, language);
  if (status == kRegSuccess) writtenLanguage_ = language;
  Report(status);
}

void SettingsStore::Report(std::uint32_t status) {
  if (status == kRegSuccess || told_) return;
  told_ = true;
  host_.MessageBox(resources::Format(resources::kStrSettingsNotSaved, registry_.LastProblem().c_str()),
                   resources::Text(resources::kStrErrorCaption), Buttons::kOk, Icon::kError);
}

}  // namespace qz::app
