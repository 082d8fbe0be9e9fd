// The port to libraries loaded at run time (ROM plug-ins): load one, look up a symbol, unload
// it again. DlLibraryLoader is the Linux side (dlopen); tests wrap it to watch loads and unloads.
#pragma once

#include <filesystem>
#include <memory>

namespace qz {

// A loaded library; destroying it unloads the library.
class SharedLibrary {
 public:
  virtual ~SharedLibrary() = default;
  // The address of an exported symbol, null when the library has none of that name.
  virtual void* Symbol(const char* name) = 0;
};

class LibraryLoader {
 public:
  virtual ~LibraryLoader() = default;
  // Null when `file` is missing or is no library this process can load.
  virtual std::unique_ptr<SharedLibrary> Load(const std::filesystem::path& file) = 0;
};

// dlopen with every symbol resolved at once and none shared with other libraries, so a library
// with unresolved symbols fails here instead of in the middle of a call.
class DlLibraryLoader : public LibraryLoader {
 public:
  std::unique_ptr<SharedLibrary> Load(const std::filesystem::path& file) override;
};

}  // namespace qz
