#include "qz/dat/checksums.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <nettle/sha1.h>
#include <zlib.h>

#include "qz/platform/regular_file.h"

namespace qz::dat {

namespace {

// Both sums over a stream of pieces; zlib's crc32 takes at most 4 GB a call.
class Summer {
 public:
  Summer() { sha1_init(&sha1_); }
  void Add(const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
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
  Result<int> opened = OpenRegularFileAtMost(path, maxBytes);
  if (!opened) return Status::Fail(opened.message());
  const int fd = *opened;
  Summer summer;
  std::vector<std::uint8_t> piece(1u << 20);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t got = ::read(fd, piece.data(), piece.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const std::string why = std::strerror(errno);
      ::close(fd);
      return Status::Fail("cannot read " + path.string() + ": " + why);
    }
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    if (total > maxBytes) {
      ::close(fd);
      return Status::Fail(path.string() + " is too large: it grew past " + std::to_string(maxBytes) +
                          " bytes while it was read");
    }
    summer.Add(piece.data(), static_cast<std::size_t>(got));
  }
  ::close(fd);
  return summer.Finish();
}

}  // namespace qz::dat
