// One registry root in memory and its text form.
//
//   QZREG 1
//   # comment lines and blank lines are ignored
//   [Software\Nivrel]
//   "Language"=dword:00000000
//   "LastPath"=sz:"/home/user/roms/"
//   "Blob"=hex(3):01,02,ff
//   end
//
// Every key appears as a "[path]" line (so empty keys survive); "[]" holds the root's own
// values. Text between quotes escapes "\", the quote, control bytes and 0x7F as \\, \" and
// \xHH; other bytes stand as they are. The closing "end" line tells a complete file from a
// cut one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

// Orders names without regard to ASCII letter case, as the registry compares them.
struct NoCaseLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

struct RegValue {
  std::string name;  // as created
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

struct RegNode {
  std::string name;  // as created
  std::map<std::string, RegNode, NoCaseLess> keys;
  std::map<std::string, RegValue, NoCaseLess> values;
};

class RegistryHive {
 public:
  RegNode& Root() { return root_; }

  // The node at `path` below the root, or null.
  RegNode* Find(const std::vector<std::string>& path);
  // The node at `path`, made with its missing parents.
  RegNode& Make(const std::vector<std::string>& path);

  // The text form; `title` becomes the comment under the format line.
  std::string Serialise(std::string_view title) const;

  // Replaces the content with the parsed `text`. On failure returns false, sets `error` to a
  // reason with its line number (a text of the string table) and leaves the hive empty.
  bool Parse(std::string_view text, std::string& error);

 private:
  RegNode root_;
};

// Splits a "\"-separated key path into names. Fails on empty names (doubled, leading or
// trailing "\"), names longer than 255 bytes and names holding control bytes.
bool SplitKeyPath(std::string_view path, std::vector<std::string>& names);

}  // namespace qz
