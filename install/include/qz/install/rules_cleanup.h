// Clearing away what earlier installations left: device rules files that name this writer or
// the older sibling writer.
#pragma once

#include <filesystem>
#include <vector>

namespace qz::install {

// The markers, 8 bytes each, matched byte for byte (letter case exact). Our own rules file
// carries "QZ-Writer", so a later install finds it too.
inline constexpr char kSiblingMarker[] = "MV-Write";
inline constexpr char kOwnMarker[] = "QZ-Write";

// Deletes `path`; when that fails, makes it writable and tries once more. Reports nothing.
void ForceDeleteFile(const std::filesystem::path& path);

// True when the file is a regular file of at most kMaxRulesFileBytes, holds at least 8 bytes
// and carries either marker anywhere, including its last 8 bytes. Anything else (a FIFO, a
// device, a huge file) is not read and stays.
bool CarriesOldMarker(const std::filesystem::path& file);

// Deletes every "*.rules" file of `folder` that carries a marker, except `keep` (the rules
// just installed); files that cannot be read or deleted stay. Returns the files found carrying
// a marker, in name order.
std::vector<std::filesystem::path> RemoveOldRulesFiles(const std::filesystem::path& folder,
                                                       const std::filesystem::path& keep = {});

}  // namespace qz::install
