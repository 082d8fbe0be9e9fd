// What a cartridge command hands back to its front end, the boxes the commands share, and
// storing what a read from the cartridge brought.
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
#include "qz/resources/strings.h"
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
void ShowCheckResult(LinkJob& job, bool passed, std::uint32_t success,
                     resources::TextId<int> failureFormat);
// kDone when passed, else kCheckFailed.
CommandResult CheckResult(bool passed);

// Replaces the file at `path` with what a read from the cartridge brought (WriteFileAtomically),
// only when the writer is still there: a read that lost the writer yields zeros where the
// cartridge was not read, which must never take the place of an earlier file. Then the file is
// left as it was (or not made) and the message says which.
Status StoreReadBack(const CartLink& link, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes);

}  // namespace qz
