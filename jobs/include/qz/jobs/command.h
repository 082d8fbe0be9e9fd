// What a cartridge command hands back to its front end, the boxes the commands share, and
// reading the start of a file the commands are given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "qz/link/job.h"
#include "qz/platform/result.h"
#include "qz/saves/snapshot_store.h"

namespace qz {

struct CommandResult {
  CommandResult() = default;
  CommandResult(JobOutcome outcome, std::string message = {})  // NOLINT: {outcome, message}
      : outcome(outcome), message(std::move(message)) {}

  JobOutcome outcome = JobOutcome::kDone;
  std::string message;  // for kFileError, and for kDeclined when something was done
  std::optional<SnapshotInfo> snapshot;  // the save RAM kept before the job changed it
};

// The Yes/No box with the text of string `text` and the caption "Warning"; true for Yes.
bool ConfirmJob(LinkJob& job, std::uint32_t text);
// The result box of a check: string `success` captioned "Success", or string `failureFormat`
// formatted with the link's failedBlock captioned "Failed".
void ShowCheckResult(LinkJob& job, bool passed, std::uint32_t success, std::uint32_t failureFormat);
// kDone when passed, else kCheckFailed.
CommandResult CheckResult(bool passed);

// Reads the first bytes of the file at `path` into `buffer`, as many as the file has and the
// buffer holds; returns how many. A file that is not a regular file (a FIFO, a folder) is
// refused at once. Fails with a message naming the file; `errorNumber`, when given, receives
// the errno of the failed step (ENOENT: no such file), 0 on success.
Result<std::size_t> ReadFileStart(const std::filesystem::path& path,
                                  std::span<std::uint8_t> buffer, int* errorNumber = nullptr);

// Replaces the file at `path` with what a read from the cartridge brought (WriteFileAtomically),
// only when the writer is still there: a read that lost the writer yields zeros where the
// cartridge was not read, which must never take the place of an earlier file. Then the file is
// left as it was (or not made) and the message says which.
Status StoreReadBack(const CartLink& link, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes);

}  // namespace qz
