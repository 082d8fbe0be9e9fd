// 8-bit texts (ROM titles, cheat names) are kept as their bytes; this turns them into UTF-8 for
// display.
#pragma once

#include <string>
#include <string_view>

namespace qz {

// `bytes` itself when it is valid UTF-8, else its GB18030 decoding; bytes that decode to
// nothing show as U+FFFD.
std::string DisplayText(std::string_view bytes);

}  // namespace qz
