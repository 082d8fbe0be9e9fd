// Why a file the program reads could not be used, in the string table's words, for the boxes
// that name such a file. The system's own text for an error number stays as the system gives it.
#pragma once

#include <cstdint>
#include <string>

namespace qz::resources {

// From the error number ReadRegularFile (qz/platform/regular_file.h) left for a file that is
// there: a folder, not a regular file, larger than `maxBytes` (EFBIG), else "it cannot be read"
// with the system's text.
std::string UnreadableFileReason(int error, std::uint64_t maxBytes);

}  // namespace qz::resources
