// Extracting one member to a file: streamed through fixed buffers whatever the member's size.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <optional>

#include "qz/archive/zip_reader.h"
#include "zip_format.h"
#include "zip_names.h"

namespace qz {

using namespace zip;
using namespace resources;

namespace {

// The member's path below the extraction folder, or nothing when it would lead outside it.
std::optional<std::filesystem::path> RelativePath(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  std::filesystem::path relative;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(start, slash - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") relative /= part;
    start = slash + 1;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

bool IsUnix(const ZipMember& m) { return (m.madeBy >> 8) == kHostUnix; }

bool IsLink(const ZipMember& m) {
  return IsUnix(m) && ((m.externalAttributes >> 16) & S_IFMT) == S_IFLNK;
}

// The member's permissions; the owner always keeps read and write (and entry to folders), so
// the copy can be loaded and replaced by a later extraction.
mode_t ModeOf(const ZipMember& m, bool folder) {
  const mode_t owner = folder ? 0700 : 0600;
  if (IsUnix(m) && (m.externalAttributes >> 16) != 0) {
    return static_cast<mode_t>(((m.externalAttributes >> 16) & 0777) | owner);
  }
  return folder ? 0755 : 0644;
}

std::time_t TimeOf(const ZipMember& m) {
  std::tm t{};
  t.tm_year = ((m.dosDate >> 9) & 0x7F) + 80;
  t.tm_mon = ((m.dosDate >> 5) & 0x0F) - 1;
  t.tm_mday = m.dosDate & 0x1F;
  t.tm_hour = m.dosTime >> 11;
  t.tm_min = (m.dosTime >> 5) & 0x3F;
  t.tm_sec = (m.dosTime & 0x1F) * 2;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Creates the folders of `relative` below `base` one level at a time, refusing to pass through
// a link (which could lead anywhere) or a file.
bool MakeFolders(const std::filesystem::path& base, const std::filesystem::path& relative) {
  std::filesystem::path at = base;
  for (const auto& part : relative) {
    at /= part;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(at, ec);
    if (std::filesystem::is_symlink(status)) return false;
    if (std::filesystem::exists(status)) {
      if (!std::filesystem::is_directory(status)) return false;
      continue;
    }
    if (!std::filesystem::create_directory(at, ec) || ec) return false;
  }
  return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}

struct InflateStream {
  z_stream z{};
  bool ready = false;
  ~InflateStream() {
    if (ready) inflateEnd(&z);
  }
};

}  // namespace

Status ZipReader::ExtractEntry(std::size_t index, const std::filesystem::path& folder,
                               std::size_t chunkSize) {
  // A caller's mistakes, not the archive's: said to the developer only.
  if (!file_) return Status::Fail("no archive is open");
  if (index >= members_.size()) return Status::Fail("no member number " + std::to_string(index));
  if (chunkSize == 0) return Status::Fail("a chunk size of 0 bytes");
  const ZipMember& m = members_[index];
  const auto relative = RelativePath(m.name);
  if (!relative) return ArchiveFailure(path_, kStrArchiveNameOutside, m.name);
  if (IsLink(m)) return ArchiveFailure(path_, kStrArchiveLink, m.name);
  const std::filesystem::path target = folder / *relative;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // the folder itself may be made

  if (m.isFolder) {
    if (!MakeFolders(folder, *relative)) {
      return ArchiveFailure(path_, kStrArchiveFolderNotMade, target.c_str());
    }
    ::chmod(target.c_str(), ModeOf(m, true));
    return Status::Ok();
  }
  if (m.flags & kFlagEncrypted) return ArchiveFailure(path_, kStrArchiveEncrypted, m.name);
  if (m.method != kMethodStored && m.method != kMethodDeflated) {
    if (const std::optional<std::string_view> name = MethodName(m.method)) {
      return ArchiveFailure(path_, kStrArchiveNamedMethod, *name, unsigned{m.method}, m.name);
    }
    return ArchiveFailure(path_, kStrArchiveMethod, unsigned{m.method}, m.name);
  }

  std::uint8_t local[kLocalHeaderSize];
  if (std::uint64_t{m.localHeaderOffset} + kLocalHeaderSize > fileSize_) {
    return ArchiveFailure(path_, kStrArchiveMemberOutside, m.name);
  }
  if (Status s = ReadAt(m.localHeaderOffset, local, sizeof local); !s.ok()) return s;
  if (U32(local) != kLocalSignature) {
    return ArchiveFailure(path_, kStrArchiveNoLocalHeader, m.name);
  }
  const std::uint64_t dataStart =
      std::uint64_t{m.localHeaderOffset} + kLocalHeaderSize + U16(local + 26) + U16(local + 28);
  if (dataStart + m.compressedSize > fileSize_) {
    return ArchiveFailure(path_, kStrArchiveDataOutside, m.name);
  }
  if (m.method == kMethodStored && m.compressedSize != m.uncompressedSize) {
    return ArchiveFailure(path_, kStrArchiveSizesDiffer, m.name);
  }

  if (!MakeFolders(folder, relative->parent_path())) {
    return ArchiveFailure(path_, kStrArchiveFolderNotMade, target.parent_path().c_str());
  }
  const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (out < 0) {
    return ArchiveFailure(path_, kStrArchiveFileNotWritten, target.c_str(), std::strerror(errno));
  }
  Status status = CopyData(m, dataStart, out, target, chunkSize);
  if (status.ok()) {
    ::fchmod(out, ModeOf(m, false));
    const std::time_t when = TimeOf(m);
    if (when != static_cast<std::time_t>(-1)) {
      const timespec times[2] = {{when, 0}, {when, 0}};
      ::futimens(out, times);
    }
  }
  if (::close(out) != 0 && status.ok()) {
    status = ArchiveFailure(path_, kStrArchiveFileNotWritten, target.c_str(), std::strerror(errno));
  }
  if (!status.ok()) ::unlink(target.c_str());  // no partial copy is left behind
  return status;
}

Status ZipReader::CopyData(const ZipMember& m, std::uint64_t dataStart, int out,
                           const std::filesystem::path& target, std::size_t chunkSize) const {
  chunkSize = std::min<std::size_t>(chunkSize, UINT_MAX);
  std::vector<std::uint8_t> input(extractBuffer_);
  std::uint64_t produced = 0;
  uLong crc = crc32(0, nullptr, 0);
  auto emit = [&](const std::uint8_t* data, std::size_t length) -> Status {
    produced += length;
    if (produced > m.uncompressedSize) {
      return ArchiveFailure(path_, kStrArchiveMoreData, m.name);
    }
    crc = crc32(crc, data, static_cast<uInt>(length));
    if (!WriteAll(out, data, length)) {
      return ArchiveFailure(path_, kStrArchiveFileNotWritten, target.c_str(), std::strerror(errno));
    }
    return Status::Ok();
  };

  std::uint64_t offset = dataStart;
  std::uint64_t remaining = m.compressedSize;
  if (m.method == kMethodStored) {
    while (remaining > 0) {
      const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, input.size()));
      if (Status s = ReadAt(offset, input.data(), n); !s.ok()) return s;
      offset += n;
      remaining -= n;
      for (std::size_t at = 0; at < n; at += chunkSize) {
        if (Status s = emit(input.data() + at, std::min(chunkSize, n - at)); !s.ok()) return s;
      }
    }
  } else {
    std::vector<std::uint8_t> output(chunkSize);
    InflateStream stream;
    if (inflateInit2(&stream.z, -MAX_WBITS) != Z_OK) {
      return ArchiveFailure(path_, kStrArchiveNoInflater);
    }
    stream.ready = true;
    for (;;) {
      if (stream.z.avail_in == 0) {
        if (remaining == 0) {
          return ArchiveFailure(path_, kStrArchiveEndsEarly, m.name);
        }
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(remaining, input.size()));
        if (Status s = ReadAt(offset, input.data(), n); !s.ok()) return s;
        offset += n;
        remaining -= n;
        stream.z.next_in = input.data();
        stream.z.avail_in = static_cast<uInt>(n);
      }
      stream.z.next_out = output.data();
      stream.z.avail_out = static_cast<uInt>(output.size());
      const int rc = inflate(&stream.z, Z_NO_FLUSH);
      if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
        // zlib's own words, as the system's are kept.
        return ArchiveFailure(path_, kStrArchiveNotInflated, m.name,
                              stream.z.msg ? stream.z.msg : zError(rc));
      }
      if (Status s = emit(output.data(), output.size() - stream.z.avail_out); !s.ok()) return s;
      if (rc == Z_STREAM_END) break;
    }
  }
  if (produced != m.uncompressedSize) {
    return ArchiveFailure(path_, kStrArchiveLessData, m.name);
  }
  if (crc != m.crc) return ArchiveFailure(path_, kStrArchiveCrc, m.name);
  return Status::Ok();
}

}  // namespace qz
