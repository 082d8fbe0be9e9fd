// The small text scanner the cheat file reader and the cheat index reader share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// The characters that separate tokens: tab, blank, comma, period and line feed.
bool IsTokenSeparator(char c);

class TextScanner {
 public:
  // Sets the opening and closing delimiters from a two-character text ("[]" or "''").
  void SetDelimiters(std::string_view pair);

  // Strips leading separators from `line`, then takes the text between the first opening and
  // the last closing delimiter (from the line's start when there is no opening one) and removes
  // everything up to the closing delimiter from `line`. Without such a pair, returns empty and
  // leaves the stripped line.
  std::string TakeBetween(std::string& line) const;

 private:
  char open_ = '(';
  char close_ = ')';
};

// Takes the next token of `line` (text up to the next separator) and removes it with the
// separators around it. An empty or all-separator line gives an empty token.
std::string NextToken(std::string& line);

// Reads hexadecimal digits from the start of `text`, stopping at the first other character;
// no digits give 0; more than eight digits keep the low 32 bits.
std::uint32_t ParseHex(std::string_view text);

}  // namespace qz
