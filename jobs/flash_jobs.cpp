// The flash commands a user starts: the ROM check and format, with their question and result.
#include "qz/jobs/flash_jobs.h"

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
  // Only what a write can reach is checked: a pattern past it would wrap onto the start.
  const CheckOutcome check = CheckRom(job, WritableBytes(capacity), mode);
  ShowCheckResult(job, check, resources::kStrRomVerified, resources::kStrRomVerifyFailed);
  if (resetList) resetList();
  return CheckResult(check);
}

CommandResult FormatCommand(LinkJob& job, const RomListReset& resetList) {
  CartLink& link = job.link;
  link.OnOperationStart();
  if (link.GetCartCapacity(link.cartId()) < kFormatMinCapacity) return {JobOutcome::kNoCart, {}};
  if (!ConfirmJob(job, resources::kStrDestroyRoms)) return {JobOutcome::kDeclined, {}};
  FormatCart(job);
  if (resetList) resetList();
  return {};
}

}  // namespace qz
