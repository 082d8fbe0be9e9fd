// The operating-system port: version record, folders, clock and sleep.
#pragma once

#include <cstdint>
#include <filesystem>

namespace qz {

// The version record the driver and fallback logic reason about.
struct VersionRecord {
  std::uint32_t platformId = 0;  // 1 Windows 9x family, 2 NT family, 0 anything else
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

  // Milliseconds since an arbitrary start, wrapping like a 32-bit tick counter.
  virtual std::uint32_t TickCount() = 0;

  virtual void Sleep(std::uint32_t milliseconds) = 0;
};

}  // namespace qz
