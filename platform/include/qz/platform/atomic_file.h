// Replacing a file so that readers and crashes see either the old content or the new, never
// a mix or a cut file.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "qz/platform/result.h"

namespace qz {

// Writes `contents` to a temporary file beside `path`, flushes it to the disk, renames it over
// `path` and flushes the folder. The folder must exist. On failure `path` is untouched, the
// temporary file is removed and the message names the file; `errorNumber`, when given,
// receives the errno of the failed step (0 on success).
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           int* errorNumber = nullptr);

namespace detail {
// As above, calling `beforeRename` with the temporary file's path once it is written and
// flushed; tests use it to stop the process at the worst moment.
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           int* errorNumber,
                           const std::function<void(const std::filesystem::path&)>& beforeRename);
}  // namespace detail

}  // namespace qz
