// Which writer a front end works on, as its --device option names it: "usb" (real writers
// only), "usb:PORT" (the real writer on that port, "usb:BUS-PORTS" as in "usb:1-4.2"), "virtual" or "virtual:DIR" (the virtual writer in the default folder or in DIR),
// "emulated" or "emulated:DIR" (the same folder served by our firmware in the emulated
// controller), or "" (the first real writer attached, else the default virtual writer).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "qz/platform/device_io.h"
#include "qz/platform/result.h"

namespace qz {

// The real writers attached to this machine (libusb's, unless a test gives its own).
using RealWriterSource = std::function<Result<std::unique_ptr<DeviceIo>>()>;

// What the option accepts, for its help text.
inline constexpr const char kDeviceChoices[] = "usb[:PORT]|virtual[:DIR]|emulated[:DIR]";

// True for the values the option accepts ("" is the default, not a value given).
bool IsDeviceChoice(const std::string& device);

// $XDG_DATA_HOME/QZClient/virtual-writer, or ~/.local/share/QZClient/virtual-writer.
std::filesystem::path DefaultVirtualFolder();

// The virtual writer folder `device` names (virtual or emulated, with or without DIR);
// nullopt for real writers and for the default device.
std::optional<std::filesystem::path> NamedVirtualFolder(const std::string& device);

// The virtual writer folder the chosen device is, if it is one: the folder named, or the
// default folder when the default device finds no real writer attached.
std::optional<std::filesystem::path> VirtualFolderInUse(const std::string& device,
                                                        const RealWriterSource& realWriters);

// The writers of the chosen device. Fails, naming the folder, when a virtual writer named
// explicitly cannot be used (also when its files cannot be written). `note` hears why real
// writers cannot be used with "usb" or "usb:PORT" (the result then has no writer). With
// "usb:PORT" the result lists that one writer, which, when it is not attached, refuses to
// open with an error naming the port and the writers attached. A folder named with
// "virtual:DIR" or "emulated:DIR" that can be used is recorded (RememberVirtualFolder).
Result<std::unique_ptr<DeviceIo>> MakeDevices(const std::string& device,
                                              const RealWriterSource& realWriters,
                                              const std::function<void(const std::string&)>& note);

}  // namespace qz
