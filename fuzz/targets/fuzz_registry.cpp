// The registry's root files: the text form, read through the registry as the programs read
// their settings.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_files.h"
#include "qz/platform/file_registry.h"
#include "registry_hive.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Opens every key below `key` (to a bounded depth), as a settings reader walks them.
void Walk(qz::FileRegistry& registry, qz::RegKey key, int depth) {
  std::string name;
  for (std::uint32_t i = 0; depth < 8 && registry.EnumKey(key, i, name) == qz::kRegSuccess; ++i) {
    qz::RegKey child = 0;
    if (registry.OpenKey(key, name, child) != qz::kRegSuccess) __builtin_trap();
    std::uint32_t type = 0, size = 0;
    registry.QueryValue(child, "", &type, nullptr, &size);
    Walk(registry, child, depth + 1);
    registry.CloseKey(child);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // What parses is written back in a form that reads the same.
  qz::RegistryHive hive;
  std::string error;
  const bool parsed = hive.Parse(text, error);
  if (parsed) {
    const std::string once = hive.Serialise("fuzz");
    qz::RegistryHive again;
    if (!again.Parse(once, error) || again.Serialise("fuzz") != once) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();
  }

  const auto folder = qz::fuzz::Scratch() / "registry";
  std::filesystem::create_directories(folder);
  qz::FileRegistry registry(folder);
  const auto file = qz::fuzz::WriteInput("registry/current-user.reg", data, size);
  const qz::Status checked = registry.Check();
  if (checked.ok() != parsed) __builtin_trap();
  if (parsed) {
    Walk(registry, qz::kHkeyCurrentUser, 0);
  } else {
    // A damaged file is never overwritten.
    if (registry.SetDword(qz::kHkeyCurrentUser, "Probe", 1) != qz::kRegCorrupt) __builtin_trap();
    if (ReadAll(file) != text) __builtin_trap();
  }
  return 0;
}
