// Names in an archive: member names from their stored bytes to UTF-8, and compression methods
// from their numbers to what users know them by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qz {

// `stored` converted from code page 437 to UTF-8, or kept as it is when `utf8` is set.
std::string MemberNameToUtf8(std::string_view stored, bool utf8);

// "BZip2, method 12" for a method with a known name, else "method N".
std::string MethodText(std::uint16_t method);

}  // namespace qz
