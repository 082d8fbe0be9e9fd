// The operating system as the small number the driver install and the device search test.
#pragma once

#include <cstdint>

#include "qz/platform/system.h"

namespace qz {

enum : std::uint32_t {
  kOsUnknown = 0,  // anything not listed below
  kOsWin32s = 1,
  kOsWindows95 = 2,
  kOsWindows98 = 3,
  kOsWindowsMe = 4,
  kOsWindowsNt = 5,  // NT 3.x and 4.x
  kOsWindows2000 = 6,
  kOsWindowsXp = 7,
  kOsLinux = 8,  // driver install writes udev rules; never a Windows version test
};

// Windows 9x: 4.0 is 95, 4.90 Me, any other 4.x 98. NT: 3.x and 4.x NT, 5.0 2000, 5.1 XP.
// Every other version of either family is kOsUnknown; kPlatformLinux is kOsLinux, any other
// platform kOsUnknown.
std::uint32_t GetOsKind(const VersionRecord& version);

}  // namespace qz
