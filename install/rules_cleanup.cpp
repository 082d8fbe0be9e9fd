#include "qz/install/rules_cleanup.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "qz/install/driver_install.h"
#include "qz/platform/file_reader.h"

namespace qz::install {

void ForceDeleteFile(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::remove(path, error)) return;
  std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove(path, error);
}

bool CarriesOldMarker(const std::filesystem::path& file) {
  const FileResult<std::string> bytes = ReadFileText(file, kMaxRulesFileBytes);
  if (!bytes || bytes->size() < 8) return false;
  const std::string_view text(*bytes);
  return text.find(std::string_view(kSiblingMarker, 8)) != std::string_view::npos ||
         text.find(std::string_view(kOwnMarker, 8)) != std::string_view::npos;
}

std::vector<std::filesystem::path> RemoveOldRulesFiles(const std::filesystem::path& folder,
                                                       const std::filesystem::path& keep) {
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".rules" && entry.path() != keep &&
        entry.is_regular_file(error)) {
      candidates.push_back(entry.path());
    }
  }
  std::sort(candidates.begin(), candidates.end());
  std::vector<std::filesystem::path> found;
  for (const auto& file : candidates) {
    if (!CarriesOldMarker(file)) continue;
    found.push_back(file);
    ForceDeleteFile(file);
  }
  return found;
}

}  // namespace qz::install
