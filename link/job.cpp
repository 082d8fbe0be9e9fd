// The job context: boxes, the time-seeded pattern and reading a file's start.
#include "qz/link/job.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "qz/platform/regular_file.h"

namespace qz {

void FillTimeSeededPattern(std::span<std::uint8_t> bytes) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(std::rand() & 0xFF);
}

bool ConfirmJob(LinkJob& job, const char* text) {
  return job.host.MessageBox(text, kCaptionWarning, Buttons::kYesNo, Icon::kWarning) ==
         Answer::kYes;
}

void ShowCheckResult(LinkJob& job, bool passed, const char* success, const char* failureFormat) {
  if (passed) {
    job.host.MessageBox(success, kCaptionSuccess, Buttons::kOk, Icon::kInformation);
    return;
  }
  char text[128];
  std::snprintf(text, sizeof text, failureFormat, job.link.failedBlock());
  job.host.MessageBox(text, kCaptionFailed, Buttons::kOk, Icon::kError);
}

CommandResult CheckResult(bool passed) {
  return {passed ? JobOutcome::kDone : JobOutcome::kCheckFailed, {}};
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

void OpenFlashWriteJob(CartLink& link) {
  link.AcquireBusy();
  link.BeginSession();
  link.OpenRomAccess();
  link.PrepareWrite();
  link.PrepareAccess();
  link.WaitReady();
}

void CloseFlashJob(CartLink& link) {
  link.CloseRomAccess();
  link.EndSession();
  link.ReleaseBusy();
}

}  // namespace qz
