#include "qz/resources/file_reasons.h"

#include <cstring>

#include "qz/resources/strings.h"

namespace qz::resources {

std::string UnreadableFileReason(const FileError& error) {
  switch (error.problem) {
    case FileProblem::kMissing: return Text(kStrFileMissing);
    case FileProblem::kFolder: return Text(kStrFileIsFolder);
    case FileProblem::kNotRegular: return Text(kStrFileNotRegular);
    case FileProblem::kTooLarge: return Format(kStrFileTooLarge, error.limit);
    case FileProblem::kCutShort: return Text(kStrFileCutShort);
    case FileProblem::kUnreadable: break;
  }
  return Format(kStrFileNotReadable, std::strerror(error.ErrorNumber()));
}

std::string UnreadableFileText(const FileError& error) {
  return Format(kStrFileUnusable, error.path.c_str(), UnreadableFileReason(error));
}

}  // namespace qz::resources
