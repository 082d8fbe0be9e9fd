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

Result<RomImage> LoadRomImage(const std::filesystem::path& file) {
  auto read = ReadFileBytes(file, kMaxImageFileSize);
  if (!read) return Status::Fail(read.message());
  RomImage image;
  image.bytes = std::move(*read);
  image.fileSize = image.bytes.size();
  if (image.bytes.empty()) return Status::Fail("The file " + file.string() + " is empty.");

  std::uint64_t size = RoundToBlock(image.bytes.size());
  image.bytes.resize(static_cast<std::size_t>(size), 0xFF);
  // Trailing blank blocks: first those of 0xFF, then those of zeros; the passes do not alternate.
  while (size > kBlockSize && LastBlockIs(image.bytes, size, 0xFF)) size -= kBlockSize;
  while (size > kBlockSize && LastBlockIs(image.bytes, size, 0x00)) size -= kBlockSize;
  image.size = static_cast<std::uint32_t>(size);
  return image;
}

void FillRomEntry(RomEntry& entry, const std::filesystem::path& file, const RomImage& image,
                  const std::filesystem::path& cheatFolder) {
  entry.fileName = BaseFileName(file);
  entry.path = file;
  entry.title = HeaderText(image.bytes, kTitleOffset, 12);
  if (entry.title.empty()) entry.title = entry.fileName;
  entry.flashOffset = 0;
  entry.size = image.size;
  entry.saveOffset = 0;
  entry.saveUnits = SaveUnitsFor(DetectSaveLibrary(image.image()));
  entry.cheats.LookUpGame(image.image(), cheatFolder);
}

Status LoadRomEntry(RomEntry& entry, const std::filesystem::path& file,
                    const std::filesystem::path& cheatFolder) {
  auto image = LoadRomImage(file);
  if (!image) return Status::Fail(image.message());
  FillRomEntry(entry, file, *image, cheatFolder);
  return Status::Ok();
}

}  // namespace qz
