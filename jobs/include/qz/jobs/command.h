// What a cartridge command hands back to its front end, the boxes the commands share, and
// storing what a read from the cartridge brought.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "qz/link/job.h"
#include "qz/platform/result.h"
#include "qz/resources/strings.h"

namespace qz {

struct CommandResult {
  JobOutcome outcome = JobOutcome::kDone;
  std::string message;  // for kFileError, and for kDeclined when something was done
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
