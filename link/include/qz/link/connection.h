// Finding and opening the writer.
#pragma once

#include <cstdint>
#include <string>

#include "qz/platform/device_io.h"
#include "qz_protocol.h"

namespace qz {

// The manufacturer our driver installation writes for the writer; the registry search opens
// only device instances that carry it, compared case-sensitively and in full.
inline constexpr const char kWriterMaker[] = "QZ Writer Project";

// Where an NT-family system of the Windows 2000 generation keeps the writer's device
// instances (under the local-machine root), and the values read there.
inline constexpr const char kUsbEnumKeyFormat[] = "System\\CurrentControlSet\\Enum\\USB\\VID_%.4X&PID_%.4X";
inline constexpr const char kMakerValue[] = "Mfg";
inline constexpr const char kControlKey[] = "Control";
inline constexpr const char kDeviceReferenceValue[] = "DeviceReference";
inline constexpr const char kDeviceParametersKey[] = "Device Parameters";
inline constexpr const char kSymbolicNameValue[] = "SymbolicName";

// Opens a writer by its device path. A device path is the interface name that
// DeviceIo::List() gives, optionally behind the device-path prefix "\\?\" that a stored
// symbolic name carries once its kernel prefix "\??\" has been turned into it. A name that
// no present interface carries gives kCannotOpen, as opening a missing path does.
OpenResult OpenDevicePath(DeviceIo& devices, const std::string& path);

}  // namespace qz
