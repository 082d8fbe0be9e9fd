// The writers there are now, by the name --device takes, found without opening any: for the
// manager's writer chooser, which looks four times a second and must not disturb the writer in
// use (opening it would, and it would show as busy).
#pragma once

#include <string>
#include <vector>

#include "qz/platform/device_io.h"

namespace qz {

// The real writers `usb` lists ("usb:1-4.2"; none when it is null), the bare controllers after
// them, then "virtual" when the default folder exists, then the other known virtual writers
// ("virtual:DIR", OtherVirtualFolders).
std::vector<std::string> WriterNames(DeviceIo* usb);

// A writer's name as the user reads it: a folder's path follows its kind in brackets, with the
// home folder written "~" ("virtual (~/.local/share/QZClient/virtual-writer)", "emulated
// (~/carts/b)"); other names stay as they are.
std::string WriterLabel(const std::string& name);

}  // namespace qz
