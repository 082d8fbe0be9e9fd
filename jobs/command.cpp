// The boxes the commands share and storing what a read from the cartridge brought.
#include "qz/jobs/command.h"

#include "qz/platform/atomic_file.h"
#include "qz/resources/strings.h"

namespace qz {

using namespace resources;

bool ConfirmJob(LinkJob& job, std::uint32_t text) {
  return job.host.MessageBox(Text(text), Text(kStrWarningCaption), Buttons::kYesNo,
                             Icon::kWarning) == Answer::kYes;
}

void ShowCheckResult(LinkJob& job, bool passed, std::uint32_t success,
                     resources::TextId<int> failureFormat) {
  if (passed) {
    job.host.MessageBox(Text(success), Text(kStrSuccessCaption), Buttons::kOk, Icon::kInformation);
    return;
  }
  job.host.MessageBox(Format(failureFormat, job.link.failedBlock()), Text(kStrFailedCaption),
                      Buttons::kOk, Icon::kError);
}

CommandResult CheckResult(bool passed) {
  return {passed ? JobOutcome::kDone : JobOutcome::kCheckFailed, {}};
}

Status StoreReadBack(const CartLink& link, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) {
  if (!link.IsOpen()) {
    std::error_code error;
    const bool earlier = std::filesystem::exists(path, error);
    return Status::Fail(Format(earlier ? kStrReadCutFileKept : kStrReadCutNoFile, path.c_str()));
  }
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qz
