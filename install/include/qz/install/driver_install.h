// Driver Install on Linux: old rules files cleared away, our udev rules installed (access to
// the writer and its bare controller, qzloader run for the bare controller), udev reloaded and
// both identities triggered, the outcome reported with the install's message table. Changing
// the rules needs root: the work runs directly when this process may write the rules folder,
// else through pkexec of `qz driver install`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "qz/platform/driver_installer.h"
#include "qz/platform/host.h"

namespace qz {
class DeviceSession;
}

namespace qz::install {

inline constexpr char kRulesFileName[] = "60-qz-writer.rules";
// A rules file is a few lines: a longer one (or endless bytes behind a link) is none.
inline constexpr std::uint64_t kMaxRulesFileBytes = 1024 * 1024;

enum class InstallOutcome {
  kInstalled,      // rules in place, udev reloaded, a writer or its bare controller attached
  kNoDevice,       // rules in place, but neither identity is attached after the trigger
  kFileNotFound,   // the rules file to install is missing (`path`)
  kFileUnusable,   // the rules file to install is there but cannot be used (`path`, `detail`:
                   // why): no regular file, too large
  kUnknownError,   // a step failed (`code`: the tool's exit status, errno, or the elevation's)
  kDeclined,       // the confirmation was answered No: nothing changed
  kUnsupportedOs,  // not Linux: nothing installed
};

struct InstallResult {
  InstallOutcome outcome = InstallOutcome::kInstalled;
  std::uint32_t code = 0;
  std::filesystem::path path;
  std::string detail = {};
};

// The work itself, with the rights it needs already held: the template read and checked (it
// must name the loader), our rules written atomically over the earlier ones, then the clean-up
// of the other old rules files, reload, triggers, the presence check. A failure before the
// rules are written changes nothing on the system.
InstallResult InstallUdevRules(DriverInstaller& installer);

// InstallUdevRules here when this process may write the rules, else in a process started
// through the port's elevation (its exit status, as ExitCodeOf gives it, is the result).
InstallResult InstallWithRights(DriverInstaller& installer);

// The rules text for `loader`: the template's @QZLOADER@ replaced by the loader's path
// (single-quoted when it holds a space, as udev's RUN splits on spaces).
std::string RulesText(std::string_view rules_template, const std::filesystem::path& loader);

// `qz driver install`'s exit code for a result, and back (the elevated process reports
// through it). The unknown error's own code does not survive the exit status.
int ExitCodeOf(const InstallResult& result);
InstallResult ResultOfExitCode(int code, const std::filesystem::path& rules_file);

// The box for a result: text, caption and icon; `text` is empty for kDeclined.
struct InstallMessage {
  std::string text;
  std::string caption;
  Icon icon = Icon::kNone;
};
InstallMessage MessageFor(const InstallResult& result);

// What `qz driver status` shows.
struct DriverStatus {
  std::filesystem::path rules_file;  // ours, in the rules folder
  bool installed = false;            // it exists
  std::filesystem::path loader;      // the loader it runs, empty when it names none
  bool loader_exists = false;
  std::vector<std::filesystem::path> old_files;  // other files carrying a marker
  bool bare_present = false;                     // 0547:2131
  bool writer_present = false;                   // 0548:1005
};
DriverStatus ReadDriverStatus(DriverInstaller& installer);

// Stops and restarts the manager's 250 ms status poll around the install.
class StatusPoll {
 public:
  virtual ~StatusPoll() = default;
  virtual void Stop() = 0;
  virtual void Start() = 0;
};

// The manager's Driver Install command: asks the confirmation; stops the poll and closes the
// writer; installs (Linux only, `os_kind` from GetOsKind) and reports the outcome in a box;
// starts the poll again and reconnects. Only offer it while the writer is not open
// (DriverInstallEnabled).
InstallResult OnDriverInstall(Host& host, DeviceSession& session, DriverInstaller& installer,
                              std::uint32_t os_kind, StatusPoll* poll = nullptr);
bool DriverInstallEnabled(const DeviceSession& session);

}  // namespace qz::install
