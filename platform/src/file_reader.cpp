#include "qz/platform/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qz {
namespace {

FileError Failure(const std::filesystem::path& path, FileProblem problem, int systemError = 0) {
  return {path, problem, systemError, 0};
}

FileError SystemFailure(const std::filesystem::path& path, int error) {
  return Failure(path, error == ENOENT ? FileProblem::kMissing : FileProblem::kUnreadable, error);
}

class SystemFile : public OpenFile {
 public:
  SystemFile(int fd, std::uint64_t length) : fd_(fd), length_(length) {}
  ~SystemFile() override { ::close(fd_); }
  SystemFile(const SystemFile&) = delete;
  SystemFile& operator=(const SystemFile&) = delete;

  std::uint64_t Length() const override { return length_; }
  long ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, int& error) override {
    const ssize_t got = ::pread(fd_, into.data(), into.size(), static_cast<off_t>(offset));
    if (got < 0) error = errno;
    return got;
  }

 private:
  int fd_;
  std::uint64_t length_;
};

// Opens `path` as a regular file: the descriptor and its length.
FileResult<std::pair<int, std::uint64_t>> OpenDescriptor(const std::filesystem::path& path) {
  // O_NONBLOCK only for the open itself: without it, opening a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return SystemFailure(path, errno);
  struct stat info {};
  std::optional<FileError> error;
  if (::fstat(fd, &info) != 0) {
    error = SystemFailure(path, errno);
  } else if (S_ISDIR(info.st_mode)) {
    error = Failure(path, FileProblem::kFolder);
  } else if (!S_ISREG(info.st_mode)) {
    error = Failure(path, FileProblem::kNotRegular);
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = SystemFailure(path, errno);
  }
  if (!error) return std::pair{fd, static_cast<std::uint64_t>(info.st_size)};
  ::close(fd);
  return *error;
}

class SystemFileSource : public FileSource {
 public:
  FileResult<std::unique_ptr<OpenFile>> Open(const std::filesystem::path& path) const override {
    FileResult<std::pair<int, std::uint64_t>> opened = OpenDescriptor(path);
    if (!opened) return opened.error();
    return std::unique_ptr<OpenFile>(std::make_unique<SystemFile>(opened->first, opened->second));
  }
};

FileError TooLarge(const std::filesystem::path& path, std::uint64_t limit) {
  return {path, FileProblem::kTooLarge, 0, limit};
}

// The whole file into `bytes` (a std::string or a byte vector).
template <typename Bytes>
FileResult<Bytes> ReadWhole(const std::filesystem::path& path, std::uint64_t limit,
                            const FileSource& files) {
  FileResult<FileReader> reader = FileReader::Open(path, limit, files);
  if (!reader) return reader.error();
  Bytes bytes(static_cast<std::size_t>(reader->Length()), 0);
  FileResult<std::size_t> got = reader->Read(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()));
  if (!got) return got.error();
  if (*got < bytes.size()) {
    bytes.resize(*got);
    return bytes;
  }
  // Read on past the length it had when opened: a file of the system that tells no length
  // (/proc) is read whole all the same, and one that grew is held to the limit.
  std::uint8_t piece[65536];
  do {
    got = reader->Read(piece);
    if (!got) return got.error();
    bytes.insert(bytes.end(), piece, piece + *got);
  } while (*got == sizeof piece);
  return bytes;
}

}  // namespace

int FileError::ErrorNumber() const {
  if (systemError != 0) return systemError;
  switch (problem) {
    case FileProblem::kMissing: return ENOENT;
    case FileProblem::kFolder: return EISDIR;
    case FileProblem::kNotRegular: return EINVAL;
    case FileProblem::kTooLarge: return EFBIG;
    case FileProblem::kCutShort:
    case FileProblem::kUnreadable: break;
  }
  return EIO;
}

const FileSource& SystemFiles() {
  static const SystemFileSource files;
  return files;
}

FileResult<FileReader> FileReader::Open(const std::filesystem::path& path, std::uint64_t limit,
                                        const FileSource& files) {
  FileResult<std::unique_ptr<OpenFile>> opened = files.Open(path);
  if (!opened) return opened.error();
  if ((*opened)->Length() > limit) return TooLarge(path, limit);
  return FileReader(path, std::move(*opened), limit);
}

FileResult<std::size_t> FileReader::Fill(std::uint64_t offset, std::span<std::uint8_t> into) const {
  std::size_t done = 0;
  while (done < into.size()) {
    int error = 0;
    const long got = file_->ReadAt(offset + done, into.subspan(done), error);
    if (got < 0 && error == EINTR) continue;
    if (got < 0) return Failure(path_, FileProblem::kUnreadable, error);
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

FileResult<std::size_t> FileReader::Read(std::span<std::uint8_t> into) {
  // Never more than one byte past the limit: enough to tell a file that grew past it.
  const std::uint64_t room = limit_ - std::min(position_, limit_);
  const std::size_t asked =
      static_cast<std::size_t>(std::min<std::uint64_t>(into.size(), room == kAnyLength ? room : room + 1));
  FileResult<std::size_t> got = Fill(position_, into.first(asked));
  if (!got) return got;
  position_ += *got;
  if (position_ > limit_) return TooLarge(path_, limit_);
  return got;
}

FileResult<std::size_t> FileReader::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const {
  FileResult<std::size_t> got = Fill(offset, into);
  if (got && *got < into.size()) return Failure(path_, FileProblem::kCutShort);
  return got;
}

FileResult<std::string> ReadFileText(const std::filesystem::path& path, std::uint64_t limit,
                                     const FileSource& files) {
  return ReadWhole<std::string>(path, limit, files);
}

FileResult<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                    std::uint64_t limit, const FileSource& files) {
  return ReadWhole<std::vector<std::uint8_t>>(path, limit, files);
}

FileResult<std::size_t> ReadFileStart(const std::filesystem::path& path,
                                      std::span<std::uint8_t> into, const FileSource& files) {
  FileResult<FileReader> reader = FileReader::Open(path, kAnyLength, files);
  if (!reader) return reader.error();
  return reader->Read(into);
}

FileResult<std::uint64_t> RegularFileLength(const std::filesystem::path& path,
                                            const FileSource& files) {
  FileResult<std::unique_ptr<OpenFile>> opened = files.Open(path);
  if (!opened) return opened.error();
  return (*opened)->Length();
}

FileResult<int> OpenRegularFileAtMost(const std::filesystem::path& path, std::uint64_t limit) {
  FileResult<std::pair<int, std::uint64_t>> opened = OpenDescriptor(path);
  if (!opened) return opened.error();
  if (opened->second > limit) {
    ::close(opened->first);
    return TooLarge(path, limit);
  }
  return opened->first;
}

}  // namespace qz
