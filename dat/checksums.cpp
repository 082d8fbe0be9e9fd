/*
 * Computes a dump's size, CRC32 and SHA-1 in one pass, from a byte span or from a file read in 1
 * MB pieces. Both paths feed a Summer, whose Add splits input into pieces of at most 1 GiB,
 * updates both sums and counts bytes; Finish is called once, at the end.
 */
#include "qz/dat/checksums.h"

#include <algorithm>
#include <vector>

#include <nettle/sha1.h>
#include <zlib.h>

#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"

namespace qz::dat {

namespace {

// Both sums over a stream of pieces; zlib's crc32 takes at most 4 GB a call.
class Summer {
 public:
  Summer() { sha1_init(&sha1_); }
  void Add(const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
      // 1u << 30 is 1 GiB, which fits uInt; a 3 GiB span takes three turns.
      const auto piece = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
      crc_ = crc32_z(crc_, bytes, piece);
      sha1_update(&sha1_, piece, bytes);
      bytes += piece;
      size -= piece;
      sums_.size += piece;
    }
  }
  Checksums Finish() {
    sums_.crc32 = static_cast<std::uint32_t>(crc_);
    sha1_digest(&sha1_, SHA1_DIGEST_SIZE, sums_.sha1.data());
    return sums_;
  }

 private:
  sha1_ctx sha1_;
  // crc32_z with no data gives zlib's starting CRC value.
  uLong crc_ = crc32_z(0, nullptr, 0);
  Checksums sums_;
};

}  // namespace

Checksums ChecksumsOf(std::span<const std::uint8_t> bytes) {
  Summer summer;
  summer.Add(bytes.data(), bytes.size());
  return summer.Finish();
}

Result<Checksums> ChecksumsOfFile(const std::filesystem::path& path, std::uint64_t maxBytes) {
  FileResult<FileReader> reader = FileReader::Open(path, maxBytes);
  if (!reader) return Status::Fail(resources::UnreadableFileText(reader.error()));
  Summer summer;
  std::vector<std::uint8_t> piece(1u << 20);
  for (;;) {
    const FileResult<std::size_t> got = reader->Read(piece);
    if (!got) return Status::Fail(resources::UnreadableFileText(got.error()));
    // A read of 0 bytes ends the file; a failed read fails the whole sum.
    if (*got == 0) break;
    summer.Add(piece.data(), *got);
  }
  return summer.Finish();
}

}  // namespace qz::dat
