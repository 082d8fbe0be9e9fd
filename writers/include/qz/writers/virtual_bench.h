// The virtual writer as a bench: operations both front ends offer on its folder.
#pragma once

#include <filesystem>
#include <string>

namespace qz {

enum class ExportOutcome {
  kDone,
  kNoFolder,     // the folder is not a usable virtual writer (see the message)
  kErased,       // the flash is erased: nothing to export
  kWriteFailed,  // the image file could not be written (see the message)
};

struct ExportResult {
  ExportOutcome outcome = ExportOutcome::kDone;
  std::string message;  // names the folder or the file
};

// Writes the virtual cartridge's flash up to the end of its last 32 KB block that holds
// anything but erased bytes (what an emulator needs to run the cartridge) into `out`, replacing
// it atomically.
ExportResult ExportVirtualImage(const std::filesystem::path& dir, const std::filesystem::path& out);

}  // namespace qz
