// A folder private to this process for temporary files.
#pragma once

#include <filesystem>

namespace qz {

// Made with mkdtemp on first use, inside `parent` or, when that is empty, $TMPDIR (when set
// and absolute) or /tmp. Removed with everything in it when the object is destroyed or, for an
// object still alive then, when the process exits normally; only ever by the process that
// made it (a forked child leaves its parent's folder alone).
class PrivateTempFolder {
 public:
  explicit PrivateTempFolder(std::filesystem::path parent = {});
  ~PrivateTempFolder();
  PrivateTempFolder(const PrivateTempFolder&) = delete;
  PrivateTempFolder& operator=(const PrivateTempFolder&) = delete;

  // The folder, made now if needed. Throws std::system_error naming the parent folder when it
  // cannot be made: there is no safe place to fall back on.
  const std::filesystem::path& Path();

 private:
  std::filesystem::path parent_;
  std::filesystem::path path_;
  int owner_ = 0;  // process id of the maker
};

}  // namespace qz
