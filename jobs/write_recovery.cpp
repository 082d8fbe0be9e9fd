#include "qz/jobs/write_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <sstream>

#include "qz/jobs/cart_edit.h"
#include "qz/jobs/command.h"
#include "qz/jobs/edit_journal.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/link/session_scope.h"
#include "qz/platform/atomic_file.h"
#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "record_lines.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

using namespace resources;
using record::Hex;
using record::NumberOf;
using record::OneLine;
using record::RecordCrc;

constexpr std::string_view kFormatLine = "QZ append recovery 2";
// The first format: its checksum left the header out and it did not name the directory.
constexpr std::string_view kFirstFormatLine = "QZ append recovery 1";

std::uint32_t Crc32(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}

std::uint32_t Crc32Start() { return static_cast<std::uint32_t>(crc32(0, nullptr, 0)); }

// The value of "key=value" on `line`, when the key is `key`.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
  if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != '=') {
    return std::nullopt;
  }
  return line.substr(key.size() + 1);
}

// The directory entries from address 0 to the end of `before` (the block at `blockAddress` up
// to the append): a CRC-32 of each image's address and first header bytes, and how many of the
// images lie before the block. Headers before the block are read from the flash, those inside
// it are taken from `before`: nothing is read when the block is the first.
struct Directory {
  std::uint32_t hash = 0;
  std::size_t entriesBeforeBlock = 0;
};
Directory DirectoryOf(DeviceSession& device, std::uint32_t blockAddress,
                      std::span<const std::uint8_t> before) {
  Directory directory{Crc32Start(), 0};
  const std::uint64_t end = std::uint64_t{blockAddress} + before.size();
  std::array<std::uint8_t, kDirectoryReadSize> header{};
  device.SetReadMode();
  for (std::uint64_t address = 0; address + kDirectoryReadSize <= end;) {
    const bool inBlock = address >= blockAddress;
    if (inBlock) {
      std::copy_n(before.begin() + static_cast<std::ptrdiff_t>(address - blockAddress),
                  kDirectoryReadSize, header.begin());
    } else {
      device.ReadRomBlock(header.data(), kDirectoryReadSize, static_cast<std::uint32_t>(address));
    }
    const std::uint32_t size = DirectoryImageSize(header);
    if (size == 0) break;
    if (!inBlock) ++directory.entriesBeforeBlock;
    const std::array<std::uint8_t, 4> where = {
        static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
        static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24)};
    directory.hash = Crc32(Crc32(directory.hash, where), header);
    address += size;
  }
  return directory;
}

// What the block, read now, shows of the cut append.
enum class BlockState {
  kWhole,    // the kept bytes and erased flash behind them: nothing to do
  kCommitted,  // the kept bytes and the append's first header behind them: the append ended
               // (its headers go in last), only its file was left
  kKept,     // the kept bytes, something behind them (the old bytes or the append's)
  kPrefix,   // a prefix of the kept bytes, perhaps one buffer half programmed, then erased
  kBlank,    // erased flash alone
  kForeign,  // anything else: no state the append can have left
};

bool Erased(std::span<const std::uint8_t> bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0xFF; });
}

BlockState StateOf(std::span<const std::uint8_t> now, std::span<const std::uint8_t> kept) {
  if (Erased(now)) return BlockState::kBlank;
  const auto same = static_cast<std::size_t>(
      std::mismatch(kept.begin(), kept.end(), now.begin()).first - kept.begin());
  if (same == kept.size()) {
    if (Erased(now.subspan(kept.size()))) return BlockState::kWhole;
    const std::span<const std::uint8_t> header = now.subspan(kept.size()).first(kDirectoryReadSize);
    const bool committed =
        DirectoryImageSize(header) != 0 && header[kComplementOffset] == HeaderComplement(header);
    return committed ? BlockState::kCommitted : BlockState::kKept;
  }
  // Programming goes up from the block's start and only clears bits: where it was cut off,
  // one buffer may lie between the kept bytes and erased flash.
  const std::size_t partial = std::min<std::size_t>(same + kPartialProgramBytes, now.size());
  for (std::size_t i = same; i < partial && i < kept.size(); ++i) {
    if ((now[i] & kept[i]) != kept[i]) return BlockState::kForeign;
  }
  return Erased(now.subspan(partial)) ? BlockState::kPrefix : BlockState::kForeign;
}

void Say(Host& host, const std::string& text, std::uint32_t caption, Icon icon) {
  host.MessageBox(text, resources::Text(caption), Buttons::kOk, icon);
}

}  // namespace

std::string EncodeBlockRecovery(const BlockRecovery& record) {
  std::ostringstream header;
  header << kFormatLine << '\n'
         << "writer=" << OneLine(record.writer) << '\n'
         << "cart-id=" << Hex(record.cartId, 8) << '\n'
         << "block=" << Hex(record.blockAddress, 6) << '\n'
         << "length=" << record.before.size() << '\n'
         << "directory=" << Hex(record.directory, 8) << '\n';
  std::string bytes = header.str();
  bytes += "crc32=" + Hex(RecordCrc(bytes, record.before), 8) + "\n\n";
  bytes.append(record.before.begin(), record.before.end());
  return bytes;
}

