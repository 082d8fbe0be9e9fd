#include <dlfcn.h>
#include <unistd.h>

#include "qz/platform/file_reader.h"
#include "qz/platform/shared_library.h"
#include "qz/resources/file_reasons.h"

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
  const FileResult<int> checked = OpenRegularFileAtMost(path, kMaxLibraryBytes);
  if (!checked) {
    if (checked.error().problem == FileProblem::kMissing) return std::unique_ptr<SharedLibrary>();
    return Status::Fail(resources::UnreadableFileText(checked.error()));
  }
  ::close(*checked);
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::unique_ptr<SharedLibrary>();
  return std::unique_ptr<SharedLibrary>(std::make_unique<DlLibrary>(handle));
}

}  // namespace qz
