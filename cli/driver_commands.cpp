// qz driver install|status: the udev rules that let a user open the writer and load its
// firmware, from a terminal (and through pkexec, for the manager's Driver Install).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "commands.h"
#include "context.h"
#include "qz/install/driver_install.h"
#include "qz/platform/linux_driver_installer.h"
#include "qz/resources/strings.h"

namespace qz::cli {
namespace {

std::filesystem::path OwnProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path("qz") : self;
}

LinuxDriverInstaller MakeInstaller(CliContext& context, const std::string& root) {
  return LinuxDriverInstaller(
      root.empty() ? LinuxDriverInstaller::DefaultRoot() : std::filesystem::path(root),
      context.system().ProgramFolder(), OwnProgram());
}

int Install(CliContext& context, const std::string& root) {
  LinuxDriverInstaller installer = MakeInstaller(context, root);
  if (context.host().MessageBox(resources::Text(resources::kStrConfirmInstall),
                                resources::Text(resources::kStrConfirmCaption), Buttons::kYesNo,
                                Icon::kQuestion) != Answer::kYes) {
    return install::ExitCodeOf({install::InstallOutcome::kDeclined, 0, {}});
  }
  if (!installer.CanWriteRules()) {
    std::fprintf(stderr, "qz: %s needs root: asking through pkexec\n",
                 installer.RulesFolder().c_str());
  }
  const install::InstallResult result = install::InstallWithRights(installer);
  const install::InstallMessage message = install::MessageFor(result);
  std::fprintf(result.outcome == install::InstallOutcome::kInstalled ? stdout : stderr, "%s\n",
               message.text.c_str());
  return install::ExitCodeOf(result);
}

int ShowStatus(CliContext& context, const std::string& root) {
  LinuxDriverInstaller installer = MakeInstaller(context, root);
  const install::DriverStatus status = install::ReadDriverStatus(installer);
  std::printf("Rules file: %s (%s)\n", status.rules_file.c_str(),
              status.installed ? "installed" : "not installed");
  if (status.installed) {
    std::printf(
        "Firmware loader: %s\n",
        status.loader.empty()
            ? "none (the bare controller is not loaded by udev)"
            : (status.loader.string() + (status.loader_exists ? "" : " (missing)")).c_str());
  }
  for (const auto& old : status.old_files) {
    std::printf("Old rules file (removed by qz driver install): %s\n", old.c_str());
  }
  std::printf("Bare controller 0547:2131: %s\n", status.bare_present ? "attached" : "not attached");
  std::printf("Writer 0548:1005: %s\n", status.writer_present ? "attached" : "not attached");
  return kExitOk;
}

}  // namespace

void AddDriverCommands(CLI::App& app, CliContext& context) {
  CLI::App* group = app.add_subcommand("driver", "Install the writer's udev rules, or show them");
  group->require_subcommand(1);
  auto root = std::make_shared<std::string>();

  CLI::App* install = group->add_subcommand(
      "install", "Install the udev rules (access to the writer, firmware loading); needs root");
  install->add_option("--root", *root, "System root to install below (default /)");
  install->callback([&context, root] {
    context.SetAction([&context, root] { return Install(context, *root); });
  });

  CLI::App* status = group->add_subcommand("status", "Installed rules and attached writers");
  status->add_option("--root", *root, "System root to look below (default /)");
  status->callback([&context, root] {
    context.SetAction([&context, root] { return ShowStatus(context, *root); });
  });
}

}  // namespace qz::cli
