#include "qz/platform/os_kind.h"

namespace qz {

std::uint32_t GetOsKind(const VersionRecord& version) {
  switch (version.platformId) {
    case kPlatformWin32s:
      return kOsWin32s;
    case kPlatformWin9x:
      if (version.major != 4) return kOsUnknown;
      if (version.minor == 0) return kOsWindows95;
      return version.minor == 90 ? kOsWindowsMe : kOsWindows98;
    case kPlatformNt:
      if (version.major == 3 || version.major == 4) return kOsWindowsNt;
      if (version.major == 5 && version.minor == 0) return kOsWindows2000;
      if (version.major == 5 && version.minor == 1) return kOsWindowsXp;
      return kOsUnknown;
    case kPlatformLinux:
      return kOsLinux;
    default:
      return kOsUnknown;
  }
}

}  // namespace qz
