// A FileRegistry in a private temporary folder, removed with the object: the registry double
// for tests.
#pragma once

#include <filesystem>

#include "qz/platform/file_registry.h"
#include "qz/platform/temp_folder.h"
#include "qz/platform/testing/test_folder.h"

namespace qz::testing {

namespace detail {
// Made before the FileRegistry base, which needs the folder's path.
struct TempRegistryFolder {
  PrivateTempFolder folder{TestTempParent()};
};
}  // namespace detail

class TempRegistry : private detail::TempRegistryFolder, public FileRegistry {
 public:
  TempRegistry() : FileRegistry(folder.Path() / "QZClient") {}

  // The folder holding the root files.
  std::filesystem::path Folder() { return folder.Path() / "QZClient"; }
};

}  // namespace qz::testing
