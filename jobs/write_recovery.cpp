#include "qz/jobs/write_recovery.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>

#include "qz/jobs/command.h"
#include "qz/platform/atomic_file.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/resources/strings.h"

namespace qz {
namespace {

using namespace resources;

constexpr std::string_view kFormatLine = "QZ append recovery 1";

std::string Hex(std::uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
  return static_cast<std::uint32_t>(
      crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// The value of "key=value" on `line`, when the key is `key`.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view key) {
  if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != '=') {
    return std::nullopt;
  }
  return line.substr(key.size() + 1);
}

std::optional<std::uint32_t> NumberOf(std::string_view text) {
  int base = 10;
  if (text.starts_with("0x")) {
    text.remove_prefix(2);
    base = 16;
  }
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The erase block at `address`, read from the flash in whole transfers (no progress reports).
std::vector<std::uint8_t> ReadEraseBlock(CartLink& link, std::uint32_t address) {
  std::vector<std::uint8_t> block(kEraseBlockSize);
  link.SetReadMode();
  for (std::uint32_t part = 0; part < kEraseBlockSize; part += kTransferUnit) {
    link.ReadRomBlock(block.data() + part, kTransferUnit, address + part);
  }
  return block;
}

// Each byte of `now` is the kept byte, erased, or between the two: what an erase followed by
// programming the kept bytes leaves wherever it was cut off.
bool CouldComeFrom(std::span<const std::uint8_t> now, std::span<const std::uint8_t> kept) {
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if ((now[i] & kept[i]) != kept[i]) return false;
  }
  return true;
}

// Removes `path` and flushes its folder, so that a crash cannot bring the file back.
Status RemoveDurably(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    return Status::Fail("Cannot remove " + path.string() + ": " + std::strerror(errno));
  }
  const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return Status::Ok();
}

void Say(Host& host, const std::string& text, std::uint32_t caption, Icon icon) {
  host.MessageBox(text, resources::Text(caption), Buttons::kOk, icon);
}

}  // namespace

std::string EncodeBlockRecovery(const BlockRecovery& record) {
  std::string writer = record.writer;
  std::replace_if(writer.begin(), writer.end(), [](char c) { return c == '\n' || c == '\r'; }, '?');
  std::ostringstream out;
  out << kFormatLine << '\n'
      << "writer=" << writer << '\n'
      << "cart-id=" << Hex(record.cartId, 8) << '\n'
      << "block=" << Hex(record.blockAddress, 6) << '\n'
      << "length=" << record.before.size() << '\n'
      << "crc32=" << Hex(Crc32(record.before), 8) << "\n\n";
  out.write(reinterpret_cast<const char*>(record.before.data()),
            static_cast<std::streamsize>(record.before.size()));
  return out.str();
}

Result<BlockRecovery> DecodeBlockRecovery(std::string_view bytes) {
  BlockRecovery record;
  std::optional<std::uint32_t> cartId, block, length, crc;
  bool formatSeen = false;
  for (;;) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return Status::Fail("it ends inside its header");
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    if (line.empty()) break;
    if (!formatSeen) {
      if (line != kFormatLine) return Status::Fail("it is not a recovery file of this program");
      formatSeen = true;
    } else if (const auto value = ValueOf(line, "writer")) {
      record.writer = std::string(*value);
    } else if (const auto value = ValueOf(line, "cart-id")) {
      cartId = NumberOf(*value);
    } else if (const auto value = ValueOf(line, "block")) {
      block = NumberOf(*value);
    } else if (const auto value = ValueOf(line, "length")) {
      length = NumberOf(*value);
    } else if (const auto value = ValueOf(line, "crc32")) {
      crc = NumberOf(*value);
    }
  }
  if (!formatSeen || !cartId || !block || !length || !crc) {
    return Status::Fail("its header lacks a line or holds a bad number");
  }
  if (*block % kEraseBlockSize != 0 || *length == 0 || *length >= kEraseBlockSize) {
    return Status::Fail("its block address or length is impossible");
  }
  if (bytes.size() != *length) return Status::Fail("it does not hold the bytes its header names");
  record.cartId = *cartId;
  record.blockAddress = *block;
  record.before.assign(bytes.begin(), bytes.end());
  if (Crc32(record.before) != *crc) return Status::Fail("its bytes do not match their checksum");
  return record;
}

