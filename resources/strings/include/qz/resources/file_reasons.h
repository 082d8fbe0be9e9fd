// Why a file the program reads could not be used, in the string table's words, for the boxes
// and lines that name such a file. The system's own text for an error number stays as the
// system gives it.
#pragma once

#include <string>

#include "qz/platform/file_reader.h"

namespace qz::resources {

// The reason alone, to be spliced into a sentence: "it does not exist", "it is a folder, not a
// file", "it is not a regular file", "it is larger than N bytes", "it got shorter while it was
// read", or "it cannot be read (the system's text)".
std::string UnreadableFileReason(const FileError& error);

// The whole sentence: "The file PATH cannot be used: REASON."
std::string UnreadableFileText(const FileError& error);

}  // namespace qz::resources
