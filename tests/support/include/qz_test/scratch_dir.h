// A fresh folder for one test (below $QZ_TEST_TMP when set), removed with everything in it at
// the end of the test.
#pragma once

#include <filesystem>

#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/test_folder.h"

namespace qz_test {

class ScratchDir {
 public:
  ScratchDir() : folder_(qz::testing::TestTempParent()), path_(folder_.Path()) {}

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  qz::PrivateTempFolder folder_;
  std::filesystem::path path_;
};

}  // namespace qz_test
