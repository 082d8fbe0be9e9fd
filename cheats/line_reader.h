// Reads 8-bit text files line by line, with LF or CR LF ends.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace qz {

class LineReader {
 public:
  // Lines longer than this are cut: the rest of the line is skipped. Keeps memory bounded on
  // files that are not text.
  static constexpr std::size_t kMaxLine = 4096;

  // Opens `path` when it is a regular file (see is_open).
  explicit LineReader(const std::filesystem::path& path);
  bool is_open() const { return file_ != nullptr; }

  // The next line without its end; false at the end of the file.
  bool Next(std::string& line);

 private:
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace qz
