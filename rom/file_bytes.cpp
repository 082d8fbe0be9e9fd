#include "file_bytes.h"

#include <cstdio>
#include <memory>

namespace qz {
namespace {

struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, Closer>;

}  // namespace

bool WriteFileBytes(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  File out(std::fopen(file.c_str(), "wb"));
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
  return std::fclose(out.release()) == 0 && written;
}

}  // namespace qz
