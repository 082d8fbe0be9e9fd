// The one place where the manager stops an exception. Qt cannot carry an exception out of a
// slot or an event handler (the program ends, and with it the list, the settings and edited
// cheats), so every entry from the event loop into the manager's work (commands, drops, the
// status tick, the dialogs' buttons, the list's clicks and keys) runs its work through
// RunGuarded.
#pragma once

#include <functional>

#include "qz/platform/host.h"

namespace qz::app {

// Runs `work`. An exception it throws ends the work there and is shown in an "Error" box
// that names its cause (the exception's own text); the program goes on. False when it threw.
bool RunGuarded(Host& host, const std::function<void()>& work);

}  // namespace qz::app
