// The flash commands a user starts: the ROM check and format, with their question and result.
#include "qz/jobs/flash_jobs.h"

#include "qz/jobs/save_safety.h"

#include "qz/link/status.h"
#include "qz/resources/strings.h"

namespace qz {

namespace {


}  // namespace

CommandResult RomCheckCommand(CartJob& job, int mode, const RomListReset& resetList) {
  job.MarkStarted();
  const std::uint32_t capacity = job.session().CartCapacity();
  if (!ConfirmJob(job, resources::kStrDestroyRoms)) return {JobOutcome::kDeclined, {}};
  CommandResult kept;
  if (!KeepSnapshotFor(job, snapshot_job::kRomCheck, kept)) return kept;
  // Only what a write can reach is checked: a pattern past it would wrap onto the start.
  const CheckOutcome check = CheckRom(job, WritableBytes(capacity), mode);
  ShowCheckResult(job, check, resources::kStrRomVerified, resources::kStrRomVerifyFailed);
  if (resetList) resetList();
  CommandResult result = CheckResult(check);
  result.snapshot = std::move(kept.snapshot);
  return result;
}

CommandResult FormatCommand(CartJob& job, const RomListReset& resetList) {
  job.MarkStarted();
  if (job.session().CartCapacity() < kFormatMinCapacity) return {JobOutcome::kNoCart, {}};
  if (!ConfirmJob(job, resources::kStrDestroyRoms)) return {JobOutcome::kDeclined, {}};
  CommandResult result;
  if (!KeepSnapshotFor(job, snapshot_job::kFormat, result)) return result;
  FormatCart(job);
  if (resetList) resetList();
  return result;
}

}  // namespace qz
