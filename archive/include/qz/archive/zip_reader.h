// A small reader of single-volume ZIP archives: the member table from the central directory,
// and extraction of one member (stored or deflated) to a file, streamed, with its CRC checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qz/platform/file_reader.h"
#include "qz/platform/result.h"

namespace qz {

struct ZipMember {
  std::string storedName;  // the name's bytes as stored
  std::string name;        // UTF-8 (converted from CP437 unless the archive flags UTF-8); "/" kept
  std::uint16_t madeBy = 0;       // host system in the high byte (3: Unix)
  std::uint16_t flags = 0;        // bit 0 encrypted, bit 11 UTF-8 name
  std::uint16_t method = 0;       // 0 stored, 8 deflated
  std::uint16_t dosTime = 0;
  std::uint16_t dosDate = 0;
  std::uint32_t crc = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;
  std::uint32_t externalAttributes = 0;
  std::uint32_t localHeaderOffset = 0;
  bool isFolder = false;  // the name ends with "/"
};

class ZipReader {
 public:
  static constexpr std::size_t kMinBufferSize = 1024;

  ZipReader() = default;
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // How much compressed data is read at a time when extracting, and how much of the archive's
  // tail at a time when looking for the end of the central directory; at least 1,024 each.
  void SetBufferSizes(std::size_t extractBuffer, std::size_t searchBuffer);

  // Opens the archive (read only) and reads its member table. Errors name the archive.
  Status Open(const std::filesystem::path& archive);

  std::size_t EntryCount() const { return members_.size(); }
  const ZipMember& Entry(std::size_t index) const { return members_[index]; }
  const std::string& EntryName(std::size_t index) const { return members_[index].name; }

  // Extracts member `index` below `folder` (its path inside the archive kept), writing the
  // data `chunkSize` bytes at a time; a folder member creates the folder. The output gets the
  // member's modification time and permissions (the owner always keeps read and write). Refused:
  // names that would land outside `folder` (absolute, "..", through a link) and link members,
  // encrypted members, methods other than stored and deflated, a chunk size of 0. Data that do
  // not match the sizes or CRC of the directory stop with an error, and the partial output is
  // removed.
  Status ExtractEntry(std::size_t index, const std::filesystem::path& folder,
                      std::size_t chunkSize);

  void Close();

 private:
  Status ReadAt(std::uint64_t offset, std::uint8_t* into, std::size_t length) const;
  Status FindEndOfDirectory(std::uint64_t& position) const;
  Status ReadDirectory(std::uint64_t endRecord);
  Status CopyData(const ZipMember& member, std::uint64_t dataStart, int out,
                  const std::filesystem::path& target, std::size_t chunkSize) const;

  std::filesystem::path path_;
  std::optional<FileReader> file_;
  std::uint64_t fileSize_ = 0;
  std::size_t extractBuffer_ = 16384;
  std::size_t searchBuffer_ = 32768;
  std::vector<ZipMember> members_;
};

// True when the text from the path's last "." to its end is ".zip" (letter case counts).
bool IsZipPath(std::string_view path);

// True when the text from the name's last "." to its end is ".gba" (letter case counts).
bool IsGbaName(std::string_view name);

}  // namespace qz
