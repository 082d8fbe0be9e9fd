// A program folder with plug-ins put in place by name, a loader that counts what it loads and
// unloads, and a virtual cartridge for the list.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cart_fixture.h"
#include "qz/platform/shared_library.h"

namespace qz::test {

class CountingLoader : public LibraryLoader {
 public:
  Result<std::unique_ptr<SharedLibrary>> Load(const std::filesystem::path& file) override {
    tried.push_back(file);
    Result<std::unique_ptr<SharedLibrary>> library = real_.Load(file);
    if (!library || !*library) return library;
    ++open;
    return std::unique_ptr<SharedLibrary>(std::make_unique<Counted>(std::move(*library), open));
  }

  std::vector<std::filesystem::path> tried;  // every library asked for, loadable or not
  int open = 0;                              // loaded and not yet unloaded

 private:
  class Counted : public SharedLibrary {
   public:
    Counted(std::unique_ptr<SharedLibrary> inner, int& open) : inner_(std::move(inner)), open_(open) {}
    ~Counted() override { --open_; }
    void* Symbol(const char* name) override { return inner_->Symbol(name); }

   private:
    std::unique_ptr<SharedLibrary> inner_;
    int& open_;
  };
  DlLibraryLoader real_;
};

struct PlugInFixture : CartFixture {
  std::filesystem::path program() const { return dir / "program"; }
  // Copies the library `built` to PlugIns/`name` of the program folder.
  void Install(const std::filesystem::path& built, const std::string& name) {
    const std::filesystem::path to = program() / "PlugIns" / name;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(built, to, std::filesystem::copy_options::overwrite_existing);
  }
  CountingLoader loader;
};

}  // namespace qz::test
