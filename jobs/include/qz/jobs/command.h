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

#include "qz/jobs/cart_job.h"
#include "qz/jobs/check_outcome.h"
#include "qz/platform/result.h"
#include "qz/resources/strings.h"
#include "qz/saves/snapshot_store.h"

namespace qz {

// How a menu command ended, for front ends that need more than the boxes it showed.
enum class JobOutcome {
  kDone,         // the job ran; when it was a check, the check passed
  kCheckFailed,  // a check ran and found a fault (CommandResult::failedBlock names where)
  kDeclined,     // the user answered No to the confirmation: nothing was done (a battery
                 // check declined at its prompt says what it left in `message`)
  kFileError,    // a file could not be read or written; the message names it
  kNoCart,       // no cartridge of known capacity: nothing was sent, nothing shown
};

// The name both front ends give an outcome, in qz's JSON "result" and in the job log: "done"
// ("passed" for a check), "failed", "declined", "file-error", "no-cart".
const char* JobOutcomeName(JobOutcome outcome, bool check);

struct CommandResult {
  CommandResult(JobOutcome outcome = JobOutcome::kDone, std::string message = {},
                std::optional<std::uint32_t> failedBlock = std::nullopt)
      : outcome(outcome), message(std::move(message)), failedBlock(failedBlock) {}

  JobOutcome outcome;
  std::string message;                       // for kFileError, and for kDeclined when something
                                             // was done
  std::optional<std::uint32_t> failedBlock;  // for kCheckFailed: where (CheckOutcome)
  std::optional<SnapshotInfo> snapshot;      // the save RAM kept before the job changed it
};

// The Yes/No box with the text of string `text` and the caption "Warning"; true for Yes.
bool ConfirmJob(CartJob& job, std::uint32_t text);
// The result box of a check: string `success` captioned "Success", or string `failureFormat`
// formatted with the failed block captioned "Failed".
void ShowCheckResult(CartJob& job, const CheckOutcome& check, std::uint32_t success,
                     resources::TextId<int> failureFormat);
// kDone when the check passed, else kCheckFailed with its failed block.
CommandResult CheckResult(const CheckOutcome& check);

// Replaces the file at `path` with what a read from the cartridge brought (WriteFileAtomically),
// only when the writer is still there: a read that lost the writer yields zeros where the
// cartridge was not read, which must never take the place of an earlier file. Then the file is
// left as it was (or not made) and the message says which.
Status StoreReadBack(const DeviceSession& session, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes);

}  // namespace qz
