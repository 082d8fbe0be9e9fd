#include "qz/rom/rom_entry.h"

#include <algorithm>

#include "file_bytes.h"
#include "qz/rom/rom_image.h"

namespace qz {
namespace {

bool LastBlockIs(const std::vector<std::uint8_t>& buffer, std::uint64_t size, std::uint8_t value) {
  const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(size);
  return std::all_of(end - kBlockSize, end, [value](std::uint8_t b) { return b == value; });
}

}  // namespace

std::string BaseFileName(const std::filesystem::path& path) {
  const std::string text = path.string();
  const std::size_t slash = text.rfind('/');
  std::string base = slash == std::string::npos ? text : text.substr(slash + 1);
  return base.substr(0, base.find('.'));
}

Status LoadRomEntry(RomEntry& entry, const std::filesystem::path& file,
                    const std::filesystem::path& cheatFolder) {
  auto read = ReadFileBytes(file, kMaxImageFileSize);
  if (!read) return Status::Fail(read.message());
  std::vector<std::uint8_t> buffer = std::move(*read);
  // An empty file has no header to read; it is not an image.
  if (buffer.empty()) return Status::Fail("The file " + file.string() + " is empty.");

  entry.fileName = BaseFileName(file);
  std::uint64_t size = RoundToBlock(buffer.size());
  buffer.resize(static_cast<std::size_t>(size), 0xFF);

  // Trailing blank blocks: first those of 0xFF, then those of zeros; the passes do not alternate.
  while (size > kBlockSize && LastBlockIs(buffer, size, 0xFF)) size -= kBlockSize;
  while (size > kBlockSize && LastBlockIs(buffer, size, 0x00)) size -= kBlockSize;

  entry.path = file;
  entry.title = HeaderText(buffer, kTitleOffset, 12);
  if (entry.title.empty()) entry.title = entry.fileName;
  entry.flashOffset = 0;
  entry.size = static_cast<std::uint32_t>(size);
  entry.saveOffset = 0;
  const std::span<const std::uint8_t> image(buffer.data(), static_cast<std::size_t>(size));
  entry.saveUnits = SaveUnitsFor(DetectSaveLibrary(image));
  entry.cheats.LookUpGame(image, cheatFolder);
  return Status::Ok();
}

}  // namespace qz
