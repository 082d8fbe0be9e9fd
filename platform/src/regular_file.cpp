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

Result<int> OpenRegularFileAtMost(const std::filesystem::path& path, std::uint64_t maxBytes,
                                  int* errorNumber) {
  const auto fail = [&](int error, std::string message) -> Result<int> {
    if (errorNumber) *errorNumber = error;
    return Status::Fail(std::move(message));
  };
  const int fd = OpenRegularFile(path);
  if (fd < 0) {
    const int error = errno;
    return fail(error, "cannot read " + path.string() + ": " + OpenErrorText(error));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(error, "cannot read " + path.string() + ": " + OpenErrorText(error));
  }
  const auto length = static_cast<std::uint64_t>(info.st_size);
  if (length > maxBytes) {
    ::close(fd);
    return fail(EFBIG, path.string() + " is too large: " + std::to_string(length) +
                           " bytes, at most " + std::to_string(maxBytes));
  }
  if (errorNumber) *errorNumber = 0;
  return fd;
}

Result<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                    int* errorNumber) {
  Result<int> opened = OpenRegularFileAtMost(path, maxBytes, errorNumber);
  if (!opened) return Status::Fail(opened.message());
  const int fd = *opened;
  std::string bytes;
  int error = 0;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      break;
    }
    if (got == 0) break;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      error = EFBIG;
      break;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (errorNumber) *errorNumber = error;
  if (error == EFBIG) {
    return Status::Fail(path.string() + " is too large: it grew past " + std::to_string(maxBytes) +
                        " bytes while it was read");
  }
  if (error != 0) return Status::Fail("cannot read " + path.string() + ": " + std::strerror(error));
  return bytes;
}

}  // namespace qz
