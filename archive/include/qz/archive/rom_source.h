// The archive step of adding a ROM file to the list: a ".zip" file stands for its first ".gba"
// member, extracted into the temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "qz/platform/result.h"

namespace qz {

struct RomSource {
  std::filesystem::path imageFile;   // the image to load
  std::filesystem::path sourcePath;  // the archive it came from; empty for a plain image file
};

// `path` itself when it is not a ".zip" file. For an archive: its first member whose name ends
// in ".gba", extracted into a new folder of its own below `tempFolder` (its path inside the
// archive kept); nothing when there is none (the file is silently not added). Members larger
// than `maxMemberSize` are refused. Errors name the archive.
Result<std::optional<RomSource>> ResolveRomSource(const std::filesystem::path& path,
                                                  const std::filesystem::path& tempFolder,
                                                  std::uint64_t maxMemberSize);

}  // namespace qz
