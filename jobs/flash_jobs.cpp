// The flash commands a user starts: the ROM check and format, with their question and result.
#include "qz/jobs/flash_jobs.h"

#include "qz/jobs/save_safety.h"

#include "qz/link/status.h"
#include "qz/resources/strings.h"

namespace qz {

namespace {


}  // namespace

CommandResult RomCheckCommand(LinkJob& job, int mode, const RomListReset& resetList) {
  CartLink& link = job.link;
  link.OnOperationStart();
  const std::uint32_t capacity = link.GetCartCapacity(link.cartId());
  if (!ConfirmJob(job, resources::kStrDestroyRoms)) return {JobOutcome::kDeclined, {}};
  CommandResult kept;
  if (!KeepSnapshotFor(job, snapshot_job::kRomCheck, kept)) return kept;
  // Only what a write can reach is checked: a pattern past it would wrap onto the start.
  const bool passed = CheckRom(job, WritableBytes(capacity), mode);
  ShowCheckResult(job, passed, resources::kStrRomVerified, resources::kStrRomVerifyFailed);
  if (resetList) resetList();
  CommandResult result = CheckResult(passed);
  result.snapshot = std::move(kept.snapshot);
  return result;
}

CommandResult FormatCommand(LinkJob& job, const RomListReset& resetList) {
  CartLink& link = job.link;
  link.OnOperationStart();
  if (link.GetCartCapacity(link.cartId()) < kFormatMinCapacity) return {JobOutcome::kNoCart, {}};
  if (!ConfirmJob(job, resources::kStrDestroyRoms)) return {JobOutcome::kDeclined, {}};
  CommandResult result;
  if (!KeepSnapshotFor(job, snapshot_job::kFormat, result)) return result;
  FormatCart(job);
  if (resetList) resetList();
  return result;
}

}  // namespace qz
