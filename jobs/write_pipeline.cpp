#include "qz/jobs/write_pipeline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "qz/link/job.h"
#include "qz/jobs/layout.h"
#include "qz/rom/prepare.h"
#include "qz/rom/rom_image.h"
#include "qz/rom/save_patch.h"

namespace qz {
namespace {

std::string Format(const char* format, const std::string& text, unsigned number) {
  const int n = std::snprintf(nullptr, 0, format, text.c_str(), number);
  std::string out(static_cast<std::size_t>(std::max(n, 0)), '\0');
  std::snprintf(out.data(), out.size() + 1, format, text.c_str(), number);
  return out;
}

// Closes the game file and removes the patched copy when the game is done with.
class GameFile {
 public:
  explicit GameFile(PreparedImage prepared) : prepared_(std::move(prepared)) {}
  ~GameFile() {
    if (fd_ >= 0) ::close(fd_);
    if (prepared_.patched()) {
      std::error_code ignored;
      std::filesystem::remove(prepared_.path, ignored);
    }
  }
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;

  // Opens the file and takes its length; the errno of the failed step otherwise.
  int Open() {
    fd_ = ::open(prepared_.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return errno;
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return errno;
    length_ = static_cast<std::uint64_t>(info.st_size);
    return 0;
  }
  // Reads the first n bytes; the errno of a failed read, EIO for a file that got shorter.
  int Read(std::uint8_t* buffer, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      const ssize_t got = ::read(fd_, buffer + done, n - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno;
      if (got == 0) return EIO;
      done += static_cast<std::size_t>(got);
    }
    return 0;
  }

  const PreparedImage& prepared() const { return prepared_; }
  std::uint64_t length() const { return length_; }

 private:
  PreparedImage prepared_;
  int fd_ = -1;
  std::uint64_t length_ = 0;
};

// The running position of a write job.
struct Cursor {
  std::uint64_t address = 0;
  std::uint8_t slot = 0;
  std::uint32_t saveUnit = 0;
};

// Prepares and writes one game at the cursor, which moves on behind it. Returns false when the
// game was skipped (reported in `report`).
bool WriteGame(WriteContext& context, RomEntry& entry, std::size_t index, Cursor& cursor,
               WriteReport& report) {
  CartLink& link = context.link;
  link.SetProgressRange(0.0, 1.0);
  link.SetProgressText(entry.title.empty() ? entry.path.string() : entry.title);

  GameFile file(PrepareImageFile(context.patches, link.cartSignature(), entry.path,
                                 context.system.TempFolder(), context.diagnostics));
  // Named by the game file the user added, also when its patched copy is what failed.
  const auto unreadable = [&](int error) {
    const std::string name = entry.path.string();
    context.host.MessageBox(Format(kCantOpenFileText, name, static_cast<unsigned>(error)),
                            kCaptionError, Buttons::kOk, Icon::kError);
    report.unreadable.push_back(name);
    return false;
  };
  if (const int error = file.Open(); error != 0) return unreadable(error);

  // Every image takes at least the block its header is in.
  std::uint64_t writeSize = std::max<std::uint64_t>(RoundToBlock(entry.size), kBlockSize);
  // A patch that appended code is written whole (see the header).
  std::error_code sizeError;
  const std::uint64_t original = std::filesystem::file_size(entry.path, sizeError);
  if (file.prepared().patched() && !sizeError && file.length() > original) {
    writeSize = std::max(writeSize, RoundToBlock(file.length()));
  }
  // A game that would run past the end of the flash would wrap around onto the loader and
  // the first games. A capacity of 0 is unknown (the second model answers so): no limit then.
  const std::uint64_t capacity = link.GetCartCapacity(link.cartId());
  if (capacity != 0 && cursor.address + writeSize > capacity) {
    report.noRoom.push_back(index);
    return false;
  }

  const std::size_t readLength = static_cast<std::size_t>(std::min(writeSize, file.length()));
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(writeSize), 0xFF);
  if (const int error = file.Read(buffer.data(), readLength); error != 0) return unreadable(error);

