#include "file_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "qz/platform/regular_file.h"

namespace qz {
namespace {

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file,
                                                std::uint64_t maxSize) {
  const int fd = OpenRegularFile(file);
  if (fd < 0) {
    return Status::Fail("Cannot open the file " + file.string() + ": " + OpenErrorText(errno) + ".");
  }
  struct stat info {};
  File in(::fstat(fd, &info) == 0 ? ::fdopen(fd, "rb") : nullptr);
  if (!in) {
    ::close(fd);
    return Status::Fail("Cannot read the file " + file.string() + ".");
  }
  const auto length = static_cast<std::uint64_t>(info.st_size);
  if (length > maxSize) {
    return Status::Fail("The file " + file.string() + " is too large (" +
                        std::to_string(length) + " bytes, at most " + std::to_string(maxSize) +
                        ").");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
  if (std::fread(bytes.data(), 1, bytes.size(), in.get()) != bytes.size()) {
    return Status::Fail("Cannot read the file " + file.string() + ".");
  }
  return bytes;
}

Status WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  File out(std::fopen(file.c_str(), "wb"));
  if (!out) return Status::Fail("Cannot create the file " + file.string() + ".");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
  if (std::fclose(out.release()) != 0 || !written) {
    return Status::Fail("Cannot write the file " + file.string() + ".");
  }
  return Status::Ok();
}

}  // namespace qz
