// Opening and reading a file when it is a regular file. Opening a FIFO for reading waits until
// some other program opens it for writing, and a device or a socket is no file a command could
// mean: both are refused at once instead of hanging or reading endless bytes. Every file the
// program reads whole is read through ReadRegularFile, with a limit that fits its kind, so that
// a huge file (or /dev/zero behind a link) is refused by its length before anything is read.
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

// OpenRegularFile, and the file is at most `maxBytes` long: the descriptor, which the caller
// closes. Fails with "cannot read PATH: WHY" or "PATH is too large: N bytes, at most M";
// `errorNumber`, when given, receives the errno of the failed step (ENOENT: no such file;
// EFBIG: too large), 0 on success.
Result<int> OpenRegularFileAtMost(const std::filesystem::path& path, std::uint64_t maxBytes,
                                  int* errorNumber = nullptr);

// The whole content of the regular file at `path`, which may be at most `maxBytes` long (a
// file that grows past it while it is read is refused too). Fails as OpenRegularFileAtMost
// does, or with "cannot read PATH: WHY" when a read fails.
Result<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes,
                                    int* errorNumber = nullptr);

}  // namespace qz
