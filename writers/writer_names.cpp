#include "qz/writers/writer_names.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "qz/writers/device_choice.h"
#include "qz/writers/writer_survey.h"

namespace qz {

namespace {

// `path` with the home folder at its start written "~".
std::string Shortened(const std::filesystem::path& path) {
  const char* home = std::getenv("HOME");
  const std::string text = path.string();
  if (home == nullptr || *home == '\0') return text;
  std::string prefix = std::filesystem::path(home).lexically_normal().string();
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (text == prefix) return "~";
  if (prefix != "/" && text.starts_with(prefix + "/")) return "~" + text.substr(prefix.size());
  return text;
}

}  // namespace

std::vector<std::string> WriterNames(DeviceIo* usb) {
  std::vector<std::string> names;
  if (usb != nullptr) {
    names = usb->List();
    for (std::string& bare : usb->WaitingForLoader()) names.push_back(std::move(bare));
  }
  std::error_code error;
  if (std::filesystem::is_directory(DefaultVirtualFolder(), error)) names.emplace_back(WriterKindName(WriterKind::kVirtual));
  for (const std::filesystem::path& known : OtherVirtualFolders()) {
    names.push_back(std::string(WriterKindName(WriterKind::kVirtual)) + ":" + known.string());
  }
  return names;
}

std::string WriterLabel(const std::string& name) {
  const std::optional<std::filesystem::path> folder = NamedVirtualFolder(name);
  if (!folder) return name;
  const std::string kind = name.substr(0, name.find(':'));
  return kind + " (" + Shortened(*folder) + ")";
}

}  // namespace qz
