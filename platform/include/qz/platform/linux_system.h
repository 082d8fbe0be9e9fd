// The System port on Linux.
#pragma once

#include "qz/platform/system.h"
#include "qz/platform/temp_folder.h"

namespace qz {

class LinuxSystem : public System {
 public:
  // Platform kPlatformLinux with the kernel's major and minor version (GetOsKind: kOsLinux).
  VersionRecord Version() override;

  // $QZ_PROGRAM_DIR when set (tests, installs that keep data apart from the executable); else,
  // for a program installed in PREFIX/bin, PREFIX/share/qzclient when that folder exists; else
  // the folder of the running executable (the build tree's bin/).
  std::filesystem::path ProgramFolder() override;

  // See PrivateTempFolder.
  std::filesystem::path TempFolder() override;

  // $XDG_STATE_HOME/QZClient when that variable is set and absolute, else
  // ~/.local/state/QZClient.
  std::filesystem::path StateFolder() override;

  // CLOCK_MONOTONIC in milliseconds, wrapping at 2^32.
  std::uint32_t TickCount() override;
  std::int64_t UnixTime() override;

  void Sleep(std::uint32_t milliseconds) override;

 private:
  PrivateTempFolder temp_;
};

}  // namespace qz
