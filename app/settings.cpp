#include "settings.h"

#include <filesystem>
#include <vector>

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

std::string CutToCharacters(std::string text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    if (continuation) continue;
    if (characters == limit) {
      text.resize(i);
      break;
    }
    ++characters;
  }
  return text;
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
  return settings;
}

void WriteViewSettings(Registry& registry, const ViewSettings& settings) {
  WriteRegString(registry, kHkeyCurrentUser, kSettingsKey, kLastPathValue,
                 CutToCharacters(settings.lastPath, kLastPathLimit), true);
  WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kRomCheckModeValue,
                settings.romCheckMode, true);
  WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kUseBootLoaderValue,
                settings.useBootLoader, true);
  WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kVerifyAfterWriteValue,
                settings.verifyAfterWrite, true);
}

std::uint32_t ReadLanguage(Registry& registry) {
  std::uint32_t language = 0;
  if (ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, kLanguageValue, language) != kRegSuccess) {
    language = 0;
  }
  return language;
}

void WriteLanguage(Registry& registry, std::uint32_t language) {
  WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kLanguageValue, language, true);
}

}  // namespace qz::app
