#include "qz/platform/temp_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

#include "qz/resources/strings.h"

namespace qz {
namespace {

// Folders still to remove at exit, each with the process that made it: a forked child that
// exits must not remove its parent's folders. Never destroyed, so that it outlives every static
// object that may own a PrivateTempFolder.
struct LiveFolders {
  std::mutex mutex;
  std::map<std::filesystem::path, pid_t> paths;
};

LiveFolders& Live() {
  static LiveFolders* live = [] {
    auto* created = new LiveFolders;
    std::atexit([] {
      LiveFolders& folders = Live();
      std::lock_guard lock(folders.mutex);
      for (const auto& [path, owner] : folders.paths) {
        std::error_code ignored;
        if (owner == ::getpid()) std::filesystem::remove_all(path, ignored);
      }
      folders.paths.clear();
    });
    return created;
  }();
  return *live;
}

std::filesystem::path DefaultParent() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && tmp[0] == '/') return tmp;
  return "/tmp";
}

}  // namespace

PrivateTempFolder::PrivateTempFolder(std::filesystem::path parent) : parent_(std::move(parent)) {}

PrivateTempFolder::~PrivateTempFolder() {
  if (path_.empty() || owner_ != ::getpid()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  LiveFolders& live = Live();
  std::lock_guard lock(live.mutex);
  live.paths.erase(path_);
}

const std::filesystem::path& PrivateTempFolder::Path() {
  if (!path_.empty()) return path_;
  const std::filesystem::path parent = parent_.empty() ? DefaultParent() : parent_;
  std::string pattern = (parent / "qz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(),
                            resources::Format(resources::kStrTempFolderNotMade, parent.c_str()));
  }
  LiveFolders& live = Live();
  std::lock_guard lock(live.mutex);
  path_ = pattern;
  owner_ = ::getpid();
  live.paths.emplace(path_, owner_);
  return path_;
}

}  // namespace qz
