#include <gtest/gtest.h>

#include "qz/cheats/display_text.h"
#include "qz/cheats/scanner.h"

namespace qz {
namespace {

TEST(TakeBetween, Cases) {
  struct Case {
    const char* delimiters;
    std::string line;
    std::string result;
    std::string rest;
  };
  const Case cases[] = {
      {"[]", "[Speed]", "Speed", ""},
      {"[]", " \t,.[Speed] tail", "Speed", " tail"},
      {"[]", "[a]b]c", "a]b", "c"},           // the last closing delimiter counts
      {"[]", "no open]x", "no open", "x"},    // from the line start when there is no opening one
      {"[]", "[no close", "", "[no close"},
      {"[]", "]x[", "", "]x["},               // closing before opening: nothing
      {"[]", "   ", "", ""},
      {"''", "Author='Me' ", "Me", " "},
      {"''", "a 'one' and 'two'", "one' and 'two", ""},
      {"''", "only ' one", "", "only ' one"},  // one quote is both first and last
      {"()", "(x)", "x", ""},
  };
  for (const auto& c : cases) {
    TextScanner scanner;
    scanner.SetDelimiters(c.delimiters);
    std::string line = c.line;
    EXPECT_EQ(scanner.TakeBetween(line), c.result) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST(TakeBetween, StartsWithParentheses) {
  TextScanner scanner;
  std::string line = "[a] (b)";
  EXPECT_EQ(scanner.TakeBetween(line), "b");
}

TEST(NextToken, Cases) {
  struct Case {
    std::string line;
    std::string token;
    std::string rest;
  };
  const Case cases[] = {
      {"12EA0,FF,14", "12EA0", "FF,14"}, {" , 12ea0 ff 14", "12ea0", "ff 14"},
      {"FF", "FF", ""},                  {"", "", ""},
      {" ,.\t", "", ""},                 {"a.b", "a", "b"},
      {"x\ny", "x", "y"},                {"tok\r", "tok\r", ""},
  };
  for (const auto& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(NextToken(line), c.token) << c.line;
    EXPECT_EQ(line, c.rest) << c.line;
  }
}

TEST(ParseHex, Cases) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"12EA0", 0x12EA0}, {"12ea0", 0x12EA0},    {"1FF", 0x1FF},    {"G1", 0},
      {"", 0},            {"7fz9", 0x7F},        {"123456789", 0x23456789},
      {"FFFFFFFF", 0xFFFFFFFF}, {" 1", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseHex(text), value) << text;
}

TEST(DisplayText, Utf8KeptElseGb18030) {
  EXPECT_EQ(DisplayText("Plain"), "Plain");
  EXPECT_EQ(DisplayText("Caf\xC3\xA9"), "Caf\xC3\xA9");
  EXPECT_EQ(DisplayText("\xC4\xE3\xBA\xC3"), "\xE4\xBD\xA0\xE5\xA5\xBD");
  // A lead byte at the end decodes to nothing: shown as U+FFFD.
  EXPECT_EQ(DisplayText("A\xFF"), "A\xEF\xBF\xBD");
  EXPECT_EQ(DisplayText(std::string("\0x", 2)), std::string("\0x", 2));
  // Overlong and surrogate forms are not UTF-8.
  EXPECT_NE(DisplayText("\xC0\xAF"), "\xC0\xAF");
  EXPECT_NE(DisplayText("\xED\xA0\x80"), "\xED\xA0\x80");
}

}  // namespace
}  // namespace qz
