#include "qz/platform/linux_system.h"

#include <sys/utsname.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>

namespace qz {

VersionRecord LinuxSystem::Version() {
  VersionRecord record;
  record.platformId = kPlatformLinux;
  utsname name{};
  if (::uname(&name) == 0) {
    char* rest = nullptr;
    record.major = static_cast<std::uint32_t>(std::strtoul(name.release, &rest, 10));
    if (*rest == '.')
      record.minor = static_cast<std::uint32_t>(std::strtoul(rest + 1, nullptr, 10));
  }
  return record;
}

std::filesystem::path LinuxSystem::ProgramFolder() {
  const char* dir = std::getenv("QZ_PROGRAM_DIR");
  if (dir != nullptr && dir[0] != '\0') return dir;
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::filesystem::current_path(ec);
  // Installed, the data lies in share/qzclient of the prefix; in the build tree there is no
  // such folder and the data lies beside the executable.
  const std::filesystem::path installed = (exe.parent_path() / QZ_INSTALLED_DATA).lexically_normal();
  if (std::filesystem::is_directory(installed, ec)) return installed;
  return exe.parent_path();
}

std::filesystem::path LinuxSystem::TempFolder() { return temp_.Path(); }

std::filesystem::path LinuxSystem::StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && std::filesystem::path(state).is_absolute()) {
    return std::filesystem::path(state) / "QZClient";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "state" / "QZClient";
}

std::uint32_t LinuxSystem::TickCount() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                  static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<std::uint32_t>(ms);
}

std::int64_t LinuxSystem::UnixTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

void LinuxSystem::Sleep(std::uint32_t milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace qz
