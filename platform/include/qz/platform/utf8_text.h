// Cutting UTF-8 text to a length without splitting a character: a split character shows as
// garbage (or makes the whole text be read as another encoding) wherever it is shown again.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace qz {

// The longest start of `text` that holds at most `characters` characters and at most `bytes`
// bytes and ends between two characters. A character is a byte that is not a UTF-8
// continuation byte (10xxxxxx) with the continuation bytes after it, so text that is not
// UTF-8 is cut between bytes of that kind too.
inline std::string CutToCharacters(std::string_view text, std::size_t characters,
                                   std::size_t bytes = std::numeric_limits<std::size_t>::max()) {
  std::size_t count = 0;
  std::size_t end = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // `i` lies between two characters, with `count` of them before it.
    if (i > bytes) break;
    end = i;
    if (count == characters) break;
    ++count;
  }
  return std::string(text.substr(0, end));
}

}  // namespace qz
