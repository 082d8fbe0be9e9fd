#include "qz/platform/testing/test_folder.h"

#include <cstdlib>
#include <system_error>

namespace qz::testing {

std::filesystem::path TestTempParent() {
  const char* dir = std::getenv("QZ_TEST_TMP");
  if (dir == nullptr || dir[0] != '/') return {};
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

}  // namespace qz::testing
