// Byte storage behind the simulated flash and save RAM: plain heap memory for tests and the
// emulator, or a shared mapping of a file so that a 64 MB flash image costs no anonymous memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "qz/platform/result.h"

namespace qz::sim {

class Memory {
 public:
  virtual ~Memory() = default;
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  std::uint8_t* data() { return data_; }
  const std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // Says that [offset, offset + length) will not be touched again soon. A file mapping hands
  // its pages back to the page cache (the content stays in the file); heap memory ignores it.
  virtual void Release(std::size_t offset, std::size_t length) = 0;

 protected:
  Memory() = default;
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

// `size` bytes of heap memory, every byte set to `fill`.
std::unique_ptr<Memory> MakeHeapMemory(std::size_t size, std::uint8_t fill);

// Maps the file at `path`, which must exist with exactly `size` bytes, shared and writable:
// stores land in the file.
Result<std::unique_ptr<Memory>> MapFile(const std::filesystem::path& path, std::size_t size);

}  // namespace qz::sim
