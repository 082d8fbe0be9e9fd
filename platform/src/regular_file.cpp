#include "qz/platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qz {

int OpenRegularFile(const std::filesystem::path& path) {
  // O_NONBLOCK only for the open itself: without it, opening a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = kNotRegularFile;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error == 0) return fd;
  ::close(fd);
  errno = error;
  return -1;
}

std::string OpenErrorText(int error) {
  return error == kNotRegularFile ? "not a regular file" : std::strerror(error);
}

Result<std::uint64_t> RegularFileSize(const std::filesystem::path& path) {
  const int fd = OpenRegularFile(path);
  struct stat info {};
  const bool known = fd >= 0 && ::fstat(fd, &info) == 0;
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!known) return Status::Fail("cannot read " + path.string() + ": " + OpenErrorText(error));
  return static_cast<std::uint64_t>(info.st_size);
}

}  // namespace qz
