#include "qz/jobs/game_image.h"

#include <algorithm>
#include <filesystem>

#include "qz/jobs/layout.h"
#include "qz/platform/file_reader.h"
#include "qz/rom/prepare.h"
#include "qz/rom/rom_image.h"

namespace qz {
namespace {

// Removes the patched copy of a game when the game is done with.
class GameFile {
 public:
  explicit GameFile(PreparedImage prepared) : prepared_(std::move(prepared)) {}
  ~GameFile() {
    if (prepared_.patched()) {
      std::error_code ignored;
      std::filesystem::remove(prepared_.path, ignored);
    }
  }
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;

  const PreparedImage& prepared() const { return prepared_; }

 private:
  PreparedImage prepared_;
};

}  // namespace

GameImage PrepareUnstampedImage(WriteContext& context, const RomEntry& entry,
                                const std::function<bool(std::uint64_t size)>& fits,
                                std::uint64_t minimumSize) {
  CartJob& job = context.job;
  GameImage result;
  GameFile file(PrepareImageFile(context.patches, job.session().cartSignature(), entry.path,
                                 context.system.TempFolder(), context.diagnostics));
  // Named by the game file the user added, also when its patched copy is what failed.
  const auto unreadable = [&](const FileError& error) {
    result.trouble = GameImageTrouble::kUnreadable;
    result.error = error.ErrorNumber();
    return result;
  };
  FileResult<FileReader> reader = FileReader::Open(file.prepared().path, kAnyLength, context.files);
  if (!reader) return unreadable(reader.error());

  // Every image takes at least the block its header is in.
  std::uint64_t writeSize = std::max<std::uint64_t>(RoundToBlock(entry.size), kBlockSize);
  // A patch that appended code is written whole.
  const FileResult<std::uint64_t> original = RegularFileLength(entry.path, context.files);
  if (file.prepared().patched() && original && reader->Length() > *original) {
    writeSize = std::max(writeSize, RoundToBlock(reader->Length()));
  }
  writeSize = std::max(writeSize, minimumSize);
  if (!fits(writeSize)) {
    result.trouble = GameImageTrouble::kNoRoom;
    return result;
  }

  const std::size_t readLength = static_cast<std::size_t>(std::min(writeSize, reader->Length()));
  result.bytes.assign(static_cast<std::size_t>(writeSize), 0xFF);
  std::vector<std::uint8_t>& buffer = result.bytes;
  if (FileResult<std::size_t> read = reader->ReadAt(0, std::span(buffer).first(readLength)); !read) {
    return unreadable(read.error());
  }

  const std::span<std::uint8_t> image(buffer.data(), readLength);
  // The directory and the menu find a game by the logo in its header.
  switch (CheckGbaHeader(image)) {
    case GbaHeader::kNotGba:
      result.trouble = GameImageTrouble::kNotGba;
      return result;
    case GbaHeader::kLogoMissing:
      PutLogoInPlace(image);
      result.logoPut = true;
      break;
    case GbaHeader::kValid:
      break;
  }
  // A game no patch applies to is written as it is.
  const PatchMethod method = file.prepared().method;
  const auto inImage = PatchImageAtWrite(image, method, job.host());
  context.diagnostics << entry.path.string() << ": " << PatchSummary(method, inImage) << "\n";
  entry.cheats.ApplyToImage(image);
  return result;
}

void StampGameHeader(std::span<std::uint8_t> head, std::uint64_t writeSize, RomEntry& entry,
                     std::uint8_t slot) {
  const auto cheatState = static_cast<std::uint8_t>(entry.cheats.UpdateState());
  StampHeader(head, writeSize, entry, kKindGame, slot, cheatState);
}

GameImage PrepareGameImage(WriteContext& context, RomEntry& entry, std::uint8_t slot,
                           const std::function<bool(std::uint64_t size)>& fits,
                           std::uint64_t minimumSize) {
  GameImage result = PrepareUnstampedImage(context, entry, fits, minimumSize);
  if (result.trouble == GameImageTrouble::kNone) {
    StampGameHeader(result.bytes, result.bytes.size(), entry, slot);
  }
  return result;
}

}  // namespace qz
