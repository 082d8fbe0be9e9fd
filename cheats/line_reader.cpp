#include "line_reader.h"

#include <unistd.h>

#include "qz/platform/regular_file.h"

namespace qz {

LineReader::LineReader(const std::filesystem::path& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return;
  file_.reset(::fdopen(fd, "rb"));
  if (!file_) ::close(fd);
}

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
