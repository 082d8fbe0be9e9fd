#include "line_reader.h"

namespace qz {

LineReader::LineReader(const std::filesystem::path& path)
    : file_(std::fopen(path.c_str(), "rb")) {}

bool LineReader::Next(std::string& line) {
  line.clear();
  if (!file_) return false;
  bool any = false;
  int c;
  while ((c = std::getc(file_.get())) != EOF) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kMaxLine) line.push_back(static_cast<char>(c));
  }
  if (!any) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace qz
