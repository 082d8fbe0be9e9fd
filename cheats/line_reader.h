// Reads 8-bit text files line by line, with LF or CR LF ends.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "qz/platform/file_reader.h"

namespace qz {

class LineReader {
 public:
  // Lines longer than this are cut: the rest of the line is skipped. Keeps memory bounded on
  // files that are not text.
  static constexpr std::size_t kMaxLine = 4096;

  // Opens `path` when it is a regular file (see is_open).
  explicit LineReader(const std::filesystem::path& path);
  bool is_open() const { return reader_.has_value(); }

  // The next line without its end; false at the end of the file, or where a read fails.
  bool Next(std::string& line);

 private:
  // The next byte of the file; false at its end.
  bool NextByte(std::uint8_t& byte);

  std::optional<FileReader> reader_;
  std::vector<std::uint8_t> buffer_;
  std::size_t at_ = 0;
};

}  // namespace qz
