// Names in an archive: member names from their stored bytes to UTF-8, and compression methods
// from their numbers to what users know them by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

// `stored` converted from code page 437 to UTF-8, or kept as it is when `utf8` is set.
std::string MemberNameToUtf8(std::string_view stored, bool utf8);

// The name users know a compression method by ("BZip2" for 12); none for a number the
// format's registry does not name.
std::optional<std::string_view> MethodName(std::uint16_t method);

}  // namespace qz
