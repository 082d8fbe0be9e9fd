#include "qz/cheats/scanner.h"

namespace qz {
namespace {

void StripLeadingSeparators(std::string& line) {
  std::size_t n = 0;
  while (n < line.size() && IsTokenSeparator(line[n])) ++n;
  line.erase(0, n);
}

}  // namespace

bool IsTokenSeparator(char c) {
  return c == '\t' || c == ' ' || c == ',' || c == '.' || c == '\n';
}

void TextScanner::SetDelimiters(std::string_view pair) {
  if (pair.size() < 2) return;
  open_ = pair[0];
  close_ = pair[1];
}

std::string TextScanner::TakeBetween(std::string& line) const {
  StripLeadingSeparators(line);
  const std::size_t open = line.find(open_);
  const std::size_t close = line.rfind(close_);
  if (close == std::string::npos) return {};
  if (open != std::string::npos && close <= open) return {};
  const std::size_t start = open == std::string::npos ? 0 : open + 1;
  std::string result = line.substr(start, close - start);
  line.erase(0, close + 1);
  return result;
}

std::string NextToken(std::string& line) {
  StripLeadingSeparators(line);
  std::size_t end = 0;
  while (end < line.size() && !IsTokenSeparator(line[end])) ++end;
  std::string token = line.substr(0, end);
  line.erase(0, end);
  StripLeadingSeparators(line);
  return token;
}

std::uint32_t ParseHex(std::string_view text) {
  std::uint32_t value = 0;
  for (char c : text) {
    std::uint32_t digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else {
      break;
    }
    value = (value << 4) | digit;
  }
  return value;
}

}  // namespace qz
