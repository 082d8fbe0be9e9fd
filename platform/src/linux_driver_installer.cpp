#include "qz/platform/linux_driver_installer.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "qz/platform/file_reader.h"

extern char** environ;

namespace qz {
namespace {

// A sysfs attribute: a page at most (sysfs gives every attribute that length).
constexpr std::uint64_t kMaxAttributeBytes = 4096;

unsigned ReadHexFile(const std::filesystem::path& file) {
  constexpr unsigned kNoId = 0x10000;
  const FileResult<std::string> text = ReadFileText(file, kMaxAttributeBytes);
  if (!text) return kNoId;
  const std::size_t start = text->find_first_not_of(" \t");
  if (start == std::string::npos) return kNoId;
  unsigned value = 0;
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data() + start, end, value, 16);
  if (error != std::errc() || (stop != end && !std::isspace(static_cast<unsigned char>(*stop)))) {
    return kNoId;
  }
  return value;
}

}  // namespace

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

LinuxDriverInstaller::LinuxDriverInstaller(std::filesystem::path root,
                                           std::filesystem::path program_folder,
                                           std::filesystem::path qz_program)
    : root_(std::move(root)),
      program_folder_(std::move(program_folder)),
      qz_program_(std::move(qz_program)) {}

std::filesystem::path LinuxDriverInstaller::DefaultRoot() {
  const char* root = std::getenv("QZ_SYSTEM_ROOT");
  return root != nullptr && *root != '\0' ? std::filesystem::path(root) : "/";
}

std::filesystem::path LinuxDriverInstaller::RulesFolder() { return root_ / "etc/udev/rules.d"; }

std::filesystem::path LinuxDriverInstaller::PackagedRules() {
  return program_folder_ / "60-qz-writer.rules";
}

std::filesystem::path LinuxDriverInstaller::LoaderProgram() {
  return qz_program_.parent_path() / "qzloader";
}

int LinuxDriverInstaller::RunDeviceTool(const std::vector<std::string>& args) {
  const char* tool = std::getenv("QZ_UDEVADM");
  return RunProgram(tool != nullptr && *tool != '\0' ? tool : "udevadm", args);
}

bool LinuxDriverInstaller::DevicePresent(std::uint16_t vendor, std::uint16_t product) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(root_ / "sys/bus/usb/devices", error)) {
    if (ReadHexFile(entry.path() / "idVendor") == vendor &&
        ReadHexFile(entry.path() / "idProduct") == product) {
      return true;
    }
  }
  return false;
}

bool LinuxDriverInstaller::CanWriteRules() {
  // The nearest folder that exists decides: the install makes the missing ones.
  std::filesystem::path folder = RulesFolder();
  while (!std::filesystem::exists(folder) && folder.has_relative_path())
    folder = folder.parent_path();
  return access(folder.c_str(), W_OK) == 0;
}

int LinuxDriverInstaller::RunElevatedInstall() {
  const int status = RunProgram(
      "pkexec", {qz_program_.string(), "driver", "install", "--yes", "--root", root_.string()});
  // pkexec: 126 when the dialog was dismissed, 127 when not authorised.
  return status == 126 || status == 127 ? kElevationRefused : status;
}

}  // namespace qz
