// Opening an archive: the end-of-central-directory record is searched backwards from the end,
// and the central directory it points to gives the member table.
#include <algorithm>

#include "qz/archive/zip_reader.h"
#include "qz/resources/file_reasons.h"
#include "zip_format.h"
#include "zip_names.h"

namespace qz {

using namespace zip;
using namespace resources;

ZipReader::~ZipReader() { Close(); }

void ZipReader::SetBufferSizes(std::size_t extractBuffer, std::size_t searchBuffer) {
  extractBuffer_ = std::max(extractBuffer, kMinBufferSize);
  searchBuffer_ = std::max(searchBuffer, kMinBufferSize);
}

Status ZipReader::ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t length) const {
  FileResult<std::size_t> read = file_->ReadAt(offset, std::span(into, length));
  if (read) return Status::Ok();
  if (read.error().problem == FileProblem::kCutShort) return ArchiveFailure(path_, kStrArchiveTruncated);
  return ArchiveFailure(path_, kStrArchiveUnusable, UnreadableFileReason(read.error()));
}

Status ZipReader::Open(const std::filesystem::path& archive) {
  Close();
  path_ = archive;
  // Read only: the archive is never written, so a read-only file or medium works too.
  FileResult<FileReader> opened = FileReader::Open(archive, kAnyLength);
  if (!opened) return ArchiveFailure(path_, kStrArchiveUnusable, UnreadableFileReason(opened.error()));
  file_.emplace(std::move(*opened));
  fileSize_ = file_->Length();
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
  return ArchiveFailure(path_, kStrArchiveNotZip);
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
    return ArchiveFailure(path_, kStrArchiveVolumes);
  }
  if (entries == 0xFFFF || directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
    return ArchiveFailure(path_, kStrArchiveZip64);
  }
  if (std::uint64_t{directoryOffset} + directorySize > endRecord) {
    return ArchiveFailure(path_, kStrArchiveDirectoryOutside);
  }
  std::vector<std::uint8_t> directory(directorySize);
  if (Status s = ReadAt(directoryOffset, directory.data(), directory.size()); !s.ok()) return s;

  members_.clear();
  members_.reserve(entries);
  std::size_t at = 0;
  for (std::uint16_t k = 0; k < entries; ++k) {
    if (directory.size() - at < kCentralHeaderSize ||
        U32(directory.data() + at) != kCentralSignature) {
      return ArchiveFailure(path_, kStrArchiveDirectoryCut);
    }
    const std::uint8_t* h = directory.data() + at;
    const std::size_t nameLength = U16(h + 28);
    const std::size_t extraLength = U16(h + 30);
    const std::size_t commentLength = U16(h + 32);
    const std::size_t recordSize = kCentralHeaderSize + nameLength + extraLength + commentLength;
    if (directory.size() - at < recordSize) {
      return ArchiveFailure(path_, kStrArchiveDirectoryCut);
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
  file_.reset();
  members_.clear();
}

}  // namespace qz
