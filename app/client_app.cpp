#include "client_app.h"

#include <cstdio>
#include <ctime>

#include "qz/jobs/write_recovery.h"
#include "qz/resources/strings.h"
#include "qz/resources/text_source.h"
#include "qz/sim/virtual_folder.h"
#include "qz/usb/libusb_bus.h"
#include "qz/writers/device_choice.h"
#include "settings.h"
#include "texts.h"

namespace qz::app {

namespace {

constexpr const char kPatchDatabaseFile[] = "Dif.bin";

}  // namespace

Result<std::unique_ptr<ClientApp>> ClientApp::Start(const ClientOptions& options,
                                                    std::unique_ptr<QtHost> host) {
  std::unique_ptr<ClientApp> app(new ClientApp);
  app->system_ = std::make_unique<LinuxSystem>();
  app->registry_ = std::make_unique<FileRegistry>(
      options.settingsFolder.empty() ? FileRegistry::DefaultFolder() : options.settingsFolder);
  Result<std::unique_ptr<DeviceIo>> devices =
      MakeDevices(options.device, MakeUsbDeviceIo, [](const std::string& note) {
        std::fprintf(stderr, "qzclient: %s\n", note.c_str());
      });
  if (!devices) return Status::Fail(devices.message());
  app->devices_ = std::make_unique<PlugSwitchDeviceIo>(std::move(*devices));
  app->host_ = host ? std::move(host) : std::make_unique<QtHost>();
  // Before the view and the window read their settings: a damaged file goes aside.
  app->settings_ = std::make_unique<SettingsStore>(*app->registry_, *app->host_);
  const std::optional<std::string> settingsProblem = app->settings_->CheckAtStart(std::time(nullptr));
  app->patches_ = LoadPatchDatabase(app->system_->ProgramFolder() / kPatchDatabaseFile);
  app->link_ = std::make_unique<CartLink>(*app->devices_, *app->registry_, *app->system_, *app->host_);
  // Before any command uses a cartridge, an append that was cut off is undone.
  InstallAppendRecovery(*app->link_, *app->system_, *app->host_);

  // The Virtual Writer menu is offered for a virtual writer folder that exists.
  std::optional<std::filesystem::path> folder = VirtualFolderInUse(options.device, MakeUsbDeviceIo);
  if (folder && !sim::ReadVirtualFolder(*folder)) folder.reset();
  if (folder) {
    app->host_->SetCartridgeSwap([dir = *folder] {
      if (Status removed = sim::RemoveVirtualCartridge(dir); !removed) return removed;
      return sim::InsertVirtualCartridge(dir);
    });
  }
  app->context_ = std::unique_ptr<ClientContext>(new ClientContext{
      *app->system_, *app->registry_, *app->settings_, *app->link_, *app->host_, app->patches_,
      app->typedWords_, *app->devices_, folder});

  // The locale, the framework's profile and the shell's file-type registration of the
  // Windows program have no counterpart here (the desktop entry is packaging's).
  // The core's texts (status and progress lines, the jobs' boxes) follow the language too.
  resources::SetTextSource(&QtTextSource());
  app->frame_ = std::make_unique<MainFrame>(*app->context_);
  app->frame_->show();
  app->frame_->setWindowTitle(Text(resources::kStrMainTitle));
  app->frame_->SetLanguage(app->settings_->ReadLanguage());
  if (settingsProblem) {
    app->host_->MessageBox(*settingsProblem, resources::Text(resources::kStrWarningCaption),
                           Buttons::kOk, Icon::kWarning);
  }
  return app;
}

ClientApp::~ClientApp() {
  frame_.reset();
  link_.reset();
  resources::SetTextSource(nullptr);
}

}  // namespace qz::app
