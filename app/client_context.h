// What the main window and the view share: the ports, the one device session, its status and
// the writer it works on,
// the Qt host, the job runner, the game patch database and the typed-word ring, all owned by the
// application object for the whole run.
#pragma once

#include <filesystem>
#include <optional>

#include "job_runner.h"
#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/registry.h"
#include "qz/platform/system.h"
#include "qz/rom/patch_table.h"
#include "qz/writers/plug_switch.h"
#include "qt_host.h"
#include "settings.h"
#include "typed_word_ring.h"
#include "writer_switch.h"

namespace qz::app {

struct ClientContext {
  System& system;
  Registry& registry;
  SettingsStore& settings;  // the manager's own settings over `registry`
  DeviceSession& session;
  DeviceStatus& status;  // the status bar's view of the session
  QtHost& host;
  JobRunner& jobs;  // the jobs of both, the status poll, the enable rules' signal
  const PatchTable& patches;
  TypedWordRing& typedWords;
  PlugSwitchDeviceIo& plug;  // between the session and the writers
  WriterSwitch& writers;     // which writer is in use, and the switch to another
  std::optional<std::filesystem::path> virtualFolder;  // when the writer is a virtual one
};

}  // namespace qz::app
