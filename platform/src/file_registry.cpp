#include "qz/platform/file_registry.h"

#include <unistd.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>

#include "qz/platform/atomic_file.h"
#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "qz/resources/strings.h"
#include "registry_hive.h"

namespace qz {
namespace {

using namespace resources;

bool IsRoot(RegKey key) { return key == kHkeyCurrentUser || key == kHkeyLocalMachine; }

const char* RootName(RegKey root) {
  return root == kHkeyCurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::uint32_t StatusOfErrno(int error) {
  return (error == EACCES || error == EPERM || error == EROFS) ? kRegAccessDenied : kRegIoFailed;
}

std::vector<std::string> Join(const std::vector<std::string>& base,
                              const std::vector<std::string>& more) {
  std::vector<std::string> all = base;
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// Why a file that could not be read is damaged rather than unreadable (no regular file, or far
// larger than settings take): the reason in the table's words; empty when it is not.
std::string DamageOf(const FileError& error) {
  switch (error.problem) {
    case FileProblem::kFolder:
    case FileProblem::kNotRegular:
    case FileProblem::kTooLarge: return UnreadableFileReason(error);
    case FileProblem::kMissing:
    case FileProblem::kCutShort:
    case FileProblem::kUnreadable: break;
  }
  return {};
}

// "FILE.damaged-YYYYMMDD-HHMMSS" for local time `now`.
std::filesystem::path DamagedName(const std::filesystem::path& file, std::time_t now) {
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return file.string() + ".damaged-" + stamp;
}

}  // namespace

FileRegistry::FileRegistry(std::filesystem::path folder) : folder_(std::move(folder)) {}

FileRegistry::~FileRegistry() = default;

std::filesystem::path FileRegistry::DefaultFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') return std::filesystem::path(config) / "QZClient";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "") / ".config" / "QZClient";
}

std::filesystem::path FileRegistry::FileOf(RegKey root) const {
  return folder_ / (root == kHkeyCurrentUser ? "current-user.reg" : "local-machine.reg");
}

Status FileRegistry::Check() {
  for (RegKey root : {kHkeyCurrentUser, kHkeyLocalMachine}) {
    RegistryHive hive;
    if (Load(root, hive) != kRegSuccess) return Status::Fail(lastProblem_);
  }
  return Status::Ok();
}

std::vector<FileRegistry::SetAside> FileRegistry::SetAsideDamaged(std::time_t now) {
  std::vector<SetAside> found;
  for (RegKey root : {kHkeyCurrentUser, kHkeyLocalMachine}) {
    RegistryHive hive;
    SetAside damaged;
    if (Load(root, hive, &damaged.reason) != kRegCorrupt) continue;
    damaged.file = FileOf(root);
    const std::filesystem::path name = DamagedName(damaged.file, now);
    std::filesystem::path target = name;
    std::error_code error;
    for (int n = 2; std::filesystem::symlink_status(target, error).type() !=
                        std::filesystem::file_type::not_found;
         ++n) {
      target = name.string() + "-" + std::to_string(n);
    }
    // rename keeps the bytes (or the FIFO, or the folder) exactly as they were.
    if (std::rename(damaged.file.c_str(), target.c_str()) == 0) {
      damaged.keptAs = target;
    } else {
      damaged.moveProblem = std::strerror(errno);
    }
    found.push_back(std::move(damaged));
  }
  return found;
}

bool FileRegistry::Resolve(RegKey key, OpenedKey& out) const {
  if (IsRoot(key)) {
    out = OpenedKey{key, {}};
    return true;
  }
  const auto it = keys_.find(key);
  if (it == keys_.end()) return false;
  out = it->second;
  return true;
}

std::uint32_t FileRegistry::Load(RegKey root, RegistryHive& hive, std::string* reason) {
  const std::filesystem::path file = FileOf(root);
  const FileResult<std::string> text = ReadFileText(file, kMaxFileBytes);
  // No file yet, nor a folder for it: an empty root.
  if (!text && (text.error().problem == FileProblem::kMissing || text.error().systemError == ENOTDIR)) {
    return kRegSuccess;
  }
  std::string damage = text ? std::string() : DamageOf(text.error());
  if (!text && damage.empty()) {
    lastProblem_ = UnreadableFileText(text.error());
    return StatusOfErrno(text.error().ErrorNumber());
  }
  if (damage.empty() && hive.Parse(*text, damage)) return kRegSuccess;
  lastProblem_ = Format(kStrSettingsDamaged, file.c_str(), damage);
  if (reason != nullptr) *reason = damage;
  return kRegCorrupt;
}

std::uint32_t FileRegistry::Store(RegKey root, const RegistryHive& hive) {
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    lastProblem_ = Format(kStrFolderNotMade, folder_.c_str(), ec.message());
    return StatusOfErrno(ec.value());
  }
  int error = 0;
  const Status written = WriteFileAtomically(FileOf(root), hive.Serialise(RootName(root)), &error);
  if (!written) {
    lastProblem_ = written.message();
    return StatusOfErrno(error);
  }
  return kRegSuccess;
}

std::uint32_t FileRegistry::Open(RegKey key, std::string_view path, bool create, RegKey& out) {
  OpenedKey base;
  if (!Resolve(key, base)) return kRegInvalidHandle;
  std::vector<std::string> names;
  if (!SplitKeyPath(path, names)) return kRegInvalidParameter;
  const std::vector<std::string> full = Join(base.path, names);
  RegistryHive hive;
  if (const auto status = Load(base.root, hive); status != kRegSuccess) return status;
  if (hive.Find(base.path) == nullptr) return kRegKeyDeleted;
  if (hive.Find(full) == nullptr) {
    if (!create) return kRegNotFound;
    hive.Make(full);
    if (const auto status = Store(base.root, hive); status != kRegSuccess) return status;
  }
  out = nextKey_++;
  keys_[out] = OpenedKey{base.root, full};
  return kRegSuccess;
}

std::uint32_t FileRegistry::OpenKey(RegKey key, std::string_view path, RegKey& out) {
  return Open(key, path, false, out);
}

std::uint32_t FileRegistry::CreateKey(RegKey key, std::string_view path, RegKey& out) {
  return Open(key, path, true, out);
}

std::uint32_t FileRegistry::CloseKey(RegKey key) {
  if (IsRoot(key)) return kRegSuccess;
  return keys_.erase(key) == 1 ? kRegSuccess : kRegInvalidHandle;
}

std::uint32_t FileRegistry::EnumKey(RegKey key, std::uint32_t index, std::string& name) {
  OpenedKey opened;
  if (!Resolve(key, opened)) return kRegInvalidHandle;
  RegistryHive hive;
  if (const auto status = Load(opened.root, hive); status != kRegSuccess) return status;
  const RegNode* node = hive.Find(opened.path);
  if (node == nullptr) return kRegKeyDeleted;
  if (index >= node->keys.size()) return kRegNoMoreItems;
  name = std::next(node->keys.begin(), index)->second.name;
  return kRegSuccess;
}

std::uint32_t FileRegistry::QueryValue(RegKey key, std::string_view name, std::uint32_t* type,
                                       std::uint8_t* data, std::uint32_t* size) {
  OpenedKey opened;
  if (!Resolve(key, opened)) return kRegInvalidHandle;
  if (data != nullptr && size == nullptr) return kRegInvalidParameter;
  RegistryHive hive;
  if (const auto status = Load(opened.root, hive); status != kRegSuccess) return status;
  const RegNode* node = hive.Find(opened.path);
  if (node == nullptr) return kRegKeyDeleted;
  const auto it = node->values.find(name);
  if (it == node->values.end()) return kRegNotFound;
  const RegValue& value = it->second;
  if (type != nullptr) *type = value.type;
  const auto needed = static_cast<std::uint32_t>(value.data.size());
  if (data != nullptr && *size < needed) {
    *size = needed;
    return kRegMoreData;
  }
  if (data != nullptr) std::copy(value.data.begin(), value.data.end(), data);
  if (size != nullptr) *size = needed;
  return kRegSuccess;
}

std::uint32_t FileRegistry::SetValue(RegKey key, std::string_view name, std::uint32_t type,
                                     const std::uint8_t* data, std::uint32_t size) {
  OpenedKey opened;
  if (!Resolve(key, opened)) return kRegInvalidHandle;
  if (data == nullptr && size != 0) return kRegInvalidParameter;
  RegistryHive hive;
  if (const auto status = Load(opened.root, hive); status != kRegSuccess) return status;
  RegNode* node = hive.Find(opened.path);
  if (node == nullptr) return kRegKeyDeleted;
  RegValue value{std::string(name), type, std::vector<std::uint8_t>(data, data + size)};
  node->values.insert_or_assign(std::string(name), std::move(value));
  return Store(opened.root, hive);
}

std::uint32_t FileRegistry::DeleteValue(RegKey key, std::string_view name) {
  OpenedKey opened;
  if (!Resolve(key, opened)) return kRegInvalidHandle;
  RegistryHive hive;
  if (const auto status = Load(opened.root, hive); status != kRegSuccess) return status;
  RegNode* node = hive.Find(opened.path);
  if (node == nullptr) return kRegKeyDeleted;
  const auto it = node->values.find(name);
  if (it == node->values.end()) return kRegNotFound;
  node->values.erase(it);
  return Store(opened.root, hive);
}

std::uint32_t FileRegistry::Remove(RegKey key, std::string_view path, bool tree) {
  OpenedKey base;
  if (!Resolve(key, base)) return kRegInvalidHandle;
  std::vector<std::string> names;
  if (!SplitKeyPath(path, names)) return kRegInvalidParameter;
  RegistryHive hive;
  if (const auto status = Load(base.root, hive); status != kRegSuccess) return status;
  if (hive.Find(base.path) == nullptr) return kRegKeyDeleted;
  const std::vector<std::string> full = Join(base.path, names);
  if (full.empty()) return kRegAccessDenied;  // a root cannot be deleted
  RegNode* node = hive.Find(full);
  if (node == nullptr) return kRegNotFound;
  if (!tree && !node->keys.empty()) return kRegAccessDenied;
  const std::vector<std::string> parentPath(full.begin(), full.end() - 1);
  RegNode* parent = hive.Find(parentPath);
  parent->keys.erase(parent->keys.find(full.back()));
  return Store(base.root, hive);
}

std::uint32_t FileRegistry::DeleteKey(RegKey key, std::string_view path) {
  return Remove(key, path, false);
}

std::uint32_t FileRegistry::DeleteTree(RegKey key, std::string_view path) {
  return Remove(key, path, true);
}

}  // namespace qz