Result<BlockRecovery> DecodeBlockRecovery(std::string_view bytes) {
  const std::string_view whole = bytes;
  BlockRecovery record;
  std::optional<std::uint32_t> cartId, block, length, directory, crc;
  std::size_t covered = 0;  // the header bytes before the checksum's line
  bool formatSeen = false;
  for (;;) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return Status::Fail(Text(kStrRecoveryEndsInHeader));
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (line.empty()) break;
    if (crc) return Status::Fail(Text(kStrRecoveryPastChecksum));
    if (!formatSeen) {
      if (line == kFirstFormatLine) {
        return Status::Fail(Text(kStrRecoveryOldFormat));
      }
      if (line != kFormatLine) return Status::Fail(Text(kStrRecoveryNotOurs));
      formatSeen = true;
    } else if (const auto value = ValueOf(line, "writer")) {
      record.writer = std::string(*value);
    } else if (const auto value = ValueOf(line, "cart-id")) {
      cartId = NumberOf(*value);
    } else if (const auto value = ValueOf(line, "block")) {
      block = NumberOf(*value);
    } else if (const auto value = ValueOf(line, "length")) {
      length = NumberOf(*value);
    } else if (const auto value = ValueOf(line, "directory")) {
      directory = NumberOf(*value);
    } else if (const auto value = ValueOf(line, "crc32")) {
      crc = NumberOf(*value);
      if (!crc) return Status::Fail(Text(kStrRecoveryBadHeader));
      covered = static_cast<std::size_t>(line.data() - whole.data());
    } else {
      return Status::Fail(Text(kStrRecoveryStrangeLine));
    }
  }
  if (!formatSeen || !cartId || !block || !length || !directory || !crc) {
    return Status::Fail(Text(kStrRecoveryBadHeader));
  }
  const std::span<const std::uint8_t> kept(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           bytes.size());
  if (RecordCrc(whole.substr(0, covered), kept) != *crc) {
    return Status::Fail(Text(kStrRecoveryBadChecksum));
  }
  if (*block % kEraseBlockSize != 0 || *length == 0 || *length >= kEraseBlockSize) {
    return Status::Fail(Text(kStrRecoveryBadBlock));
  }
  if (bytes.size() != *length) return Status::Fail(Text(kStrRecoveryBadLength));
  record.cartId = *cartId;
  record.blockAddress = *block;
  record.directory = *directory;
  record.before.assign(kept.begin(), kept.end());
  // One spelling per record: "0x0a" for "0x0A" or a leading zero would pass the checksum of
  // the lines above it, or name the same value, yet be no file this program wrote.
  if (EncodeBlockRecovery(record) != whole) return Status::Fail(Text(kStrRecoveryNotAsWritten));
  return record;
}

std::filesystem::path WriterStateFile(const std::filesystem::path& stateFolder,
                                      std::string_view stem, const std::string& writerName) {
  // FNV-1a: a short, stable file name for any writer name (a folder path, a USB port).
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : writerName) {
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
  }
  char name[24];
  std::snprintf(name, sizeof name, "-%016llx.bin", static_cast<unsigned long long>(hash));
  return stateFolder / (std::string(stem) + name);
}

std::filesystem::path RecoveryFileOf(const std::filesystem::path& stateFolder,
                                     const std::string& writerName) {
  return WriterStateFile(stateFolder, "append-recovery", writerName);
}

Status RemoveFileDurably(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return Status::Fail(Format(kStrFileNotRemoved, path.c_str(), std::strerror(errno)));
  }
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Status::Ok();
}

Result<std::vector<std::uint8_t>> KeepBlockBeforeAppend(DeviceSession& device, System& system,
                                                        std::uint32_t appendAddress) {
  const std::uint32_t blockAddress = appendAddress & ~(kEraseBlockSize - 1);
  if (blockAddress == appendAddress) return std::vector<std::uint8_t>{};
  BlockRecovery record;
  record.writer = device.WriterName();
  record.cartId = device.cartId();
  record.blockAddress = blockAddress;
  std::vector<std::uint8_t> block = device.ReadEraseBlock(blockAddress);
  record.before.assign(block.begin(), block.begin() + (appendAddress - blockAddress));
  record.directory = DirectoryOf(device, blockAddress, record.before).hash;
  if (!device.IsOpen()) return std::vector<std::uint8_t>{};  // nothing will be erased: the job ends here

  const std::filesystem::path path = RecoveryFileOf(system.StateFolder(), record.writer);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    return Status::Fail(Format(kStrFolderNotMade, path.parent_path().c_str(), error.message().c_str()));
  }
  int writeError = 0;
  if (!WriteFileAtomically(path, EncodeBlockRecovery(record), &writeError)) {
    return Status::Fail(Format(kStrFileNotWritten, path.c_str(), std::strerror(writeError)));
  }
  return std::move(record.before);
}

Status DropBlockRecovery(DeviceSession& device, System& system) {
  return RemoveFileDurably(RecoveryFileOf(system.StateFolder(), device.WriterName()));
}

