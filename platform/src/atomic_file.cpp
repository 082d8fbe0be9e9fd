#include "qz/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "qz/resources/strings.h"

namespace qz {
namespace {

// Every step names the file the caller asked for: the temporary file is the program's own.
Status Failure(const std::filesystem::path& path, int* errorNumber, int error) {
  if (errorNumber != nullptr) *errorNumber = error;
  return Status::Fail(resources::Format(resources::kStrFileNotWritten, path.c_str(), std::strerror(error)));
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           int* errorNumber) {
  return detail::WriteFileAtomically(path, contents, errorNumber, nullptr);
}

namespace detail {

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           int* errorNumber,
                           const std::function<void(const std::filesystem::path&)>& beforeRename) {
  static std::atomic<unsigned> counter{0};
  if (errorNumber != nullptr) *errorNumber = 0;
  const std::filesystem::path temp =
      path.string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

  // A new file gets the usual permissions (0666 less the umask); a replaced one keeps its own.
  mode_t mode = 0666;
  struct stat existing {};
  const bool replacing = ::stat(path.c_str(), &existing) == 0;
  if (replacing) mode = existing.st_mode & 07777;

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return Failure(path, errorNumber, errno);
  int error = 0;
  if (!WriteAll(fd, contents) || (replacing && ::fchmod(fd, mode) != 0) || ::fsync(fd) != 0) {
    error = errno;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Failure(path, errorNumber, error);
  }
  if (beforeRename) beforeRename(temp);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return Failure(path, errorNumber, error);
  }
  // The rename is durable only once the folder's entry is on the disk.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Status::Ok();
}

}  // namespace detail
}  // namespace qz
