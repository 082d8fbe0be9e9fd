// What a cartridge command hands back to its front end, the boxes the commands share, and
// reading the start of a file the commands are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "qz/link/job.h"
#include "qz/platform/result.h"

namespace qz {

struct CommandResult {
  JobOutcome outcome = JobOutcome::kDone;
  std::string message;  // for kFileError, and for kDeclined when something was done
};

// Texts and captions shared by the commands.
inline constexpr const char kCaptionWarning[] = "Warning";
inline constexpr const char kCaptionSuccess[] = "Success";
inline constexpr const char kCaptionFailed[] = "Failed";

// The Yes/No box with `text` and the caption kCaptionWarning; true for Yes.
bool ConfirmJob(LinkJob& job, const char* text);
// The result box of a check: `success` with kCaptionSuccess, or `failureFormat` formatted with
// the link's failedBlock with kCaptionFailed.
void ShowCheckResult(LinkJob& job, bool passed, const char* success, const char* failureFormat);
// kDone when passed, else kCheckFailed.
CommandResult CheckResult(bool passed);

// Reads the first bytes of the file at `path` into `buffer`, as many as the file has and the
// buffer holds; returns how many. A file that is not a regular file (a FIFO, a folder) is
// refused at once. Fails with a message naming the file; `errorNumber`, when given, receives
// the errno of the failed step (ENOENT: no such file), 0 on success.
Result<std::size_t> ReadFileStart(const std::filesystem::path& path,
                                  std::span<std::uint8_t> buffer, int* errorNumber = nullptr);

}  // namespace qz