  const std::span<std::uint8_t> image(buffer.data(), readLength);
  if (!file.prepared().patched() && DetectSaveLibrary(image) == kSaveEeprom) {
    PatchEepromInImage(image, context.host);  // a game it cannot patch is written as it is
  }
  entry.cheats.ApplyToImage(image);
  const auto cheatState = static_cast<std::uint8_t>(entry.cheats.UpdateState());
  StampHeader(buffer, writeSize, entry, kKindGame, cursor.slot, cheatState);
  link.WriteRom(buffer.data(), static_cast<std::uint32_t>(writeSize),
                static_cast<std::uint32_t>(cursor.address));
  if (!link.IsOpen()) {
    report.writerLost = true;
    return false;
  }

  entry.onCard = true;
  entry.size = static_cast<std::uint32_t>(writeSize);
  entry.flashOffset = static_cast<std::uint32_t>(cursor.address);
  entry.saveOffset = cursor.saveUnit;
  report.written.push_back(index);
  cursor.address += writeSize;
  cursor.slot = static_cast<std::uint8_t>(cursor.slot + 1);
  cursor.saveUnit += entry.saveUnits;
  return true;
}

void CloseFlashSession(CartLink& link, std::uint32_t lockedBytes) {
  link.FlushWriteCache();
  link.LockRange(0, lockedBytes);
  CloseFlashJob(link);
}

}  // namespace

WriteReport WriteAllGames(WriteContext& context, std::span<RomEntry> list, bool useBootLoader) {
  CartLink& link = context.link;
  link.OnOperationStart();
  link.SetProgressRange(0.0, 1.0);
  std::uint64_t total = 0;
  for (const RomEntry& entry : list) total += entry.size;
  if (link.GetCartCapacity(link.cartId()) < total &&
      context.host.MessageBox(kOverCapacityText, kCaptionError, Buttons::kYesNo,
                              Icon::kQuestion) != Answer::kYes) {
    WriteReport declined;
    declined.outcome = WriteOutcome::kDeclined;
    return declined;
  }
  if (useBootLoader) return WriteGamesWithLoader(context, list);
  if (list.empty()) return {};
  return WriteSingleGame(context, list.front());
}

WriteReport WriteGamesWithLoader(WriteContext& context, std::span<RomEntry> list) {
  CartLink& link = context.link;
  WriteReport report;
  Cursor cursor{.address = kBootLoaderSize, .slot = 1, .saveUnit = 0};
  bool fresh = std::none_of(list.begin(), list.end(), [](const RomEntry& e) { return e.onCard; });
  if (!fresh) {
    // New games go behind what the cartridge really holds, whatever the list still shows of
    // it: a game taken out of the list, or a failed game before written ones, must not make
    // a new game land on one that is there.
    const std::vector<RomEntry> directory = ReadCartDirectory(link, context.system);
    if (directory.empty()) {
      fresh = true;
    } else if (directory.front().flashOffset == 0) {
      report.outcome = WriteOutcome::kNoLoaderOnCart;
      return report;
    } else {
      cursor.address = link.romUsedBytes();
      cursor.slot = static_cast<std::uint8_t>(directory.size() + 1);
      cursor.saveUnit = link.saveUsedBytes() / kSaveUnitSize;
    }
  }

  OpenFlashWriteJob(link);
  const std::vector<std::uint8_t> loader = PrepareBootLoader(link.cartSignature());
  link.SetProgressRange(0.0, 1.0);
  link.SetProgressText(kBootLoaderProgressText);
  link.SetProgressSubText("");
  if (fresh) link.WriteRom(loader.data(), kBootLoaderSize, 0);

  // Every request fails once the writer is gone: there is no point preparing more games.
  for (std::size_t i = 0; i < list.size() && link.IsOpen(); ++i) {
    if (!list[i].onCard) WriteGame(context, list[i], i, cursor, report);
  }
  report.writerLost = !link.IsOpen();
  report.lockedBytes = static_cast<std::uint32_t>(cursor.address);
  CloseFlashSession(link, report.lockedBytes);
  return report;
}

WriteReport WriteSingleGame(WriteContext& context, RomEntry& entry) {
  CartLink& link = context.link;
  WriteReport report;
  OpenFlashWriteJob(link);
  link.SetProgressRange(0.0, 1.0);
  Cursor cursor;
  if (WriteGame(context, entry, 0, cursor, report)) report.lockedBytes = entry.size;
  report.writerLost = !link.IsOpen();
  CloseFlashSession(link, report.lockedBytes);
  return report;
}

}  // namespace qz
