#include "trace_text.h"

#include <cstdio>

#include "qz_protocol.h"

namespace qz::test {

std::vector<std::string> TraceLines(const std::vector<sim::TraceEntry>& trace) {
  std::vector<std::string> lines;
  char text[32];
  for (const sim::TraceEntry& entry : trace) {
    if (entry.code == QZ_IOCTL_SEND && entry.pipe == QZ_EP_COMMAND_OUT) {
      std::string line = entry.hasInput ? "04" : "04-";
      for (std::uint32_t i = 0; i < entry.length && i < entry.head.size(); ++i) {
        std::snprintf(text, sizeof text, " %02X", entry.head[i]);
        line += text;
      }
      lines.push_back(line);
    } else {
      std::snprintf(text, sizeof text, "%02X %u", entry.pipe, entry.length);
      lines.push_back(text);
    }
  }
  return lines;
}

std::string Summary(const std::vector<std::string>& lines) {
  std::string out;
  const auto word = [&](const std::string& w) { out += (out.empty() ? "" : " ") + w; };
  const auto address = [](const std::string& line) {
    unsigned a = 0, b = 0, c = 0;
    std::sscanf(line.c_str() + 6, "%x %x %x", &a, &b, &c);
    char text[16];
    std::snprintf(text, sizeof text, "%X", (a | b << 8 | c << 16) * 2);
    return std::string(text);
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string next = i + 1 < lines.size() ? lines[i + 1] : "";
    if (line == "04 0E" && next == "84 64") {
      word("wait");
      ++i;
    } else if (line.starts_with("04 01 ") && next.starts_with("82 ")) {
      word("read:" + address(line) + ":" + next.substr(3));
      ++i;
    } else if (line.starts_with("04 02 ") && next.starts_with("02 ")) {
      word("prog:" + address(line) + ":" + next.substr(3));
      ++i;
    } else if (line.starts_with("04 0F ")) {
      word("erase:" + std::to_string(std::stoi(line.substr(6, 2), nullptr, 16) / 2 +
                                     std::stoi(line.substr(9, 2), nullptr, 16) * 128));
    } else if (line == "04 0B") {
      word("readmode");
    } else if (line == "04 12") {
      word("access");
    } else if (line.starts_with("04 10 ")) {
      word("lock:" + line.substr(9, 2) + line.substr(6, 2));
    } else {
      word(line);
    }
  }
  return out;
}

}  // namespace qz::test
