// The host side of ROM plug-ins: which library an added file is offered to, the call, and how
// the plug-in's answer fills the list's entry. The contract itself is qz_rom_plugin.h.
#pragma once

#include <filesystem>
#include <optional>

#include "qz/platform/result.h"
#include "qz/platform/shared_library.h"
#include "qz/rom/rom_entry.h"

namespace qz {

inline constexpr const char kPlugInFolder[] = "PlugIns";
inline constexpr const char kPlugInSuffix[] = "gl.so";
inline constexpr std::uint32_t kMaxPlugInSaveUnits = 8;  // 1024 Kbit, the largest save size

// The library `file` is offered to: programFolder/PlugIns/<ext>gl.so, where <ext> is all of the
// path after its last "." with its letter case, so a "." in a folder name gives a name with a
// "/" in it ("my.roms/game" -> PlugIns/roms/gamegl.so). None when the path has no ".".
std::optional<std::filesystem::path> PlugInPathFor(const std::filesystem::path& programFolder,
                                                   const std::filesystem::path& file);

// Offers `file` to its plug-in: loads the library, looks up GetGameInfo and calls it with a
// zeroed record whose pathText holds `tempFolder`, then unloads the library again, whatever the
// answer. False when there is no library, it cannot be loaded, lacks the entry point or
// declines the file; `entry` is then untouched. True when it took the file: size (rounded up
// to whole blocks), save units, path, title and file name come from its answer, flashOffset
// and saveOffset are 0, sourcePath is `file`, and the cheats stay empty. Fails, naming the
// plug-in and the file, when it took the file but its answer cannot be used (a text without its
// NUL, no image file at pathText, a size of 0 or over kMaxImageFileSize, more than
// kMaxPlugInSaveUnits save units), and, naming the library, when something is in the
// library's place that is no regular file or is too large (LibraryLoader::Load).
Result<bool> OfferToPlugIn(LibraryLoader& loader, const std::filesystem::path& programFolder,
                           const std::filesystem::path& tempFolder,
                           const std::filesystem::path& file, RomEntry& entry);

}  // namespace qz
