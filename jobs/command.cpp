// The boxes the commands share and reading the start of a file.
#include "qz/jobs/command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "qz/platform/atomic_file.h"
#include "qz/platform/regular_file.h"
#include "qz/resources/strings.h"

namespace qz {

using namespace resources;

bool ConfirmJob(CartJob& job, std::uint32_t text) {
  return job.host().MessageBox(Text(text), Text(kStrWarningCaption), Buttons::kYesNo,
                             Icon::kWarning) == Answer::kYes;
}

void ShowCheckResult(CartJob& job, const CheckOutcome& check, std::uint32_t success,
                     std::uint32_t failureFormat) {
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

Result<std::size_t> ReadFileStart(const std::filesystem::path& path,
                                  std::span<std::uint8_t> buffer, int* errorNumber) {
  const auto fail = [&](const char* what) -> Result<std::size_t> {
    const int error = errno;
    if (errorNumber) *errorNumber = error;
    return Status::Fail(std::string("cannot ") + what + " " + path.string() + ": " +
                        OpenErrorText(error));
  };
  const int fd = OpenRegularFile(path);
  if (fd < 0) return fail("open");
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      Result<std::size_t> failure = fail("read");
      ::close(fd);
      return failure;
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  if (errorNumber) *errorNumber = 0;
  return done;
}

Status StoreReadBack(const DeviceSession& session, const std::filesystem::path& path,
                     std::span<const std::uint8_t> bytes) {
  if (!session.IsOpen()) {
    std::error_code error;
    const bool earlier = std::filesystem::exists(path, error);
    return Status::Fail(Format(earlier ? kStrReadCutFileKept : kStrReadCutNoFile, path.c_str()));
  }
  return WriteFileAtomically(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qz
