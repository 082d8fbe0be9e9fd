// gzgl.so: GBA images compressed with gzip ("game.gba.gz"). The image is unpacked into a folder
// of its own inside the private folder the host hands over in pathText, and the record is filled
// from the unpacked image's header as the host fills an entry from a plain image.
//
// The input is untrusted: a stream that unpacks to more than the largest cartridge (a gzip
// bomb), a cut or corrupt stream (zlib checks the CRC and length trailer), a file that is not
// gzip at all and a path that is no regular file of at most a packed image's length (a FIFO, a
// device, a folder) are declined before anything is kept; the host then names the file.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <zlib.h>

#include "qz/platform/file_reader.h"
#include "qz/rom/rom_image.h"
#include "qz_rom_plugin.h"

namespace {

using qz::kBlockSize;

constexpr std::uint64_t kMaxImage = 64ull * 1024 * 1024;  // the largest cartridge
// A gzip stream of kMaxImage bytes, stored without compression, with room for its header.
constexpr std::uint64_t kMaxPacked = kMaxImage + kMaxImage / 64;
constexpr unsigned kReadChunk = 1u << 20;
constexpr int32_t kTaken = 0;
constexpr int32_t kDeclined = 1;

// The unpacked bytes; none when the file is not a whole, sound gzip stream of at most kMaxImage
// bytes.
std::optional<std::vector<std::uint8_t>> Unpack(const char* file) {
  // Opened as a regular file of a packed image's length at most: a FIFO would make the open
  // wait for a writer, a device or a huge file would be read for ever.
  const qz::FileResult<int> fd = qz::OpenRegularFileAtMost(file, kMaxPacked);
  if (!fd) return std::nullopt;
  gzFile in = gzdopen(*fd, "rb");
  if (in == nullptr) {
    ::close(*fd);
    return std::nullopt;
  }
  gzbuffer(in, 128 * 1024);
  std::vector<std::uint8_t> bytes;
  bool sound = true;
  for (;;) {
    const std::size_t at = bytes.size();
    bytes.resize(at + kReadChunk);
    const int read = gzread(in, bytes.data() + at, kReadChunk);
    if (read < 0) {
      sound = false;
      break;
    }
    bytes.resize(at + static_cast<std::size_t>(read));
    // zlib copies a file without the gzip magic as it stands: that is no packed image.
    if (gzdirect(in) != 0 || bytes.size() > kMaxImage) {
      sound = false;
      break;
    }
    if (read == 0) break;
  }
  int error = Z_OK;
  gzerror(in, &error);
  // Z_BUF_ERROR from close: the stream ended before its trailer.
  if (gzclose_r(in) != Z_OK || error != Z_OK) sound = false;
  if (!sound || bytes.empty()) return std::nullopt;
  return bytes;
}

// Copies `text` into a record field; false when it does not fit with its NUL.
bool Put(char (&field)[QZ_PLUGIN_TEXT_SIZE], const std::string& text) {
  if (text.size() >= sizeof field) return false;
  std::memcpy(field, text.c_str(), text.size() + 1);
  return true;
}

bool WriteAll(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::FILE* out = std::fopen(path.c_str(), "wbx");
  if (out == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  return std::fclose(out) == 0 && written;
}

// "game.gba.gz" -> "game.gba"; a name that is only ".gz" gives "image.gba".
std::string UnpackedName(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  if (name.size() >= 3 && name.compare(name.size() - 3, 3, ".gz") == 0) name.resize(name.size() - 3);
  return name.empty() ? "image.gba" : name;
}

int32_t Fill(const char* file, PlugInGameInfo* info) {
  const std::filesystem::path privateFolder(std::string(info->pathText, strnlen(info->pathText, sizeof info->pathText)));
  std::error_code ec;
  if (privateFolder.empty() || !std::filesystem::is_directory(privateFolder, ec)) return kDeclined;

  std::optional<std::vector<std::uint8_t>> unpacked = Unpack(file);
  if (!unpacked) return kDeclined;
  const std::size_t length = unpacked->size();
  std::vector<std::uint8_t>& padded = *unpacked;
  padded.resize(static_cast<std::size_t>(qz::RoundToBlock(length)), 0xFF);
  const std::uint32_t size = qz::TrimmedSize(padded);
  const std::span<const std::uint8_t> image = std::span(padded).first(size);

  // A folder of its own, so that two files of the same name never meet.
  std::string folder = (privateFolder / "gz-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return kDeclined;
  const std::filesystem::path output = std::filesystem::path(folder) / UnpackedName(file);
  std::string title = qz::HeaderText(image, qz::kTitleOffset, 12);
  const std::string baseName = qz::BaseFileName(file);
  if (title.empty()) title = baseName;
  if (!WriteAll(output, std::span(padded).first(length)) || !Put(info->pathText, output.string()) ||
      !Put(info->romName, title) || !Put(info->baseName, baseName)) {
    std::filesystem::remove_all(folder, ec);
    return kDeclined;
  }
  info->romSize = size;
  info->saveUnits = qz::SaveUnitsFor(qz::DetectSaveLibrary(image));
  return kTaken;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t GetGameInfo(const char* file,
                                                                      PlugInGameInfo* info) {
  // Nothing may be thrown across the C boundary.
  try {
    return Fill(file, info);
  } catch (...) {
    return kDeclined;
  }
}
