#include "line_reader.h"

namespace qz {

LineReader::LineReader(const std::filesystem::path& path) {
  FileResult<FileReader> opened = FileReader::Open(path, kAnyLength);
  if (opened) reader_.emplace(std::move(*opened));
}

bool LineReader::NextByte(std::uint8_t& byte) {
  if (at_ == buffer_.size()) {
    if (!reader_) return false;
    buffer_.resize(65536);
    const FileResult<std::size_t> got = reader_->Read(buffer_);
    buffer_.resize(got ? *got : 0);
    at_ = 0;
    if (buffer_.empty()) return false;
  }
  byte = buffer_[at_++];
  return true;
}

bool LineReader::Next(std::string& line) {
  line.clear();
  bool any = false;
  std::uint8_t c = 0;
  while (NextByte(c)) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace qz
