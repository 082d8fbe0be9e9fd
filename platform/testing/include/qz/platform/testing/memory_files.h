// Files held in memory for tests, read through the same readers as the system's files
// (qz/platform/file_reader.h). Each file's reads can be made to hand out small pieces, be
// interrupted, fail from an offset, or find the file longer or shorter than it was when opened.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "qz/platform/file_reader.h"

namespace qz::testing {

// How the reads of one file of MemoryFiles behave.
struct MemoryReads {
  std::size_t piece = std::numeric_limits<std::size_t>::max();  // the most bytes one read gives
  bool interrupted = false;  // every read is interrupted (EINTR) once before it gives bytes
  std::uint64_t failFrom = std::numeric_limits<std::uint64_t>::max();  // reads from here fail
  int failError = EIO;                                                 // with this errno
  std::optional<std::uint64_t> lengthAtOpen = {};  // the length Open reports; the bytes' by default
};

class MemoryFiles : public FileSource {
 public:
  using Reads = MemoryReads;

  // A regular file holding `bytes`.
  void Add(const std::filesystem::path& path, std::string bytes, Reads reads = {});
  // Things that are no regular file, and a file whose open fails with `error`.
  void AddFolder(const std::filesystem::path& path);
  void AddFifo(const std::filesystem::path& path);
  void AddUnopenable(const std::filesystem::path& path, int error);

  FileResult<std::unique_ptr<OpenFile>> Open(const std::filesystem::path& path) const override;

  // How many reads were asked of the files, interrupted ones included.
  int reads() const { return reads_; }

 private:
  enum class Kind { kFile, kFolder, kFifo, kUnopenable };
  struct Entry {
    Kind kind = Kind::kFile;
    std::string bytes = {};
    Reads reads = {};
    int error = 0;
  };
  class Opened;

  std::map<std::filesystem::path, Entry> entries_;
  mutable int reads_ = 0;
};

}  // namespace qz::testing
