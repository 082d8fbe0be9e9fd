#include "qz/platform/testing/memory_files.h"

#include <algorithm>
#include <cstring>

namespace qz::testing {

class MemoryFiles::Opened : public OpenFile {
 public:
  Opened(const Entry& entry, int& reads) : entry_(entry), reads_(reads) {}

  std::uint64_t Length() const override {
    return entry_.reads.lengthAtOpen.value_or(entry_.bytes.size());
  }
  long ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, int& error) override {
    ++reads_;
    if (entry_.reads.interrupted && !interrupted_) {
      interrupted_ = true;
      error = EINTR;
      return -1;
    }
    interrupted_ = false;
    if (offset >= entry_.reads.failFrom) {
      error = entry_.reads.failError;
      return -1;
    }
    if (offset >= entry_.bytes.size()) return 0;
    const std::size_t n = std::min({into.size(), entry_.reads.piece,
                                    static_cast<std::size_t>(entry_.bytes.size() - offset)});
    std::memcpy(into.data(), entry_.bytes.data() + offset, n);
    return static_cast<long>(n);
  }

 private:
  const Entry& entry_;
  int& reads_;
  bool interrupted_ = false;
};

void MemoryFiles::Add(const std::filesystem::path& path, std::string bytes, Reads reads) {
  entries_[path] = Entry{Kind::kFile, std::move(bytes), reads, 0};
}

void MemoryFiles::AddFolder(const std::filesystem::path& path) { entries_[path] = Entry{Kind::kFolder}; }

void MemoryFiles::AddFifo(const std::filesystem::path& path) { entries_[path] = Entry{Kind::kFifo}; }

void MemoryFiles::AddUnopenable(const std::filesystem::path& path, int error) {
  entries_[path] = Entry{Kind::kUnopenable, {}, {}, error};
}

FileResult<std::unique_ptr<OpenFile>> MemoryFiles::Open(const std::filesystem::path& path) const {
  const auto it = entries_.find(path);
  if (it == entries_.end()) return FileError{path, FileProblem::kMissing, ENOENT};
  switch (it->second.kind) {
    case Kind::kFolder: return FileError{path, FileProblem::kFolder};
    case Kind::kFifo: return FileError{path, FileProblem::kNotRegular};
    case Kind::kUnopenable: return FileError{path, FileProblem::kUnreadable, it->second.error};
    case Kind::kFile: break;
  }
  return std::unique_ptr<OpenFile>(std::make_unique<Opened>(it->second, reads_));
}

}  // namespace qz::testing
