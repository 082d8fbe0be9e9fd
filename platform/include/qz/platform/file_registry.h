// The registry kept in text files: one file per root in a folder, by default the user's
// configuration folder. Every change rewrites its root's file atomically (temporary file,
// fsync, rename), so a crash leaves either the old or the new file. Every operation reads the
// file afresh, so two programs sharing the folder see each other's changes.
//
// One thread uses an instance at a time. A missing file is an empty root. A damaged file (one
// that cannot be parsed, is larger than kMaxFileBytes, or is no regular file at all: a FIFO, a
// device, a folder) is never overwritten and never read further than its size: every operation
// on that root answers kRegCorrupt and Check() names the file and why. A program sets it aside
// with SetAsideDamaged to start afresh.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "qz/platform/registry.h"
#include "qz/platform/result.h"

namespace qz {

class RegistryHive;

class FileRegistry : public Registry {
 public:
  // Settings are a few hundred bytes: a file past this size is taken as damaged at once
  // instead of being read.
  static constexpr std::uint64_t kMaxFileBytes = 1u << 20;

  // A damaged root file that SetAsideDamaged moved away.
  struct SetAside {
    std::filesystem::path file;    // the root's file
    std::string reason;            // why it is damaged ("line 3: ...", "not a regular file")
    std::filesystem::path keptAs;  // where it now is; empty when it could not be moved
    std::string moveProblem;       // why it could not be moved, when it could not
  };

  // Files live in `folder`, which is made (with its parents) on the first change.
  explicit FileRegistry(std::filesystem::path folder);
  ~FileRegistry() override;

  // $XDG_CONFIG_HOME/QZClient, or ~/.config/QZClient when XDG_CONFIG_HOME is unset or not
  // absolute.
  static std::filesystem::path DefaultFolder();

  // The file that holds `root` (kHkeyCurrentUser or kHkeyLocalMachine).
  std::filesystem::path FileOf(RegKey root) const;

  // Reads both root files and reports the first that cannot be read or parsed, naming it.
  Status Check();

  // Renames every damaged root file to "FILE.damaged-YYYYMMDD-HHMMSS" (local time `now`; "-2",
  // "-3" ... added when that name is taken) beside it, so that its root starts empty and
  // changes can be saved again; nothing is deleted. Returns what it found, in root order.
  // Files that cannot be read for another reason (permissions) are left alone.
  std::vector<SetAside> SetAsideDamaged(std::time_t now);

  // What went wrong in the last operation that failed on a file (damaged, unreadable or
  // unwritable), naming the file; empty when none has.
  const std::string& LastProblem() const { return lastProblem_; }

  std::uint32_t OpenKey(RegKey key, std::string_view path, RegKey& out) override;
  std::uint32_t CreateKey(RegKey key, std::string_view path, RegKey& out) override;
  std::uint32_t CloseKey(RegKey key) override;
  std::uint32_t EnumKey(RegKey key, std::uint32_t index, std::string& name) override;
  std::uint32_t QueryValue(RegKey key, std::string_view name, std::uint32_t* type,
                           std::uint8_t* data, std::uint32_t* size) override;
  std::uint32_t SetValue(RegKey key, std::string_view name, std::uint32_t type,
                         const std::uint8_t* data, std::uint32_t size) override;
  std::uint32_t DeleteValue(RegKey key, std::string_view name) override;
  std::uint32_t DeleteKey(RegKey key, std::string_view path) override;
  std::uint32_t DeleteTree(RegKey key, std::string_view path) override;

 private:
  struct OpenedKey {
    RegKey root = 0;
    std::vector<std::string> path;  // key names below the root; empty for the root
  };

  // Finds the root and path of an open handle; false for an unknown handle.
  bool Resolve(RegKey key, OpenedKey& out) const;
  // Loads the root's file into `hive`; returns a status code. For kRegCorrupt, `reason` (when
  // given) receives why the file is damaged.
  std::uint32_t Load(RegKey root, RegistryHive& hive, std::string* reason = nullptr);
  std::uint32_t Store(RegKey root, const RegistryHive& hive);
  std::uint32_t Open(RegKey key, std::string_view path, bool create, RegKey& out);
  std::uint32_t Remove(RegKey key, std::string_view path, bool tree);

  std::filesystem::path folder_;
  std::map<RegKey, OpenedKey> keys_;
  RegKey nextKey_ = 1;
  std::string lastProblem_;
};

}  // namespace qz
