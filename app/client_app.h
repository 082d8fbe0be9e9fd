// The application object (role of CQZClientApp): owns the ports, the one DeviceSession and its
// status, the job runner, the game patch database and the typed-word ring for the whole run,
// brings the main window and its list view up in a fixed order, connects the two (neither knows
// the other), and takes everything down in the reverse one.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "client_context.h"
#include "client_view.h"
#include "job_runner.h"
#include "main_frame.h"
#include "qz/platform/file_registry.h"
#include "qz/platform/linux_system.h"
#include "qz/platform/result.h"
#include "qz/usb/libusb_bus.h"
#include "qz/writers/device_choice.h"

namespace qz::app {

struct ClientOptions {
  std::string device;                    // as qz's --device; "" chooses as qz does
  std::filesystem::path settingsFolder;  // the registry's folder; empty: the user's default
  RealWriterSource realWriters = MakeUsbDeviceIo;  // the real writers attached (libusb's)
};

class ClientApp {
 public:
  // Start-up: the device session on the chosen writer (it searches for the writer and ends a
  // session a previous run left open) with the patch database beside the program, then the main window
  // with its toolbar, status bar, progress target and status timer, then the view, which reads
  // its settings; the window is shown, titled, and given the stored language. `host` replaces
  // the Qt host (the tests answer its boxes and dialogs); `system` the Linux system (the
  // tests give one whose clock only moves when the program sleeps). A damaged settings file is
  // set aside before anything is read, and a box says so once the window is shown. Fails,
  // naming the folder, when a virtual writer named by `device` cannot be used.
  static Result<std::unique_ptr<ClientApp>> Start(const ClientOptions& options,
                                                  std::unique_ptr<QtHost> host = nullptr,
                                                  std::unique_ptr<System> system = nullptr);
  // Shut-down: the view writes its settings once more, the window the language, then the
  // session closes the writer and the process's temporary folder goes.
  ~ClientApp();

  MainFrame& frame() { return *frame_; }
  // The main window's central widget.
  ClientView& view() { return *view_; }
  ClientContext& context() { return *context_; }

 private:
  ClientApp() = default;
  // The main window's client, the list view, connected to the window.
  void AddView();
  // The offer of a first start without hardware; see Start.
  void OfferVirtualWriter(const ClientOptions& options);
  // The virtual writer in `folder` is the one in use: the bench menu and the battery check's
  // cartridge swap act on it. None: the writer is no virtual one, and both go.
  void UseVirtualFolder(const std::optional<std::filesystem::path>& folder);
  // The chooser's switch to the writer `device` names; see MainFrame::writerChosen.
  void SwitchWriter(const std::string& device);

  std::unique_ptr<System> system_;
  std::unique_ptr<FileRegistry> registry_;
  std::unique_ptr<PlugSwitchDeviceIo> devices_;
  std::unique_ptr<QtHost> host_;
  std::unique_ptr<SettingsStore> settings_;
  std::unique_ptr<DeviceSession> session_;
  std::unique_ptr<WriterSwitch> writers_;
  std::unique_ptr<DeviceStatus> status_;
  std::unique_ptr<JobRunner> jobs_;
  PatchTable patches_;
  TypedWordRing typedWords_;
  std::unique_ptr<ClientContext> context_;
  std::unique_ptr<MainFrame> frame_;
  ClientView* view_ = nullptr;  // owned by the main window
};

}  // namespace qz::app
