// --device emulated[:DIR]: a virtual writer folder served by our writer firmware running in the
// emulated controller, instead of the C++ model of the firmware.
#pragma once

#include <filesystem>
#include <memory>

#include "qz/platform/device_io.h"
#include "qz/platform/result.h"

namespace qz {

// Opens the folder (its cartridge works on the folder's files, so every change is in them as
// it happens) and boots the firmware on a controller wired to that cartridge. As with the
// virtual writer, settings.txt is read again before each command packet and information block
// (a cartridge removed, inserted or given faults meanwhile is seen), and the folder's request
// faults wrap every handle. Its handles hold the folder's lock, as the virtual writer's do.
// Fails naming the folder, or the boot step that failed.
Result<std::unique_ptr<DeviceIo>> OpenEmulatedWriter(const std::filesystem::path& dir);

}  // namespace qz
