#include "client_app.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "qz/jobs/write_recovery.h"
#include "qz/resources/strings.h"
#include "qz/resources/text_source.h"
#include "qz/sim/virtual_folder.h"
#include "qz/usb/libusb_bus.h"
#include "qz/writers/device_choice.h"
#include "qz/writers/writer_names.h"
#include "settings.h"
#include "texts.h"

namespace qz::app {

namespace {

constexpr const char kPatchDatabaseFile[] = "Dif.bin";
// The cartridge of the virtual writer a first start offers: the size `qz virtual create` makes.
constexpr std::uint32_t kOfferedVirtualCapacity = 0x2000000;

}  // namespace

Result<std::unique_ptr<ClientApp>> ClientApp::Start(const ClientOptions& options,
                                                    std::unique_ptr<QtHost> host,
                                                    std::unique_ptr<System> system) {
  std::unique_ptr<ClientApp> app(new ClientApp);
  app->system_ = system ? std::move(system) : std::make_unique<LinuxSystem>();
  app->registry_ = std::make_unique<FileRegistry>(
      options.settingsFolder.empty() ? FileRegistry::DefaultFolder() : options.settingsFolder);
  Result<std::unique_ptr<DeviceIo>> devices =
      MakeDevices(options.device, options.realWriters, [](const std::string& note) {
        std::fprintf(stderr, "qzclient: %s\n", note.c_str());
      });
  if (!devices) return Status::Fail(devices.message());
  app->devices_ = std::make_unique<PlugSwitchDeviceIo>(std::move(*devices));
  app->host_ = host ? std::move(host) : std::make_unique<QtHost>();
  // Before the view and the window read their settings: a damaged file goes aside.
  app->settings_ = std::make_unique<SettingsStore>(*app->registry_, *app->host_);
  const std::optional<std::string> settingsProblem = app->settings_->CheckAtStart(std::time(nullptr));
  app->patches_ = LoadPatchDatabase(app->system_->ProgramFolder() / kPatchDatabaseFile);
  app->session_ =
      std::make_unique<DeviceSession>(*app->devices_, *app->registry_, *app->system_, *app->host_);
  app->status_ = std::make_unique<DeviceStatus>(*app->session_, *app->system_);
  app->writers_ = std::make_unique<WriterSwitch>(*app->session_, *app->devices_, options.realWriters, options.device);
  // Before any command uses a cartridge, an append that was cut off is undone.
  InstallAppendRecovery(*app->session_, *app->system_, *app->host_);
  app->jobs_ = std::make_unique<JobRunner>(*app->system_, *app->session_, *app->status_, *app->host_);

  // The Virtual Writer menu is offered for a virtual writer folder that exists.
  std::optional<std::filesystem::path> folder = VirtualFolderInUse(options.device, options.realWriters);
  std::error_code error;
  const bool offerVirtual = options.device.empty() && folder && !std::filesystem::exists(*folder, error);
  if (folder && !sim::ReadVirtualFolder(*folder)) folder.reset();
  app->context_ = std::unique_ptr<ClientContext>(new ClientContext{
      *app->system_, *app->registry_, *app->settings_, *app->session_, *app->status_, *app->host_,
      *app->jobs_,
      app->patches_, app->typedWords_, *app->devices_, *app->writers_, std::nullopt});
  if (folder) app->UseVirtualFolder(*folder);

  // The locale, the framework's profile and the shell's file-type registration of the
  // Windows program have no counterpart here (the desktop entry is packaging's).
  // The core's texts (status and progress lines, the jobs' boxes) follow the language too.
  resources::SetTextSource(&QtTextSource());
  app->frame_ = std::make_unique<MainFrame>(*app->context_);
  app->AddView();
  QObject::connect(app->frame_.get(), &MainFrame::writerChosen, app->frame_.get(),
                   [app = app.get()](const QString& device) { app->SwitchWriter(device.toStdString()); });
  app->frame_->show();
  app->frame_->setWindowTitle(Text(resources::kStrMainTitle));
  app->frame_->SetLanguage(app->settings_->ReadLanguage());
  if (settingsProblem) {
    app->host_->MessageBox(*settingsProblem, resources::Text(resources::kStrWarningCaption),
                           Buttons::kOk, Icon::kWarning);
  }
  if (offerVirtual) app->OfferVirtualWriter(options);
  return app;
}

void ClientApp::AddView() {
  // The view reads its settings, makes the list and connects the list's commands.
  MainFrame& frame = *frame_;
  view_ = new ClientView(*context_, frame.commands(), &frame);
  frame.setCentralWidget(view_);
  QObject::connect(view_, &ClientView::selectionHintChanged, &frame, &MainFrame::ShowSelectionHint);
  QObject::connect(&frame, &MainFrame::languageChanged, view_, &ClientView::RetitleColumns);
  QObject::connect(&frame, &MainFrame::filesGiven, view_, &ClientView::AddGivenFiles);
  QObject::connect(&frame, &MainFrame::closing, view_, &ClientView::CommitEdit);
  context_->jobs.UpdateCommandStates();
}

void ClientApp::UseVirtualFolder(const std::optional<std::filesystem::path>& folder) {
  if (folder) {
    host_->SetCartridgeSwap([folder = *folder] {
      if (Status removed = sim::RemoveVirtualCartridge(folder); !removed) return removed;
      return sim::InsertVirtualCartridge(folder);
    });
  } else {
    host_->SetCartridgeSwap(nullptr);
  }
  context_->virtualFolder = folder;
  if (frame_) frame_->ShowVirtualWriterMenu();
}

void ClientApp::SwitchWriter(const std::string& device) {
  if (jobs_->running() || device == writers_->InUse()) return;
  // The list is this cartridge's: the switch empties it as a writer unplugged does, so games
  // added and changes not yet applied go only when the user says so.
  const RomList& list = view_->list();
  const bool unwritten = list.HasEdits() || std::any_of(list.entries().begin(), list.entries().end(),
                                                        [](const RomEntry& entry) { return !entry.onCard; });
  if (unwritten && host_->MessageBox(resources::Format(resources::kStrDropListForWriter, WriterLabel(device)),
                                     resources::Text(resources::kStrWarningCaption), Buttons::kYesNo,
                                     Icon::kWarning) != Answer::kYes) {
    frame_->OnStatusTick();  // the chooser shows the writer in use again
    return;
  }
  if (const Status chosen = writers_->Choose(device); !chosen) {
    host_->MessageBox(chosen.message(), resources::Text(resources::kStrErrorCaption), Buttons::kOk, Icon::kError);
    frame_->OnStatusTick();  // the chooser shows the writer in use again
    return;
  }
  UseVirtualFolder(writers_->VirtualFolder());
  frame_->ForgetHardwareTime();
  // The first tick finds the writer gone (the list empties as for a writer unplugged), the
  // second finds the new one and its cartridge, as for a writer plugged in.
  frame_->OnStatusTick();
  frame_->OnStatusTick();
}

void ClientApp::OfferVirtualWriter(const ClientOptions& options) {
  using namespace resources;
  // A writer plugged in meanwhile is the one to use.
  frame_->OnStatusTick();
  if (session_->IsOpen()) return;
  const std::filesystem::path folder = DefaultVirtualFolder();
  if (host_->MessageBox(Format(kStrOfferVirtualWriter, folder.c_str()), resources::Text(kStrStatusNoWriter),
                        Buttons::kYesNo, Icon::kQuestion) != Answer::kYes) {
    return;
  }
  Status made = sim::CreateVirtualFolder(folder, kOfferedVirtualCapacity, sim::CartridgeModel::kFirst);
  Result<std::unique_ptr<DeviceIo>> devices =
      made ? MakeDevices(options.device, options.realWriters, nullptr) : Result<std::unique_ptr<DeviceIo>>(made);
  if (!devices) {
    host_->MessageBox(Format(kStrVirtualWriterNotMade, folder.c_str(), devices.message().c_str()),
                      resources::Text(kStrErrorCaption), Buttons::kOk, Icon::kError);
    return;
  }
  devices_->Replace(std::move(*devices));
  UseVirtualFolder(folder);
  // Found at once, not at the next tick of the poll.
  frame_->OnStatusTick();
}

ClientApp::~ClientApp() {
  view_ = nullptr;
  frame_.reset();
  status_.reset();
  session_.reset();
  resources::SetTextSource(nullptr);
}

}  // namespace qz::app
