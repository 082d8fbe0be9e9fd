// The typed-word ring: characters typed into an empty ROM list are kept in a ring of 40; when
// one of four words has been typed, its message box is shown and the ring starts afresh.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qz::app {

struct TypedWord {
  const char* word;
  const char* text;     // the message box's text
  const char* caption;  // and its caption
};

// In the order they are tested: the credit word, "ReraZiza", "PeekRelease", the company word.
extern const std::array<TypedWord, 4> kTypedWords;

class TypedWordRing {
 public:
  static constexpr std::size_t kSize = 40;

  // Stores `c` when `store` (the list is empty), then tests the words in order. A word is
  // found when its letters follow one another in the ring, read from the write position round
  // to it again, and its last letter was stored since the last wrap. The first word found
  // clears the ring; its index is returned.
  std::optional<std::size_t> Type(char c, bool store);

 private:
  bool Holds(std::string_view word) const;

  std::array<char, kSize> ring_{};
  std::size_t write_ = 0;
};

}  // namespace qz::app
