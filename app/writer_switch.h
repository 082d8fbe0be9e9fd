// Which writer the manager works on, and the switch to another one that the toolbar's chooser
// asks for. The chooser only shows names and hands one back: closing the writer, putting the
// new one in its place and following its virtual folder happen here, without any widget.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qz/link/device_session.h"
#include "qz/platform/result.h"
#include "qz/writers/device_choice.h"
#include "qz/writers/plug_switch.h"

namespace qz::app {

class WriterSwitch {
 public:
  // `device` is the --device the manager started with ("" chooses as qz does); `session` works
  // on the writers behind `plug`. All three must outlive the switch.
  WriterSwitch(DeviceSession& session, PlugSwitchDeviceIo& plug, RealWriterSource realWriters,
               std::string device);
  ~WriterSwitch();

  // The writers to choose from by name (WriterNames: none is opened, so the one in use is not
  // disturbed), with the one in use added at the end when they lack it (an emulated writer, a
  // real writer named by its port that is not attached).
  std::vector<std::string> Choices();
  // The --device name of the writer in use: the one chosen, or with the default device ("" or
  // "usb") the writer the session has open ("virtual" for the default folder); empty while
  // the default device has none.
  std::string InUse() const;
  // The virtual writer folder the chosen writer is, when it is one whose folder can be read.
  std::optional<std::filesystem::path> VirtualFolder() const;

  // Closes the writer in use and puts the writers `device` names in its place; the status
  // ticks that follow find it as they find a writer plugged in (a cartridge found there runs
  // the session's cart-found work). When `device` cannot be used the writer in use stays and
  // the failure says why. Never during a job: the caller keeps it from running then.
  Status Choose(const std::string& device);

 private:
  DeviceSession& session_;
  PlugSwitchDeviceIo& plug_;
  RealWriterSource realWriters_;
  std::string device_;
  std::unique_ptr<DeviceIo> usb_;  // the real writers, for their names only; made once
  bool usbTried_ = false;
};

}  // namespace qz::app
