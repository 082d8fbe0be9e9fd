#include "notice_lines.h"

#include <sstream>

namespace qz::cli {

std::string NoticeLines(std::span<const Notice> notices) {
  std::string lines;
  for (const Notice& notice : notices) {
    std::istringstream text(notice.text);
    for (std::string line; std::getline(text, line);) lines += "qz: " + line + "\n";
  }
  return lines;
}

nlohmann::ordered_json NoticesJson(std::span<const Notice> notices) {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const Notice& notice : notices) {
    const char* severity = notice.severity == NoticeSeverity::kError     ? "error"
                           : notice.severity == NoticeSeverity::kWarning ? "warning"
                                                                         : "information";
    out.push_back({{"severity", severity}, {"text", notice.text}});
  }
  return out;
}

}  // namespace qz::cli