std::filesystem::path RecoveryFileOf(const std::filesystem::path& stateFolder,
                                     const std::string& writerName) {
  // FNV-1a: a short, stable file name for any writer name (a folder path, a USB port).
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (const char c : writerName) {
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
  }
  char name[48];
  std::snprintf(name, sizeof name, "append-recovery-%016llx.bin",
                static_cast<unsigned long long>(hash));
  return stateFolder / name;
}

Result<bool> KeepBlockBeforeAppend(CartLink& link, System& system, std::uint32_t appendAddress) {
  const std::uint32_t blockAddress = appendAddress & ~(kEraseBlockSize - 1);
  if (blockAddress == appendAddress) return false;
  BlockRecovery record;
  record.writer = link.WriterName();
  record.cartId = link.cartId();
  record.blockAddress = blockAddress;
  std::vector<std::uint8_t> block = ReadEraseBlock(link, blockAddress);
  if (!link.IsOpen()) return false;  // nothing will be erased: the job ends here
  record.before.assign(block.begin(), block.begin() + (appendAddress - blockAddress));

  const std::filesystem::path path = RecoveryFileOf(system.StateFolder(), record.writer);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    return Status::Fail("Cannot make the folder " + path.parent_path().string() + ": " +
                        error.message());
  }
  if (Status written = WriteFileAtomically(path, EncodeBlockRecovery(record)); !written) {
    return Status::Fail(written.message());
  }
  return true;
}

Status DropBlockRecovery(CartLink& link, System& system) {
  return RemoveDurably(RecoveryFileOf(system.StateFolder(), link.WriterName()));
}

RecoveryOutcome RecoverInterruptedAppend(CartLink& link, System& system, Host& host) {
  const std::filesystem::path path = RecoveryFileOf(system.StateFolder(), link.WriterName());
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return RecoveryOutcome::kNone;
  const std::string file = path.string();

  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Result<BlockRecovery> decoded = !in.is_open() || in.bad()
                                     ? Result<BlockRecovery>(Status::Fail("it cannot be read"))
                                     : DecodeBlockRecovery(bytes);
  if (!decoded) {
    Say(host, Format(kStrRecoveryUnusable, file.c_str(), decoded.message().c_str()),
        kStrErrorCaption, Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  const BlockRecovery& record = *decoded;
  const std::string where = Hex(record.blockAddress, 6);
  const std::string otherCart = Format(kStrRecoveryOtherCart, file.c_str(), where.c_str());
  if (record.cartId != link.cartId() ||
      record.blockAddress + std::uint64_t{kEraseBlockSize} > link.GetCartCapacity(link.cartId())) {
    Say(host, otherCart, kStrErrorCaption, Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }

  std::vector<std::uint8_t> expected(kEraseBlockSize, 0xFF);
  std::copy(record.before.begin(), record.before.end(), expected.begin());
  OpenFlashWriteJob(link);
  const std::vector<std::uint8_t> now = ReadEraseBlock(link, record.blockAddress);
  const bool whole = link.IsOpen() && now == expected;
  const bool ours = link.IsOpen() && CouldComeFrom(now, record.before);
  std::vector<std::uint8_t> after;
  if (!whole && ours) {
    link.ProgramBlock(record.before.data(), static_cast<std::uint32_t>(record.before.size()),
                      record.blockAddress / kEraseBlockSize);
    link.WaitReady();
    after = ReadEraseBlock(link, record.blockAddress);
    link.LockRange(record.blockAddress, static_cast<std::uint32_t>(record.before.size()));
  }
  CloseFlashJob(link);

  if (!link.IsOpen()) {
    Say(host, Format(kStrRecoveryWriterLost, where.c_str(), file.c_str()), kStrErrorCaption,
        Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (!whole && !ours) {
    Say(host, otherCart, kStrErrorCaption, Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (!whole && after != expected) {
    Say(host, Format(kStrRecoveryNotRestored, where.c_str(), file.c_str()), kStrErrorCaption,
        Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (Status removed = RemoveDurably(path); !removed) {
    Say(host, Format(kStrRecoveryNotRemoved, removed.message().c_str()), kStrErrorCaption,
        Icon::kError);
    return RecoveryOutcome::kNotRestored;
  }
  if (whole) return RecoveryOutcome::kWhole;
  Say(host, Format(kStrRecoveryRestored, where.c_str(), file.c_str()), kStrWarningCaption,
      Icon::kWarning);
  return RecoveryOutcome::kRestored;
}

void InstallAppendRecovery(CartLink& link, System& system, Host& host) {
  link.SetCartFoundHandler(
      [&link, &system, &host] { (void)RecoverInterruptedAppend(link, system, host); });
}

}  // namespace qz
