// The port to libraries loaded at run time (ROM plug-ins): load one, look up a symbol, unload
// it again. DlLibraryLoader is the Linux side (dlopen); tests wrap it to watch loads and unloads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "qz/platform/result.h"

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
  // Null when `file` is missing or is no library this process can load. Fails, naming the
  // file, when something is there that is no regular file of at most kMaxLibraryBytes (a
  // FIFO, a folder, a device, a link loop): it is refused before it is opened for loading.
  virtual Result<std::unique_ptr<SharedLibrary>> Load(const std::filesystem::path& file) = 0;
};

// Larger than any plug-in: a file past it is no library of ours.
inline constexpr std::uint64_t kMaxLibraryBytes = 64ull * 1024 * 1024;

// dlopen with every symbol resolved at once and none shared with other libraries, so a library
// with unresolved symbols fails here instead of in the middle of a call. The file is checked
// first without blocking: dlopen of a FIFO would wait for a writer for ever.
class DlLibraryLoader : public LibraryLoader {
 public:
  Result<std::unique_ptr<SharedLibrary>> Load(const std::filesystem::path& file) override;
};

}  // namespace qz
