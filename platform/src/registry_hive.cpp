#include "registry_hive.h"

#include <algorithm>
#include <cstdio>

#include "qz/resources/strings.h"

namespace qz {
namespace {

using namespace resources;

constexpr std::string_view kFormatLine = "QZREG 1";
constexpr std::string_view kEndLine = "end";
constexpr std::size_t kMaxKeyName = 255;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendQuoted(std::string& out, std::string_view bytes) {
  static const char* const kDigits = "0123456789abcdef";
  out += '"';
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (IsControl(u)) {
      out += "\\x";
      out += kDigits[u >> 4];
      out += kDigits[u & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

void AppendHex(std::string& out, const std::vector<std::uint8_t>& data) {
  static const char* const kDigits = "0123456789abcdef";
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i != 0) out += ',';
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 0xF];
  }
}

void AppendValue(std::string& out, const RegValue& value) {
  AppendQuoted(out, value.name);
  out += '=';
  if (value.type == 4 && value.data.size() == 4) {
    char digits[9];
    const std::uint32_t v = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                            (static_cast<std::uint32_t>(value.data[3]) << 24);
    std::snprintf(digits, sizeof digits, "%08x", v);
    out += "dword:";
    out += digits;
  } else if (value.type == 1) {
    out += "sz:";
    AppendQuoted(
        out, std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size()));
  } else {
    out += value.type == 3 ? "hex:" : "hex(" + std::to_string(value.type) + "):";
    AppendHex(out, value.data);
  }
  out += '\n';
}

void AppendNode(std::string& out, const RegNode& node, const std::string& path, bool isRoot) {
  if (!isRoot || !node.values.empty()) {
    out += '[' + path + "]\n";
    for (const auto& [key, value] : node.values) AppendValue(out, value);
  }
  for (const auto& [key, child] : node.keys) {
    AppendNode(out, child, isRoot ? child.name : path + '\\' + child.name, false);
  }
}

// Reads a quoted, escaped text at the start of `s`; on success `s` is left after the closing
// quote.
bool TakeQuoted(std::string_view& s, std::string& out) {
  if (s.empty() || s.front() != '"') return false;
  out.clear();
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      s.remove_prefix(i + 1);
      return true;
    }
    if (IsControl(static_cast<unsigned char>(c))) break;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (i + 1 >= s.size()) break;
    const char e = s[++i];
    if (e == '\\' || e == '"') {
      out += e;
    } else if (e == 'x' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
      i += 2;
    } else {
      return false;  // a bad escape
    }
  }
  return false;  // not closed
}

bool ParseHexBytes(std::string_view s, std::vector<std::uint8_t>& out) {
  out.clear();
  while (!s.empty()) {
    if (s.size() < 2 || HexDigit(s[0]) < 0 || HexDigit(s[1]) < 0) return false;
    out.push_back(static_cast<std::uint8_t>(HexDigit(s[0]) * 16 + HexDigit(s[1])));
    s.remove_prefix(2);
    if (s.empty()) break;
    if (s.front() != ',' || s.size() == 1) return false;
    s.remove_prefix(1);
  }
  return true;
}

bool ParseNumber(std::string_view s, int base, std::uint32_t& out) {
  if (s.empty() || s.size() > (base == 16 ? 8u : 10u)) return false;
  std::uint64_t v = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0 || d >= base) return false;
    v = v * base + d;
  }
  if (v > 0xFFFFFFFFu) return false;
  out = static_cast<std::uint32_t>(v);
  return true;
}

