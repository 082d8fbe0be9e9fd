#include "qz/sim/memory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "qz/resources/strings.h"

namespace qz::sim {
namespace {

class HeapMemory final : public Memory {
 public:
  HeapMemory(std::size_t size, std::uint8_t fill) : bytes_(size, fill) {
    data_ = bytes_.data();
    size_ = size;
  }
  void Release(std::size_t, std::size_t) override {}

 private:
  std::vector<std::uint8_t> bytes_;
};

class MappedMemory final : public Memory {
 public:
  MappedMemory(void* base, std::size_t size) {
    data_ = static_cast<std::uint8_t*>(base);
    size_ = size;
  }
  ~MappedMemory() override { munmap(data_, size_); }

  void Release(std::size_t offset, std::size_t length) override {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t begin = offset & ~(page - 1);
    const std::size_t end = std::min(size_, offset + length);
    if (begin < end) madvise(data_ + begin, end - begin, MADV_DONTNEED);
  }
};

}  // namespace

std::unique_ptr<Memory> MakeHeapMemory(std::size_t size, std::uint8_t fill) {
  return std::make_unique<HeapMemory>(size, fill);
}

Result<std::unique_ptr<Memory>> MapFile(const std::filesystem::path& path, std::size_t size) {
  const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    return Status::Fail(resources::Format(resources::kStrFileNotWritten, path.c_str(), std::strerror(errno)));
  }
  struct stat info {};
  if (fstat(fd, &info) != 0 || static_cast<std::size_t>(info.st_size) != size) {
    close(fd);
    return Status::Fail(resources::Format(resources::kStrVirtualWrongSize, path.c_str(), std::uint64_t{size}));
  }
  void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  const int mapError = errno;
  close(fd);  // the mapping keeps the file
  if (base == MAP_FAILED) {
    return Status::Fail(resources::Format(resources::kStrVirtualNotMapped, path.c_str(), std::strerror(mapError)));
  }
  return std::unique_ptr<Memory>(std::make_unique<MappedMemory>(base, size));
}

}  // namespace qz::sim
