// Member names: stored bytes to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// `stored` converted from code page 437 to UTF-8, or kept as it is when `utf8` is set.
std::string MemberNameToUtf8(std::string_view stored, bool utf8);

}  // namespace qz
