// Opening an archive: the end-of-central-directory record is searched backwards from the end,
// and the central directory it points to gives the member table.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "qz/archive/zip_reader.h"
#include "qz/platform/regular_file.h"
#include "zip_format.h"
#include "zip_names.h"

namespace qz {

using namespace zip;

ZipReader::~ZipReader() { Close(); }

void ZipReader::SetBufferSizes(std::size_t extractBuffer, std::size_t searchBuffer) {
  extractBuffer_ = std::max(extractBuffer, kMinBufferSize);
  searchBuffer_ = std::max(searchBuffer, kMinBufferSize);
}

Status ZipReader::Fail(const std::string& what) const {
  return Status::Fail("The archive " + path_.string() + " " + what);
}

Status ZipReader::ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t length) const {
  while (length > 0) {
    const ssize_t n = ::pread(fd_, into, length, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail("cannot be read: " + std::string(std::strerror(errno)) + ".");
    if (n == 0) return Fail("is truncated.");
    into += n;
    offset += static_cast<std::uint64_t>(n);
    length -= static_cast<std::size_t>(n);
  }
  return Status::Ok();
}

Status ZipReader::Open(const std::filesystem::path& archive) {
  Close();
  path_ = archive;
  // Read only: the archive is never written, so a read-only file or medium works too.
  fd_ = OpenRegularFile(archive);
  if (fd_ < 0) return Fail("cannot be opened: " + OpenErrorText(errno) + ".");
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    const Status failure = Fail("cannot be opened: " + OpenErrorText(errno) + ".");
    Close();
    return failure;
  }
  fileSize_ = static_cast<std::uint64_t>(st.st_size);
  std::uint64_t endRecord = 0;
  Status status = FindEndOfDirectory(endRecord);
  if (status.ok()) status = ReadDirectory(endRecord);
  if (!status.ok()) Close();
  return status;
}

Status ZipReader::FindEndOfDirectory(std::uint64_t& position) const {
  // The record sits at most the largest comment plus itself before the end.
  const std::uint64_t reach = std::min<std::uint64_t>(fileSize_, kMaxCommentSize + kEndRecordSize);
  const std::uint64_t lowest = fileSize_ - reach;
  std::vector<std::uint8_t> buffer(searchBuffer_ + 3);
  std::uint64_t end = fileSize_;
  while (end > lowest) {
    const std::uint64_t start = std::max<std::uint64_t>(lowest, end > searchBuffer_ ? end - searchBuffer_ : 0);
    // Three bytes of overlap with the part read before, so a signature across parts is seen.
    const std::uint64_t readEnd = std::min<std::uint64_t>(fileSize_, end + 3);
    const auto length = static_cast<std::size_t>(readEnd - start);
    if (Status s = ReadAt(start, buffer.data(), length); !s.ok()) return s;
    for (std::size_t i = static_cast<std::size_t>(end - start); i-- > 0;) {
      if (i + 4 <= length && U32(buffer.data() + i) == kEndSignature &&
          start + i + kEndRecordSize <= fileSize_) {
        position = start + i;
        return Status::Ok();
      }
    }
    end = start;
  }
  return Fail("is not a ZIP archive (no end of central directory).");
}

Status ZipReader::ReadDirectory(std::uint64_t endRecord) {
  std::uint8_t end[kEndRecordSize];
  if (Status s = ReadAt(endRecord, end, sizeof end); !s.ok()) return s;
  const std::uint16_t disk = U16(end + 4);
  const std::uint16_t directoryDisk = U16(end + 6);
  const std::uint16_t entriesHere = U16(end + 8);
  const std::uint16_t entries = U16(end + 10);
  const std::uint32_t directorySize = U32(end + 12);
  const std::uint32_t directoryOffset = U32(end + 16);
  if (disk != 0 || directoryDisk != 0 || entriesHere != entries) {
    return Fail("spans several volumes, which is not supported.");
  }
  if (entries == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
    return Fail("uses the ZIP64 format, which is not supported.");
  }
  if (std::uint64_t{directoryOffset} + directorySize > endRecord) {
    return Fail("is damaged: its central directory lies outside the file.");
  }
  std::vector<std::uint8_t> directory(directorySize);
  if (Status s = ReadAt(directoryOffset, directory.data(), directory.size()); !s.ok()) return s;

  members_.clear();
  members_.reserve(entries);
  std::size_t at = 0;
  for (std::uint16_t k = 0; k < entries; ++k) {
    if (directory.size() - at < kCentralHeaderSize ||
        U32(directory.data() + at) != kCentralSignature) {
      return Fail("is damaged: its central directory is cut short.");
    }
    const std::uint8_t* h = directory.data() + at;
    const std::size_t nameLength = U16(h + 28);
    const std::size_t extraLength = U16(h + 30);
    const std::size_t commentLength = U16(h + 32);
    const std::size_t recordSize = kCentralHeaderSize + nameLength + extraLength + commentLength;
    if (directory.size() - at < recordSize) {
      return Fail("is damaged: its central directory is cut short.");
    }
    ZipMember m;
    m.madeBy = U16(h + 4);
    m.flags = U16(h + 8);
    m.method = U16(h + 10);
    m.dosTime = U16(h + 12);
    m.dosDate = U16(h + 14);
    m.crc = U32(h + 16);
    m.compressedSize = U32(h + 20);
    m.uncompressedSize = U32(h + 24);
    m.externalAttributes = U32(h + 38);
    m.localHeaderOffset = U32(h + 42);
    m.storedName.assign(reinterpret_cast<const char*>(h + kCentralHeaderSize), nameLength);
    m.name = MemberNameToUtf8(m.storedName, (m.flags & kFlagUtf8) != 0);
    m.isFolder = !m.name.empty() && m.name.back() == '/';
    members_.push_back(std::move(m));
    at += recordSize;
  }
  return Status::Ok();
}

void ZipReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  members_.clear();
}

}  // namespace qz
