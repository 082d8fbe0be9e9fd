// Where the program keeps the user's own files.
#pragma once

#include <filesystem>

namespace qz {

// The user's data folder of the program: $XDG_DATA_HOME/QZClient when that variable is set and
// absolute, else ~/.local/share/QZClient (the default virtual writer, the user's cheat files).
std::filesystem::path UserDataFolder();

}  // namespace qz
