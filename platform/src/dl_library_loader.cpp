#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

#include "qz/platform/regular_file.h"
#include "qz/platform/shared_library.h"

namespace qz {
namespace {

class DlLibrary : public SharedLibrary {
 public:
  explicit DlLibrary(void* handle) : handle_(handle) {}
  ~DlLibrary() override { ::dlclose(handle_); }
  DlLibrary(const DlLibrary&) = delete;
  DlLibrary& operator=(const DlLibrary&) = delete;

  void* Symbol(const char* name) override { return ::dlsym(handle_, name); }

 private:
  void* handle_;
};

}  // namespace

Result<std::unique_ptr<SharedLibrary>> DlLibraryLoader::Load(const std::filesystem::path& file) {
  // A name without "/" would make dlopen search the library path: always pass a path.
  const std::filesystem::path path = file.has_parent_path() ? file : "./" / file;
  int error = 0;
  Result<int> checked = OpenRegularFileAtMost(path, kMaxLibraryBytes, &error);
  if (!checked) {
    if (error == ENOENT) return std::unique_ptr<SharedLibrary>();
    return Status::Fail(checked.message());
  }
  ::close(*checked);
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::unique_ptr<SharedLibrary>();
  return std::unique_ptr<SharedLibrary>(std::make_unique<DlLibrary>(handle));
}

}  // namespace qz
