// The virtual writer folders this user has made or used, so that the writer lists can name them
// later: one absolute path a line in the user's data folder, rewritten atomically.
#pragma once

#include <filesystem>
#include <vector>

namespace qz {

// $XDG_DATA_HOME/QZClient/virtual-writers, or ~/.local/share/QZClient/virtual-writers.
std::filesystem::path KnownWritersFile();

// The folders recorded in `file` that exist now, in the order recorded, each once. Lines that
// are no absolute path are passed over; a missing or unreadable file gives none.
std::vector<std::filesystem::path> KnownVirtualFolders(const std::filesystem::path& file = KnownWritersFile());

// Records `dir` (made absolute, its links resolved) after the folders already recorded, unless
// it is one of them; folders that no longer exist are dropped on the way. A file that cannot be
// read is left as it is (false: nothing recorded); one that holds lines that are no path is
// first copied to FILE.damaged, so that nothing the user had is lost. False when the file
// cannot be written. A failed record costs the user nothing but the entry in the lists.
bool RememberVirtualFolder(const std::filesystem::path& dir,
                             const std::filesystem::path& file = KnownWritersFile());

}  // namespace qz
