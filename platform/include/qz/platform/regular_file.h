// Opening a file for reading when it is a regular file. Opening a FIFO for reading waits until
// some other program opens it for writing, and a device or a socket is no file a command could
// mean: both are refused at once instead of hanging or reading endless bytes.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>

#include "qz/platform/result.h"

namespace qz {

// The errno OpenRegularFile leaves for a path that is there but is not a regular file or a
// folder (a FIFO, a device, a socket).
inline constexpr int kNotRegularFile = EINVAL;

// Opens `path` (symbolic links followed) read-only and close-on-exec; reads on the descriptor
// block as usual. Returns -1 with errno set when it cannot be opened: EISDIR for a folder,
// kNotRegularFile for any other file that is not a regular file.
int OpenRegularFile(const std::filesystem::path& path);

// Why OpenRegularFile failed, from the errno it left: "not a regular file" for
// kNotRegularFile, else the system's text for the error.
std::string OpenErrorText(int error);

// The length of the regular file at `path`; fails with "cannot read PATH: WHY".
Result<std::uint64_t> RegularFileSize(const std::filesystem::path& path);

}  // namespace qz
