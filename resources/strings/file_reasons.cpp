#include "qz/resources/file_reasons.h"

#include <cerrno>
#include <cstring>

#include "qz/platform/regular_file.h"
#include "qz/resources/strings.h"

namespace qz::resources {

std::string UnreadableFileReason(int error, std::uint64_t maxBytes) {
  switch (error) {
    case EISDIR:
      return Text(kStrFileIsFolder);
    case kNotRegularFile:
      return Text(kStrFileNotRegular);
    case EFBIG:
      return Format(kStrFileTooLarge, static_cast<unsigned long long>(maxBytes));
    default:
      return Format(kStrFileNotReadable, std::strerror(error));
  }
}

}  // namespace qz::resources
