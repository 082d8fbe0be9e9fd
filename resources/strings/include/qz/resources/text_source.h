// Where the texts of the string table come from. The core asks the table (strings.h); a front
// end that offers other languages installs a source that looks the English text up in its
// language module. Without a source (qz, the core's tests) the texts are English.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz::resources {

class TextSource {
 public:
  virtual ~TextSource() = default;
  // The text to show for string `id`, whose English text is `english` (null-terminated);
  // `english` itself when the language has no text for it.
  virtual std::string Translate(std::uint32_t id, std::string_view english) const = 0;
};

// Installs `source` (not owned; it must outlive its use) for every later Text() and Format();
// null goes back to English.
void SetTextSource(const TextSource* source);

}  // namespace qz::resources
