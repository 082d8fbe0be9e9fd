#include "qz/install/driver_install.h"

#include <cerrno>
#include <cstdio>
#include <sstream>

#include "qz/install/rules_cleanup.h"
#include "qz/link/device_session.h"
#include "qz/platform/atomic_file.h"
#include "qz/platform/os_kind.h"
#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "qz/resources/strings.h"

namespace qz::install {
namespace {

constexpr char kLoaderPlaceholder[] = "@QZLOADER@";
constexpr std::uint16_t kBareVendor = 0x0547, kBareProduct = 0x2131;
constexpr std::uint16_t kWriterVendor = 0x0548, kWriterProduct = 0x1005;

// `qz driver install` exit codes, in the command line's families.
constexpr int kExitInstalled = 0;
constexpr int kExitDeclined = 2;
constexpr int kExitNoDevice = 3;
constexpr int kExitFileNotFound = 4;
constexpr int kExitFailed = 5;

InstallResult Failed(std::uint32_t code) { return {InstallOutcome::kUnknownError, code, {}}; }

}  // namespace

std::string RulesText(std::string_view rules_template, const std::filesystem::path& loader) {
  std::string path = loader.string();
  if (path.find(' ') != std::string::npos) path = "'" + path + "'";
  std::string text(rules_template);
  for (std::size_t at = text.find(kLoaderPlaceholder); at != std::string::npos;
       at = text.find(kLoaderPlaceholder, at + path.size())) {
    text.replace(at, sizeof kLoaderPlaceholder - 1, path);
  }
  return text;
}

InstallResult InstallUdevRules(DriverInstaller& installer) {
  // Nothing is removed before the new rules are in place: a template that is missing or
  // cannot be used, or a rules file that cannot be written, leaves the system as it was.
  FileResult<std::string> rules_template = ReadFileText(installer.PackagedRules(), kMaxRulesFileBytes);
  if (!rules_template) {
    if (rules_template.error().problem == FileProblem::kMissing) {
      return {InstallOutcome::kFileNotFound, 0, installer.PackagedRules()};
    }
    return {InstallOutcome::kFileUnusable, 0, installer.PackagedRules(),
            resources::UnreadableFileReason(rules_template.error())};
  }
  if (rules_template->find(kLoaderPlaceholder) == std::string::npos) {
    return {InstallOutcome::kFileUnusable, 0, installer.PackagedRules(),
            resources::Format(resources::kStrRulesNoLoader, kLoaderPlaceholder)};
  }
  const std::filesystem::path folder = installer.RulesFolder();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return Failed(static_cast<std::uint32_t>(error.value()));
  int error_number = 0;
  const std::filesystem::path target = folder / kRulesFileName;
  // Replaces our earlier rules only once the new ones are whole on the disk.
  if (!WriteFileAtomically(target, RulesText(*rules_template, installer.LoaderProgram()),
                           &error_number)) {
    return Failed(static_cast<std::uint32_t>(error_number));
  }
  RemoveOldRulesFiles(folder, target);
  // udev reads rules as root; the desktop's user may read them too.
  std::filesystem::permissions(target, std::filesystem::perms(0644), error);

  // Reload, then replay the devices: "add" for the bare controller so that the loader runs
  // now, "change" for the writer so that its access rights are applied.
  const std::vector<std::vector<std::string>> steps = {
      {"control", "--reload"},
      {"trigger", "--action=add", "--subsystem-match=usb", "--attr-match=idVendor=0547",
       "--attr-match=idProduct=2131"},
      {"trigger", "--action=change", "--subsystem-match=usb", "--attr-match=idVendor=0548",
       "--attr-match=idProduct=1005"},
      {"settle", "--timeout=10"},
  };
  for (const auto& step : steps) {
    const int status = installer.RunDeviceTool(step);
    if (status != 0) return Failed(static_cast<std::uint32_t>(status));
  }
  if (!installer.DevicePresent(kBareVendor, kBareProduct) &&
      !installer.DevicePresent(kWriterVendor, kWriterProduct)) {
    return {InstallOutcome::kNoDevice, 0, {}};
  }
  return {};
}

InstallResult InstallWithRights(DriverInstaller& installer) {
  if (installer.CanWriteRules()) return InstallUdevRules(installer);
  const int status = installer.RunElevatedInstall();
  if (status < 0 || status == DriverInstaller::kElevationRefused) {
    return Failed(static_cast<std::uint32_t>(status));
  }
  return ResultOfExitCode(status, installer.PackagedRules());
}

int ExitCodeOf(const InstallResult& result) {
  switch (result.outcome) {
    case InstallOutcome::kInstalled:
      return kExitInstalled;
    case InstallOutcome::kDeclined:
      return kExitDeclined;
    case InstallOutcome::kNoDevice:
      return kExitNoDevice;
    case InstallOutcome::kFileNotFound:
    case InstallOutcome::kFileUnusable:
      return kExitFileNotFound;
    case InstallOutcome::kUnknownError:
    case InstallOutcome::kUnsupportedOs:
      return kExitFailed;
  }
  return kExitFailed;
}

InstallResult ResultOfExitCode(int code, const std::filesystem::path& rules_file) {
  switch (code) {
    case kExitInstalled:
      return {};
    case kExitDeclined:
      return {InstallOutcome::kDeclined, 0, {}};
    case kExitNoDevice:
      return {InstallOutcome::kNoDevice, 0, {}};
    case kExitFileNotFound:
      return {InstallOutcome::kFileNotFound, 0, rules_file};
    default:
      return Failed(static_cast<std::uint32_t>(code));
  }
}

InstallMessage MessageFor(const InstallResult& result) {
  using namespace resources;
  const std::string error = Text(kStrInstallErrorCaption);
  switch (result.outcome) {
    case InstallOutcome::kInstalled:
      return {Text(kStrInstalled), Text(kStrSuccessCaption), Icon::kInformation};
    case InstallOutcome::kNoDevice:
      return {Text(kStrNoWriterPlugged), error, Icon::kError};
    case InstallOutcome::kFileNotFound:
      return {Format(kStrFileNotFound, result.path.c_str()), error, Icon::kError};
    case InstallOutcome::kFileUnusable:
      return {Format(kStrRulesFileUnusable, result.path.c_str(), result.detail.c_str()), error,
              Icon::kError};
    case InstallOutcome::kUnknownError:
      return {Format(kStrUnknownError, static_cast<unsigned>(result.code)), error, Icon::kError};
    case InstallOutcome::kUnsupportedOs:
      return {Text(kStrUnsupportedOs), Text(kStrWarningCaption), Icon::kWarning};
    case InstallOutcome::kDeclined:
      break;
  }
  return {};
}

DriverStatus ReadDriverStatus(DriverInstaller& installer) {
  DriverStatus status;
  status.rules_file = installer.RulesFolder() / kRulesFileName;
  FileResult<std::string> text = ReadFileText(status.rules_file, kMaxRulesFileBytes);
  status.installed = text.ok();
  std::istringstream lines(text ? *text : std::string());
  for (std::string line; std::getline(lines, line);) {
    const std::size_t run = line.find("RUN+=\"");
    if (run == std::string::npos || line.find("qzloader") == std::string::npos) continue;
    std::string command = line.substr(run + 6);
    if (!command.empty() && command[0] == '\'') {
      command = command.substr(1, command.find('\'', 1) - 1);
    } else {
      command = command.substr(0, command.find_first_of(" \""));
    }
    status.loader = command;
    status.loader_exists = std::filesystem::exists(status.loader);
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(installer.RulesFolder(), error)) {
    if (entry.path() != status.rules_file && entry.path().extension() == ".rules" &&
        CarriesOldMarker(entry.path())) {
      status.old_files.push_back(entry.path());
    }
  }
  std::sort(status.old_files.begin(), status.old_files.end());
  status.bare_present = installer.DevicePresent(kBareVendor, kBareProduct);
  status.writer_present = installer.DevicePresent(kWriterVendor, kWriterProduct);
  return status;
}

InstallResult OnDriverInstall(Host& host, DeviceSession& session, DriverInstaller& installer,
                              std::uint32_t os_kind, StatusPoll* poll) {
  if (host.MessageBox(resources::Text(resources::kStrConfirmInstall),
                      resources::Text(resources::kStrConfirmCaption),
                      Buttons::kYesNo, Icon::kQuestion) != Answer::kYes) {
    return {InstallOutcome::kDeclined, 0, {}};
  }
  if (poll != nullptr) poll->Stop();
  session.Disconnect();
  const InstallResult result = os_kind == kOsLinux
                                   ? InstallWithRights(installer)
                                   : InstallResult{InstallOutcome::kUnsupportedOs, 0, {}};
  const InstallMessage message = MessageFor(result);
  if (!message.text.empty())
    (void)host.MessageBox(message.text, message.caption, Buttons::kOk, message.icon);
  if (poll != nullptr) poll->Start();
  session.Reconnect();
  return result;
}

bool DriverInstallEnabled(const DeviceSession& session) { return !session.IsOpen(); }

}  // namespace qz::install
