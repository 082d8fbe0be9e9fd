// The archive step of adding a ROM file to the list: a ZIP archive stands for its first ".gba"
// member, extracted into the temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "qz/platform/result.h"

namespace qz {

struct RomSource {
  std::filesystem::path imageFile;   // the image to load; empty when an archive holds none
  std::filesystem::path sourcePath;  // the archive it came from; empty for a plain image file
  std::vector<std::string> members;  // an archive without an image: the member names it holds
  bool hasImage() const { return !imageFile.empty(); }
};

// `path` itself unless it is an archive: a name ending in ".zip", or, whatever the name, a file
// that begins like a ZIP archive (so that "GAME.ZIP" is not taken for an image). For an
// archive: its first member whose name ends in ".gba" (lower case), extracted into a new folder
// of its own below `tempFolder` (its path inside the archive kept); no image, with the member
// names, when there is none. Members larger than `maxMemberSize` are refused. Errors name the
// archive.
Result<RomSource> ResolveRomSource(const std::filesystem::path& path,
                                   const std::filesystem::path& tempFolder,
                                   std::uint64_t maxMemberSize);

// Why an archive gave no image: names the archive, says that member names are matched with a
// lower-case ".gba", and lists the members it holds.
std::string NoImageInArchiveMessage(const RomSource& source);

}  // namespace qz
