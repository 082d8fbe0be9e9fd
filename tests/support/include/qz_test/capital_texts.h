// A language whose texts are the English ones in capitals, their printf conversions kept: in a
// box drawn in it, a word in small letters did not come from the string table (an English
// reason spliced into a translated text), unless it is a name (a path) or the system's text.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "qz/resources/text_source.h"

namespace qz_test {

class CapitalTexts : public qz::resources::TextSource {
 public:
  CapitalTexts() { qz::resources::SetTextSource(this); }
  ~CapitalTexts() override { qz::resources::SetTextSource(nullptr); }
  CapitalTexts(const CapitalTexts&) = delete;
  CapitalTexts& operator=(const CapitalTexts&) = delete;

  std::string Translate(std::uint32_t, std::string_view english) const override {
    std::string out;
    bool conversion = false;
    for (const char c : english) {
      if (conversion) {
        out += c;
        conversion = std::strchr("diuxXfsc%", c) == nullptr;
      } else {
        conversion = c == '%';
        out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
      }
    }
    return out;
  }
};

// `text` without the `names` and without any of the system's error texts (strerror), then the
// first word of two or more small letters left in it: empty when every word came from the table.
inline std::string WordNotFromTheTable(std::string text, std::initializer_list<std::string> names) {
  const auto erase = [&text](const std::string& part) {
    if (part.empty()) return;
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
  };
  for (const std::string& name : names) erase(name);
  for (int error = 1; error < 134; ++error) erase(std::strerror(error));
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (std::islower(static_cast<unsigned char>(text[i])) &&
        std::islower(static_cast<unsigned char>(text[i + 1]))) {
      std::size_t end = i;
      while (end < text.size() && std::isalpha(static_cast<unsigned char>(text[end]))) ++end;
      return text.substr(i, end - i);
    }
  }
  return {};
}

}  // namespace qz_test
