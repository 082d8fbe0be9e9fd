#include "qz/writers/known_writers.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "qz/platform/atomic_file.h"
#include "qz/platform/file_reader.h"
#include "qz/platform/user_folders.h"

namespace qz {

namespace fs = std::filesystem;

namespace {

// Far more folders than anyone makes; a longer file is no list of ours.
constexpr std::uint64_t kMostBytes = 1024 * 1024;

struct KnownList {
  std::vector<fs::path> folders;  // every absolute path recorded, each once, in order
  bool damaged = false;           // some line was no absolute path
};

bool IsRecordable(const std::string& line) {
  return !line.empty() && line.front() == '/' &&
         std::none_of(line.begin(), line.end(), [](char c) { return c == '\0' || c == '\r'; });
}

// The file's folders; a missing file is an empty list, one that cannot be read none.
std::optional<KnownList> ReadKnownList(const fs::path& file) {
  const FileResult<std::string> text = ReadFileText(file, kMostBytes);
  if (!text) {
    if (text.error().problem == FileProblem::kMissing) return KnownList{};
    return std::nullopt;
  }
  KnownList list;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    if (!IsRecordable(line)) {
      list.damaged = true;
      continue;
    }
    const fs::path folder(line);
    if (std::find(list.folders.begin(), list.folders.end(), folder) == list.folders.end()) {
      list.folders.push_back(folder);
    }
  }
  return list;
}

bool FolderExists(const fs::path& dir) {
  std::error_code error;
  return fs::is_directory(dir, error);
}

}  // namespace

fs::path KnownWritersFile() { return UserDataFolder() / "virtual-writers"; }

std::vector<fs::path> KnownVirtualFolders(const fs::path& file) {
  const std::optional<KnownList> list = ReadKnownList(file);
  if (!list) return {};
  std::vector<fs::path> present;
  std::copy_if(list->folders.begin(), list->folders.end(), std::back_inserter(present), FolderExists);
  return present;
}

bool RememberVirtualFolder(const fs::path& dir, const fs::path& file) {
  std::error_code error;
  const fs::path folder = fs::weakly_canonical(fs::absolute(dir, error), error);
  // A path the file cannot hold as one line is not recorded.
  if (error || !IsRecordable(folder.string()) || folder.string().find('\n') != std::string::npos) {
    return false;
  }
  const std::optional<KnownList> list = ReadKnownList(file);
  if (!list) return false;
  std::vector<fs::path> kept;
  std::copy_if(list->folders.begin(), list->folders.end(), std::back_inserter(kept), FolderExists);
  const bool recorded = std::find(kept.begin(), kept.end(), folder) != kept.end();
  if (recorded && kept.size() == list->folders.size() && !list->damaged) return true;  // as it is
  if (!recorded) kept.push_back(folder);
  fs::create_directories(file.parent_path(), error);
  if (list->damaged) {
    fs::copy_file(file, file.string() + ".damaged", fs::copy_options::overwrite_existing, error);
    if (error) return false;
  }
  std::string text;
  for (const fs::path& known : kept) text += known.string() + "\n";
  return WriteFileAtomically(file, text).ok();
}

}  // namespace qz
