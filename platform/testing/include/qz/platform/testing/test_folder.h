// Where tests make their temporary folders.
#pragma once

#include <filesystem>

namespace qz::testing {

// $QZ_TEST_TMP (made when missing) when set, so that test leftovers stay in the build tree;
// else empty, which lets PrivateTempFolder choose.
std::filesystem::path TestTempParent();

}  // namespace qz::testing
