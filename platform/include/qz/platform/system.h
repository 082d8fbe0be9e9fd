// The operating-system port: version record, folders, clock and sleep.
#pragma once

#include <cstdint>
#include <filesystem>

namespace qz {

// Platform families of a version record.
enum : std::uint32_t {
  kPlatformOther = 0,   // not Windows (Linux reports this), or the version is unknown
  kPlatformWin9x = 1,   // Windows 95, 98, Me
  kPlatformNt = 2,      // Windows NT, 2000, XP and later
  kPlatformWin32s = 3,  // Win32s on 16-bit Windows
  kPlatformLinux = 4,   // what LinuxSystem reports, with the kernel's version
};

// The version record the driver and fallback logic reason about.
struct VersionRecord {
  std::uint32_t platformId = kPlatformOther;  // one of the kPlatform values
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
};

class System {
 public:
  virtual ~System() = default;

  virtual VersionRecord Version() = 0;

  // Folder of the program's data files ("Dif.bin", "Sram.chk", "QZ_GH", "PlugIns", ...).
  virtual std::filesystem::path ProgramFolder() = 0;

  // A folder private to this process for temporary files; made on first use and removed
  // with everything in it when the process ends.
  virtual std::filesystem::path TempFolder() = 0;

  // The user's folder for state that must outlive the process and survive a crash (a write
  // job's recovery record); not made until someone writes into it.
  virtual std::filesystem::path StateFolder() = 0;

  // Milliseconds since an arbitrary start, wrapping like a 32-bit tick counter.
  virtual std::uint32_t TickCount() = 0;

  // The wall clock: seconds since 1970-01-01 00:00 UTC (when a snapshot was kept).
  virtual std::int64_t UnixTime() = 0;

  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace qz
