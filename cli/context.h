// What every qz command shares: the global options, the chosen device, the device session with
// its ports and its status, the terminal host, and the command to run once parsing is over.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/device_io.h"
#include "qz/platform/registry.h"
#include "qz/platform/result.h"
#include "qz/platform/system.h"
#include "qz/usb/libusb_bus.h"
#include "qz/writers/device_choice.h"
#include "terminal_host.h"

namespace CLI {
class App;
}

namespace qz::cli {

// Exit codes of qz.
enum ExitCode : int {
  kExitOk = 0,
  kExitCheckFailed = 1,  // a check ran and found a fault
  kExitUsage = 2,        // bad command line
  kExitNoWriter = 3,     // no writer, or no usable cartridge
  kExitFileError = 4,    // a file or folder could not be read or written
};

inline constexpr char kNotConfirmedText[] =
    "not confirmed, nothing was done (answer y, or give --yes)";
// How long a qz run waits for a writer that another program (or another qz) holds before
// it says the writer is busy.
inline constexpr std::uint32_t kWriterBusyWaitMs = 3000;

struct CliOptions {
  // Every --device given, in order: more than one only for a write onto several writers.
  std::vector<std::string> devices;
  // "" the real writers, or the default virtual writer when none is attached; "usb";
  // "usb:PORT" (one real writer, as qz devices names it);
  // "virtual"; "virtual:DIR"; "emulated"; "emulated:DIR" (the folder served by our firmware
  // in the emulator). The first of `devices`, taken when the command runs.
  std::string device;
  bool yes = false;  // answer every question with Yes / OK
  // Run the jobs that can change save RAM without keeping a snapshot of it first.
  bool noSnapshot = false;
};

// One writer's own session: its port (a writer held elsewhere is waited for up to
// kWriterBusyWaitMs, then refused as busy), its file registry, the session and its status.
// The context keeps one for the chosen device; a write onto several writers opens one per
// writer, each used by one thread only.
struct WriterSession {
  std::unique_ptr<DeviceIo> devices;
  std::unique_ptr<Registry> registry;
  std::unique_ptr<DeviceSession> session;
  std::unique_ptr<DeviceStatus> status;
};

// Puts a port of the caller's own around each writer's port (tests: a fault, a gate).
using WriterWrap = std::function<std::unique_ptr<DeviceIo>(std::unique_ptr<DeviceIo> port,
                                                           const std::string& device)>;

class CliContext {
 public:
  // `system` replaces the Linux system (tests give one with a clock of their own).
  explicit CliContext(RealWriterSource realWriters = MakeUsbDeviceIo,
                      std::unique_ptr<System> system = nullptr);
  ~CliContext();

  // --device and --yes, accepted before or after the subcommand.
  void AddGlobalOptions(CLI::App& app);
  const CliOptions& options() const { return options_; }

  // The command chosen on the command line; a subcommand's callback sets it.
  void SetAction(std::function<int()> action) { action_ = std::move(action); }
  int RunAction();

  TerminalHost& host() { return host_; }
  System& system() { return *system_; }
  // The system's temporary folder, made now if needed; fails, naming its parent folder, when
  // it cannot be made. Commands that extract or patch files ask for it before they start.
  Result<std::filesystem::path> TempFolder();

  // The session on the chosen device, made on first use with its status. Fails, naming the
  // folder, when the virtual writer named by --device cannot be used, or when --device is
  // malformed.
  //
  // The chosen device: --device usb, virtual[:DIR] or emulated[:DIR] as named; without
  // --device the real writers when one is attached, openable or not, else the default
  // virtual writer. A writer held by another program is waited for up to kWriterBusyWaitMs.
  Result<DeviceSession*> Session();

  // A session of its own on writer `device` (a --device value), whose boxes go to `host`,
  // with the append recovery installed as Session() does. Fails as Session() does.
  Result<std::unique_ptr<WriterSession>> OpenWriter(const std::string& device, Host& host);
  void SetWriterWrap(WriterWrap wrap) { wrap_ = std::move(wrap); }

  // Lets the command about to run take more than one --device (write does).
  void AllowSeveralDevices() { severalDevices_ = true; }

  // The session, when its writer holds a cartridge of known capacity. Otherwise says why on
  // standard error (a writer that is there but would not open: its reason), sets `exitCode`
  // (kExitFileError or kExitNoWriter) and returns null.
  DeviceSession* SessionWithCart(int& exitCode);
  // The status of the session Session() made (call Session() first): the state it detects,
  // and the start of a job, from which the progress lines count their seconds.
  DeviceStatus& status() { return *writer_->status; }

  // The real writers attached to this machine, as the context was given them.
  const RealWriterSource& realWriters() const { return realWriters_; }

  // Whether a real writer is attached now (openable or not).
  bool RealWriterAttached() const;

  // $XDG_DATA_HOME/QZClient/virtual-writer, or ~/.local/share/QZClient/virtual-writer.
  static std::filesystem::path DefaultVirtualFolder();

  // The virtual writer folder --device names (virtual or emulated, with or without DIR);
  // nullopt for real writers and for the default device.
  std::optional<std::filesystem::path> NamedVirtualFolder() const;

 private:
  RealWriterSource realWriters_;
  CliOptions options_;
  std::function<int()> action_;
  bool severalDevices_ = false;
  std::unique_ptr<System> system_;
  TerminalHost host_;
  WriterWrap wrap_;
  std::unique_ptr<WriterSession> writer_;
};

}  // namespace qz::cli
