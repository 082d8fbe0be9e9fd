#include "typed_word_ring.h"

#include <QtGlobal>

namespace qz::app {

// The texts go through tr() where the box is shown (context "TypedWordRing").
const std::array<TypedWord, 4> kTypedWords = {{
    {"Skylarken", QT_TRANSLATE_NOOP("TypedWordRing", "QZClient was written by the QZ writer team."),
     QT_TRANSLATE_NOOP("TypedWordRing", "Author")},
    {"ReraZiza", "ReraZiza", "ReraZiza"},
    {"PeekRelease", "REZ2 Version 2.12", QT_TRANSLATE_NOOP("TypedWordRing", "Version")},
    {"NivrelCartridgeWorks",
     QT_TRANSLATE_NOOP("TypedWordRing", "Copyright (C) Nivrel Cartridge Works. All rights reserved."),
     QT_TRANSLATE_NOOP("TypedWordRing", "Copyright")},
}};

std::optional<std::size_t> TypedWordRing::Type(char c, bool store) {
  if (store) {
    ring_[write_] = c;
    write_ = (write_ + 1) % kSize;
  }
  for (std::size_t i = 0; i < kTypedWords.size(); ++i) {
    if (!Holds(kTypedWords[i].word)) continue;
    ring_.fill(0);
    write_ = 0;
    return i;
  }
  return std::nullopt;
}

bool TypedWordRing::Holds(std::string_view word) const {
  std::size_t matched = 0;
  for (std::size_t k = 0; k < kSize; ++k) {
    const std::size_t at = (write_ + k) % kSize;
    if (ring_[at] != word[matched]) {
      // The mismatching character is not compared again with the first letter.
      matched = 0;
      continue;
    }
    if (++matched < word.size()) continue;
    if (at < write_) return true;  // its last letter was stored since the last wrap
    matched = 0;
  }
  return false;
}

}  // namespace qz::app
