// The save RAM jobs a user starts: banks to and from files, the pattern file "Sram.chk", and
// the menu commands that test the whole save RAM.
#include "qz/jobs/sram_jobs.h"

#include <unistd.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "qz/jobs/save_safety.h"
#include "qz/link/session_scope.h"
#include "qz/link/status.h"
#include "qz/platform/atomic_file.h"
#include "qz/platform/file_reader.h"
#include "qz/resources/file_reasons.h"
#include "qz/resources/strings.h"

namespace qz {

namespace {

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The pattern of the file at `path`, n bytes, completed with the pad byte when the file is
// short. A missing file is made with a fresh pattern; the test does not depend on the file,
// so it goes on when the file cannot be made. Fails when the file is there but unreadable.
Result<std::vector<std::uint8_t>> LoadPattern(CartJob& job, const std::filesystem::path& path,
                                              std::uint32_t n) {
  std::vector<std::uint8_t> bytes(n, kSramPadByte);
  FileResult<std::size_t> read = ReadFileStart(path, bytes);
  if (read) return bytes;
  if (read.error().problem != FileProblem::kMissing) {
    return Status::Fail(resources::UnreadableFileText(read.error()));
  }
  job.FillPattern(bytes);
  (void)WriteFileAtomically(path, AsText(bytes));
  return bytes;
}

CommandResult FileFailed(const std::string& message) { return {JobOutcome::kFileError, message}; }

Question BatterySwapQuestion() {
  return {QuestionId::kBatterySwap, resources::Text(resources::kStrBatteryPrompt),
          resources::Text(resources::kStrBatteryCaption), Buttons::kOk, Icon::kNone};
}


}  // namespace

std::filesystem::path SramPatternFile(System& system) {
  const std::filesystem::path folder = system.ProgramFolder();
  const std::filesystem::path beside = folder / kSramPatternFileName;
  std::error_code ec;
  if (std::filesystem::exists(beside, ec) || ::access(folder.c_str(), W_OK) == 0) return beside;
  // An installed program's folder is read-only: the pattern it makes lives with the user's
  // state instead, so that the next check compares against the same pattern.
  std::filesystem::create_directories(system.StateFolder(), ec);
  return system.StateFolder() / kSramPatternFileName;
}

Status BackupSramToFile(CartJob& job, const std::filesystem::path& path, std::uint8_t firstBank,
                        std::uint32_t count) {
  BusyScope busy(job.session());
  std::vector<std::uint8_t> buffer(count * kSramBankSize);
  job.SetProgressText(path.string());
  ReadSram(job, buffer.data(), static_cast<std::uint32_t>(buffer.size()), firstBank);
  // Replaced whole and only after a whole read: a failure leaves an earlier backup as it was,
  // never a cut file.
  return StoreReadBack(job.session(), path, buffer);
}

Status RestoreSramFromFile(CartJob& job, const std::filesystem::path& path,
                           std::uint8_t firstBank, std::uint32_t count) {
  BusyScope busy(job.session());
  std::vector<std::uint8_t> buffer(count * kSramBankSize, kSramPadByte);
  FileResult<std::size_t> read = ReadFileStart(path, buffer);
  if (!read) return Status::Fail(resources::UnreadableFileText(read.error()));
  job.SetProgressText(path.string());
  WriteSram(job, buffer.data(), static_cast<std::uint32_t>(buffer.size()), firstBank);
  return Status::Ok();
}

CheckOutcome CheckSramWithFile(CartJob& job, std::uint8_t firstBank, std::uint32_t n,
                               const std::filesystem::path& path) {
  Result<std::vector<std::uint8_t>> file = LoadPattern(job, path, n);
  std::vector<std::uint8_t> pattern;
  if (file) {
    pattern = std::move(*file);
  } else {
    // The file is there but unreadable: test with a fresh pattern and leave the file alone.
    pattern.assign(n, kSramPadByte);
    job.FillPattern(pattern);
  }
  BusyScope busy(job.session());
  return VerifySram(job, pattern.data(), n, firstBank);
}

CommandResult CheckBattery(CartJob& job, std::uint8_t firstBank, std::uint32_t n) {
  DeviceSession& device = job.session();
  BusyScope busy(device);
  std::vector<std::uint8_t> pattern(n);
  job.FillPattern(pattern);
  SessionScope session(device);
  WriteBatteryPattern(job, pattern, firstBank);
  for (int prompt = 0; prompt < kBatteryPrompts; ++prompt) {
    // A host that cannot get the user's OK (a terminal at the end of its input) declines:
    // reading back a cartridge that never left the slot would prove nothing.
    if (job.host().Ask(BatterySwapQuestion()) != Answer::kOk) return {JobOutcome::kDeclined, {}};
    if (SameCartInSlot(device)) break;
  }
  return CheckResult(ReadBackBatteryPattern(job, pattern, firstBank));
}

CommandResult SramCheckCommand(CartJob& job, const std::filesystem::path& patternFile) {
  job.MarkStarted();
  if (!ConfirmJob(job, resources::kStrDestroySaves)) return {JobOutcome::kDeclined, {}};
  CommandResult kept;
  if (!KeepSnapshotFor(job, snapshot_job::kSramCheck, kept)) return kept;
  const CheckOutcome check = CheckSramWithFile(job, 0, kSaveRamBytes, patternFile);
  ShowCheckResult(job, check, resources::kStrSramVerified, resources::kStrSramVerifyFailed);
  CommandResult result = CheckResult(check);
  result.snapshot = std::move(kept.snapshot);
  return result;
}

CommandResult BatteryCheckCommand(CartJob& job) {
  job.MarkStarted();
  if (!ConfirmJob(job, resources::kStrDestroySaves)) return {JobOutcome::kDeclined, {}};
  CommandResult kept;
  if (!KeepSnapshotFor(job, snapshot_job::kBatteryCheck, kept)) return kept;
  CommandResult result = CheckBattery(job, 0, kSaveRamBytes);
  if (result.outcome == JobOutcome::kDeclined) {
    result.message = kBatteryNotCheckedText;
  } else {
    ShowCheckResult(job, CheckOutcome{result.failedBlock}, resources::kStrBatteryChecked,
                    resources::kStrBatteryCheckFailed);
  }
  result.snapshot = std::move(kept.snapshot);
  return result;
}

CommandResult RecheckSramCommand(CartJob& job, const std::filesystem::path& patternFile) {
  job.MarkStarted();
  std::vector<std::uint8_t> expected(kSaveRamBytes, kSramPadByte);
  CommandResult kept;
  FileResult<std::size_t> read = ReadFileStart(patternFile, expected);
  if (!read && read.error().problem != FileProblem::kMissing) {
    return FileFailed(resources::UnreadableFileText(read.error()));
  }
  if (!read) {
    // First run: store a fresh pattern in the file and in the save RAM.
    if (!ConfirmJob(job, resources::kStrDestroySaves)) return {JobOutcome::kDeclined, {}};
    job.FillPattern(expected);
    if (Status made = WriteFileAtomically(patternFile, AsText(expected)); !made) {
      return FileFailed(made.message());
    }
    if (!KeepSnapshotFor(job, snapshot_job::kSramPattern, kept)) {
      // The pattern never reached the save RAM: a later recheck must not compare with it.
      std::error_code ignored;
      std::filesystem::remove(patternFile, ignored);
      return kept;
    }
    if (Status restored = RestoreSramFromFile(job, patternFile, 0, QZ_SRAM_BANKS); !restored) {
      return FileFailed(restored.message());
    }
  }
  std::vector<std::uint8_t> actual(kSaveRamBytes);
  // The read is held busy like the other save RAM jobs, so that a status refresh let through
  // by the message pump does not talk to the writer in the middle of it.
  {
    BusyScope busy(job.session());
    ReadSram(job, actual.data(), kSaveRamBytes, 0);
  }
  CheckOutcome check;
  for (std::uint32_t i = 0; i < QZ_SRAM_BANKS && check.passed(); ++i) {
    const std::size_t at = i * kSramBankSize;
    if (std::memcmp(actual.data() + at, expected.data() + at, kSramBankSize) != 0) {
      check.failedBlock = i;
    }
  }
  ShowCheckResult(job, check, resources::kStrBatteryChecked, resources::kStrBatteryCheckFailed);
  CommandResult result = CheckResult(check);
  result.snapshot = std::move(kept.snapshot);
  return result;
}

CommandResult WriteSramChkCommand(CartJob& job, const std::filesystem::path& patternFile) {
  // A folder that cannot be searched or a link loop is no missing file: it must not be
  // replaced with a fresh pattern.
  std::error_code error;
  const bool present = std::filesystem::exists(patternFile, error);
  if (error) {
    return FileFailed(resources::UnreadableFileText({patternFile, FileProblem::kUnreadable, error.value()}));
  }
  if (!present) {
    std::vector<std::uint8_t> pattern(kSaveRamBytes);
    job.FillPattern(pattern);
    if (!ConfirmJob(job, resources::kStrDestroySaves)) return {JobOutcome::kDeclined, {}};
    if (Status made = WriteFileAtomically(patternFile, AsText(pattern)); !made) {
      return FileFailed(made.message());
    }
  }
  CommandResult result;
  if (!KeepSnapshotFor(job, snapshot_job::kSramPattern, result)) return result;
  if (Status restored = RestoreSramFromFile(job, patternFile, 0, QZ_SRAM_BANKS); !restored) {
    return FileFailed(restored.message());
  }
  return result;
}

}  // namespace qz
