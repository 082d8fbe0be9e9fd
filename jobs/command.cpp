// The boxes the commands share and storing what a read from the cartridge brought.
#include "qz/jobs/command.h"

#include "qz/platform/atomic_file.h"
#include "qz/resources/strings.h"

namespace qz {

using namespace resources;

// `check` picks the wording for kDone: "passed" for a check, "done" otherwise. The final return
// covers values outside the listed cases.
const char* JobOutcomeName(JobOutcome outcome, bool check) {
  switch (outcome) {
    case JobOutcome::kDone: return check ? "passed" : "done";
    case JobOutcome::kCheckFailed: return "failed";
    case JobOutcome::kDeclined: return "declined";
    case JobOutcome::kFileError: return "file-error";
    case JobOutcome::kNoCart: return "no-cart";
  }
  return "done";
}

// Only a Yes answer counts as consent.
bool ConfirmJob(CartJob& job, std::uint32_t text) {
  return job.host().MessageBox(Text(text), Text(kStrWarningCaption), Buttons::kYesNo,
                             Icon::kWarning) == Answer::kYes;
}

void ShowCheckResult(CartJob& job, const CheckOutcome& check, std::uint32_t success,
                     resources::TextId<int> failureFormat) {
  if (check.passed()) {
    job.host().MessageBox(Text(success), Text(kStrSuccessCaption), Buttons::kOk, Icon::kInformation);
    return;
  }
  job.host().MessageBox(Format(failureFormat, static_cast<int>(*check.failedBlock)),
                      Text(kStrFailedCaption), Buttons::kOk, Icon::kError);
}

CommandResult CheckResult(const CheckOutcome& check) {
  return {check.passed() ? JobOutcome::kDone : JobOutcome::kCheckFailed, {}, check.failedBlock};
}

Status StoreReadBack(const DeviceSession& session, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) {
  // A closed session means the read was cut short, and nothing is written. The message says
  // whether a file from before is still at `path`. If the existence check fails, the no-file
  // wording is used.
  if (!session.IsOpen()) {
    std::error_code error;
    const bool earlier = std::filesystem::exists(path, error);
    return Status::Fail(Format(earlier ? kStrReadCutFileKept : kStrReadCutNoFile, path.c_str()));
  }
  // The bytes are viewed as characters without a copy.
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qz
