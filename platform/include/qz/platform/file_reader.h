// The one way the program reads a file: whole, its first bytes, or piece by piece.
//
// Only a regular file is read. Opening a FIFO for reading waits until some other program opens
// it for writing, and a device or a socket is no file a command could mean: both are refused
// at once instead of hanging or reading endless bytes. A read has a limit that fits the kind of
// file, so that a huge file (or /dev/zero behind a link) is refused by its length before
// anything is read, and one that grows past the limit while it is read is refused too.
// Interrupted reads are asked again and short reads continued here, for every reader alike.
//
// Files come from a FileSource: SystemFiles() for the real ones; tests may hand the code under
// test MemoryFiles (qz/platform/testing/memory_files.h), whose reads can be cut short,
// interrupted or failed. Why a read failed is a FileError; the string table words it
// (qz/resources/file_reasons.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace qz {

// Why a file could not be read.
enum class FileProblem {
  kMissing,     // nothing at the path (ENOENT; a part of the path that is no folder is
                // kUnreadable with ENOTDIR)
  kFolder,      // a folder
  kNotRegular,  // a FIFO, a device, a socket
  kTooLarge,    // longer than the read's limit, or grew past it while it was read
  kCutShort,    // ended before the bytes asked for (it got shorter while it was read)
  kUnreadable,  // cannot be opened or read for another reason: systemError says which
};

struct FileError {
  std::filesystem::path path;
  FileProblem problem = FileProblem::kUnreadable;
  int systemError = 0;      // the errno behind kMissing and kUnreadable; 0 for the others
  std::uint64_t limit = 0;  // kTooLarge: the most bytes the read takes

  // An errno for the problem: systemError when there is one, else ENOENT, EISDIR, EINVAL,
  // EFBIG or EIO for kMissing, kFolder, kNotRegular, kTooLarge and kCutShort.
  int ErrorNumber() const;
  bool operator==(const FileError&) const = default;
};

// A value, or why the file could not be read.
template <typename T>
class [[nodiscard]] FileResult {
 public:
  FileResult(T value) : state_(std::move(value)) {}        // NOLINT: implicit by design
  FileResult(FileError error) : state_(std::move(error)) {}  // NOLINT: implicit by design

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  const FileError& error() const { return std::get<1>(state_); }

  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T&& operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &std::get<0>(state_); }
  const T* operator->() const { return &std::get<0>(state_); }

 private:
  std::variant<T, FileError> state_;
};

// One regular file, open for reading.
class OpenFile {
 public:
  virtual ~OpenFile() = default;
  // Its length when it was opened.
  virtual std::uint64_t Length() const = 0;
  // One read of at most `into.size()` bytes from `offset`: how many were read (0 at the end of
  // the file), or -1 with the errno in `error`; EINTR too, which the reader asks again.
  virtual long ReadAt(std::uint64_t offset, std::span<std::uint8_t> into, int& error) = 0;
};

// Where files are read from.
class FileSource {
 public:
  virtual ~FileSource() = default;
  // Opens `path` (symbolic links followed) when it is a regular file, without waiting: the
  // open file, or kMissing, kFolder, kNotRegular or kUnreadable.
  virtual FileResult<std::unique_ptr<OpenFile>> Open(const std::filesystem::path& path) const = 0;
};

// The files of the system: read-only, close-on-exec descriptors; reads block as usual.
const FileSource& SystemFiles();

// No limit on the length of a file that is read piece by piece.
inline constexpr std::uint64_t kAnyLength = std::numeric_limits<std::uint64_t>::max();

// A regular file of at most a limit, read from its start piece by piece, or at offsets.
class FileReader {
 public:
  // Opens `path` from `files`; kTooLarge when it is longer than `limit`.
  static FileResult<FileReader> Open(const std::filesystem::path& path, std::uint64_t limit,
                                     const FileSource& files = SystemFiles());

  const std::filesystem::path& path() const { return path_; }
  // The file's length when it was opened.
  std::uint64_t Length() const { return file_->Length(); }

  // The next bytes of the file into `into`, which is filled unless the file ends first: how
  // many. kTooLarge when the file grew past the limit.
  FileResult<std::size_t> Read(std::span<std::uint8_t> into);
  // Exactly `into.size()` bytes from `offset` (the position of Read stays): kCutShort when the
  // file ends before.
  FileResult<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const;

 private:
  FileReader(std::filesystem::path path, std::unique_ptr<OpenFile> file, std::uint64_t limit)
      : path_(std::move(path)), file_(std::move(file)), limit_(limit) {}
  // Reads from `offset` until `into` is full or the file ends: how many, or the error.
  FileResult<std::size_t> Fill(std::uint64_t offset, std::span<std::uint8_t> into) const;

  std::filesystem::path path_;
  std::unique_ptr<OpenFile> file_;
  std::uint64_t limit_;
  std::uint64_t position_ = 0;
};

// The whole content of the regular file at `path`, which may be at most `limit` bytes long.
FileResult<std::string> ReadFileText(const std::filesystem::path& path, std::uint64_t limit,
                                     const FileSource& files = SystemFiles());
FileResult<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                    std::uint64_t limit,
                                                    const FileSource& files = SystemFiles());

// The first bytes of the regular file at `path` into `into`, as many as the file has and
// `into` holds: how many.
FileResult<std::size_t> ReadFileStart(const std::filesystem::path& path,
                                      std::span<std::uint8_t> into,
                                      const FileSource& files = SystemFiles());

// The length of the regular file at `path`.
FileResult<std::uint64_t> RegularFileLength(const std::filesystem::path& path,
                                            const FileSource& files = SystemFiles());

// For a library that reads a descriptor itself (zlib, dlopen): opens the regular file at
// `path` of at most `limit` bytes from the system's files, the descriptor the caller closes.
FileResult<int> OpenRegularFileAtMost(const std::filesystem::path& path, std::uint64_t limit);

}  // namespace qz