bool ParseValue(std::string_view line, RegValue& value) {
  if (!TakeQuoted(line, value.name)) return false;
  if (line.empty() || line.front() != '=') return false;
  line.remove_prefix(1);
  if (line.starts_with("dword:")) {
    std::uint32_t v = 0;
    line.remove_prefix(6);
    if (line.size() != 8 || !ParseNumber(line, 16, v)) return false;
    value.type = 4;
    value.data = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                  static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    return true;
  }
  if (line.starts_with("sz:")) {
    line.remove_prefix(3);
    std::string text;
    if (!TakeQuoted(line, text) || !line.empty()) return false;
    value.type = 1;
    value.data.assign(text.begin(), text.end());
    return true;
  }
  if (line.starts_with("hex:")) {
    line.remove_prefix(4);
    value.type = 3;
  } else if (line.starts_with("hex(")) {
    const auto close = line.find("):");
    if (close == std::string_view::npos ||
        !ParseNumber(line.substr(4, close - 4), 10, value.type)) {
      return false;
    }
    line.remove_prefix(close + 2);
  } else {
    return false;
  }
  return ParseHexBytes(line, value.data);
}

}  // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

bool SplitKeyPath(std::string_view path, std::vector<std::string>& names) {
  names.clear();
  if (path.empty()) return true;
  for (;;) {
    const auto sep = path.find('\\');
    const std::string_view name = path.substr(0, sep);
    if (name.empty() || name.size() > kMaxKeyName ||
        std::any_of(name.begin(), name.end(),
                    [](char c) { return IsControl(static_cast<unsigned char>(c)); })) {
      return false;
    }
    names.emplace_back(name);
    if (sep == std::string_view::npos) return true;
    path.remove_prefix(sep + 1);
  }
}

RegNode* RegistryHive::Find(const std::vector<std::string>& path) {
  RegNode* node = &root_;
  for (const auto& name : path) {
    const auto it = node->keys.find(name);
    if (it == node->keys.end()) return nullptr;
    node = &it->second;
  }
  return node;
}

RegNode& RegistryHive::Make(const std::vector<std::string>& path) {
  RegNode* node = &root_;
  for (const auto& name : path) {
    auto [it, added] = node->keys.try_emplace(name);
    if (added) it->second.name = name;
    node = &it->second;
  }
  return *node;
}

std::string RegistryHive::Serialise(std::string_view title) const {
  std::string out(kFormatLine);
  out += "\n# ";
  out += title;
  out += '\n';
  AppendNode(out, root_, "", true);
  out += kEndLine;
  out += '\n';
  return out;
}

bool RegistryHive::Parse(std::string_view text, std::string& error) {
  root_ = RegNode{};
  RegNode* current = nullptr;
  bool ended = false;
  std::size_t lineNumber = 0;
  auto fail = [&](resources::TextId<> reason) {
    root_ = RegNode{};
    error = lineNumber == 0 ? Text(reason) : Format(kStrSettingsLine, unsigned(lineNumber), Text(reason));
    return false;
  };
  while (!text.empty()) {
    const auto eol = text.find('\n');
    if (eol == std::string_view::npos) {
      ++lineNumber;
      return fail(kStrSettingsCutShort);
    }
    std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNumber == 1) {
      if (line != kFormatLine) return fail(kStrSettingsNotOurs);
      continue;
    }
    if (ended) {
      if (line.find_first_not_of(" \t") != std::string_view::npos) {
        return fail(kStrSettingsAfterEnd);
      }
      continue;
    }
    if (line.empty() || line.front() == '#') continue;
    if (line == kEndLine) {
      ended = true;
    } else if (line.front() == '[') {
      std::vector<std::string> names;
      if (line.back() != ']' || line.size() < 2 ||
          !SplitKeyPath(line.substr(1, line.size() - 2), names)) {
        return fail(kStrSettingsBadLine);
      }
      current = &Make(names);
    } else if (line.front() == '"') {
      if (current == nullptr) return fail(kStrSettingsBadLine);  // a value before any key
      RegValue value;
      if (!ParseValue(line, value)) return fail(kStrSettingsBadValue);
      const std::string key = value.name;
      current->values.insert_or_assign(key, std::move(value));
    } else {
      return fail(kStrSettingsBadLine);
    }
  }
  if (lineNumber == 0) return fail(kStrSettingsEmpty);
  if (!ended) {
    ++lineNumber;
    return fail(kStrSettingsCutShort);
  }
  return true;
}

}  // namespace qz