RecoveryOutcome RecoverInterruptedAppend(DeviceSession& device, System& system, Host& host) {
  const std::filesystem::path path = RecoveryFileOf(system.StateFolder(), device.WriterName());
  const std::string file = path.string();
  const auto unusable = [&](const std::string& why) {
    Say(host, Format(kStrRecoveryUnusable, file.c_str(), why.c_str()), kStrErrorCaption,
        Icon::kError);
    return RecoveryOutcome::kNotRestored;
  };
  // Read as a regular file of bounded length: a FIFO, a folder, a device or a link loop in its
  // place is refused at once, and keeps the writes away until it is dealt with.
  FileResult<std::string> bytes = ReadFileText(path, kMaxRecoveryFileBytes);
  if (!bytes) {
    struct stat entry {};
    if (bytes.error().problem == FileProblem::kMissing && ::lstat(path.c_str(), &entry) != 0) {
      return RecoveryOutcome::kNone;
    }
    return unusable(UnreadableFileReason(bytes.error()));
  }
  Result<BlockRecovery> decoded = DecodeBlockRecovery(*bytes);
  if (!decoded) return unusable(decoded.message());
  const BlockRecovery& record = *decoded;
  if (record.writer != device.WriterName()) {
    return unusable(Format(kStrRecoveryOtherWriter, record.writer.c_str()));
  }
  const std::string where = Hex(record.blockAddress, 6);
  const std::string otherCart = Format(kStrRecoveryOtherCart, file.c_str(), where.c_str());
  if (record.cartId != device.cartId() ||
      record.blockAddress + std::uint64_t{kEraseBlockSize} > device.CartCapacity()) {
    Say(host, otherCart, kStrErrorCaption, Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }

  std::vector<std::uint8_t> expected(kEraseBlockSize, 0xFF);
  std::copy(record.before.begin(), record.before.end(), expected.begin());
  FlashJobScope flash = FlashJobScope::ForWrite(device);
  const std::vector<std::uint8_t> now = device.ReadEraseBlock(record.blockAddress);
  const Directory directory = DirectoryOf(device, record.blockAddress, record.before);
  const BlockState state =
      directory.hash == record.directory ? StateOf(now, record.before) : BlockState::kForeign;
  // An erased block with no image before it is what every blank cartridge shows: only the
  // user knows whether this is the cartridge the block belongs to.
  if (device.IsOpen() && state == BlockState::kBlank && directory.entriesBeforeBlock == 0 &&
      host.MessageBox(Format(kStrRecoveryBlankBlock, file.c_str(), where.c_str()),
                      Text(kStrConfirmCaption), Buttons::kYesNo, Icon::kQuestion) != Answer::kYes) {
    return RecoveryOutcome::kNotRestored;
  }
  const bool ours = device.IsOpen() && state != BlockState::kForeign;
  const bool whole = ours && (state == BlockState::kWhole || state == BlockState::kCommitted);
  std::vector<std::uint8_t> after;
  if (ours && !whole) {
    device.ProgramBlock(record.before.data(), static_cast<std::uint32_t>(record.before.size()),
                      record.blockAddress / kEraseBlockSize);
    device.WaitReady();
    after = device.ReadEraseBlock(record.blockAddress);
    device.LockRange(record.blockAddress, static_cast<std::uint32_t>(record.before.size()));
  }
  flash.Close();

  if (!device.IsOpen()) {
    Say(host, Format(kStrRecoveryWriterLost, where.c_str(), file.c_str()), kStrErrorCaption,
        Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (!ours) {
    Say(host, otherCart, kStrErrorCaption, Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (!whole && after != expected) {
    Say(host, Format(kStrRecoveryNotRestored, where.c_str(), file.c_str()), kStrErrorCaption,
        Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (Status removed = RemoveFileDurably(path); !removed) {
    Say(host, Format(kStrRecoveryNotRemoved, removed.message().c_str()), kStrErrorCaption,
        Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (whole) return RecoveryOutcome::kWhole;
  Say(host, Format(kStrRecoveryRestored, where.c_str(), file.c_str()), kStrWarningCaption,
      Icon::kWarning);
  return RecoveryOutcome::kRestored;
}

Status ResolvePendingRecovery(DeviceSession& device, System& system, Host& host) {
  if (RecoverInterruptedAppend(device, system, host) == RecoveryOutcome::kNotRestored) {
    const std::filesystem::path file = RecoveryFileOf(system.StateFolder(), device.WriterName());
    return Status::Fail(Format(kStrRecoveryStillThere, file.c_str()));
  }
  if (RecoverInterruptedEdit(device, system, host) == EditRecovery::kKept) {
    const std::filesystem::path file = EditJournalFileOf(system.StateFolder(), device.WriterName());
    return Status::Fail(Format(kStrEditJournalPending, file.string()));
  }
  return Status::Ok();
}

void InstallAppendRecovery(DeviceSession& device, System& system, Host& host) {
  device.SetCartFoundHandler(
      [&device, &system, &host] {
        (void)RecoverInterruptedAppend(device, system, host);
        (void)RecoverInterruptedEdit(device, system, host);
      });
}

}  // namespace qz
