// Save RAM jobs: banks to and from memory and files, the pattern and battery tests, and the
// menu commands around them.
#include "qz/link/sram.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "qz/link/progress.h"
#include "qz/platform/atomic_file.h"

namespace qz {

namespace {

std::uint32_t BankCount(std::uint32_t n) { return n / kSramBankSize + (n % kSramBankSize ? 1 : 0); }

// Bytes of bank i of an n-byte run: whole banks, the remainder for the last.
std::uint32_t BankBytes(std::uint32_t n, std::uint32_t i) {
  return std::min(kSramBankSize, n - i * kSramBankSize);
}

std::uint8_t BankOf(std::uint8_t firstBank, std::uint32_t i) {
  return static_cast<std::uint8_t>((firstBank + i) & 0xFF);
}

std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Writes `size` bytes of `bytes` into the selected bank from offset 0. The writer may hand
// back other bytes in the request's buffer: a copy takes them, so the pattern that is
// compared later stays the pattern that was meant.
void WriteBankFrom(CartLink& link, const std::uint8_t* bytes, std::uint32_t size) {
  std::vector<std::uint8_t> copy(bytes, bytes + size);
  link.SetSramWriteOffset(0);
  link.WriteSramData(copy.data(), size);
}

// Reads `size` bytes of the selected bank from offset 0 and compares them with `expected`.
bool BankHolds(CartLink& link, const std::uint8_t* expected, std::uint32_t size,
               std::vector<std::uint8_t>& scratch) {
  scratch.resize(size);
  link.SetSramReadOffset(0);
  link.ReadData(scratch.data(), size);
  return std::memcmp(scratch.data(), expected, size) == 0;
}

// The pattern of the file at `path`, n bytes, completed with the pad byte when the file is
// short. A missing file is made with a fresh pattern; the test does not depend on the file,
// so it goes on when the file cannot be made. Fails when the file is there but unreadable.
Result<std::vector<std::uint8_t>> LoadPattern(LinkJob& job, const std::filesystem::path& path,
                                              std::uint32_t n) {
  std::vector<std::uint8_t> bytes(n, kSramPadByte);
  int error = 0;
  Result<std::size_t> read = ReadFileStart(path, bytes, &error);
  if (read) return bytes;
  if (error != ENOENT) return Status::Fail(read.message());
  job.pattern(bytes);
  (void)WriteFileAtomically(path, AsText(bytes));
  return bytes;
}

CommandResult FileError(const std::string& message) { return {JobOutcome::kFileError, message}; }

constexpr const char kSramPassed[] = "Sram verify successfully.";
constexpr const char kSramFailed[] = "Sram verify failed. Failed block is %d.";
constexpr const char kBatteryPassed[] = "Battery checked successful.";
constexpr const char kBatteryFailed[] = "Check battery failed, failed at block %d.";

}  // namespace

std::filesystem::path SramPatternFile(System& system) {
  return system.ProgramFolder() / kSramPatternFileName;
}

void ReadSram(LinkJob& job, std::uint8_t* buffer, std::uint32_t n, std::uint8_t firstBank) {
  CartLink& link = job.link;
  link.BeginSession();
  const std::uint32_t count = BankCount(n);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t size = BankBytes(n, i);
    link.SelectSramBank(BankOf(firstBank, i));
    link.SetSramReadOffset(0);
    link.ReadData(buffer + i * kSramBankSize, size);
    job.Report(ProgressSramBackup, static_cast<double>(i + 1) / count * job.range(), n);
    link.PumpOneMessage();
  }
  link.EndSession();
}

void WriteSram(LinkJob& job, std::uint8_t* data, std::uint32_t n, std::uint8_t firstBank) {
  CartLink& link = job.link;
  link.BeginSession();
  const std::uint32_t count = BankCount(n);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t size = BankBytes(n, i);
    link.SelectSramBank(BankOf(firstBank, i));
    link.SetSramWriteOffset(0);
    link.WriteSramData(data + i * kSramBankSize, size);
    job.Report(ProgressSramRestore, static_cast<double>(i + 1) / count * job.range(), n);
    link.PumpOneMessage();
  }
  link.EndSession();
}

Status BackupSramToFile(LinkJob& job, const std::filesystem::path& path, std::uint8_t firstBank,
                        std::uint32_t count) {
  job.link.AcquireBusy();
  std::vector<std::uint8_t> buffer(count * kSramBankSize);
  job.SetProgressText(path.string());
  ReadSram(job, buffer.data(), static_cast<std::uint32_t>(buffer.size()), firstBank);
  // Replaced whole: a failure leaves an earlier backup as it was, never a cut file.
  Status written = WriteFileAtomically(path, AsText(buffer));
  job.link.ReleaseBusy();
  return written;
}

Status RestoreSramFromFile(LinkJob& job, const std::filesystem::path& path,
                           std::uint8_t firstBank, std::uint32_t count) {
  job.link.AcquireBusy();
  std::vector<std::uint8_t> buffer(count * kSramBankSize, kSramPadByte);
  Result<std::size_t> read = ReadFileStart(path, buffer);
  if (!read) {
    job.link.ReleaseBusy();
    return Status::Fail(read.message());
  }
  job.SetProgressText(path.string());
  WriteSram(job, buffer.data(), static_cast<std::uint32_t>(buffer.size()), firstBank);
  job.link.ReleaseBusy();
  return Status::Ok();
}

bool VerifySram(LinkJob& job, const std::uint8_t* pattern, std::uint32_t n,
                std::uint8_t firstBank) {
  CartLink& link = job.link;
  link.setFailedBlock(-1);
  link.BeginSession();
  const std::uint32_t count = BankCount(n);
  std::vector<std::uint8_t> scratch;
  const auto fail = [&](std::uint32_t i) {
    link.setFailedBlock(static_cast<std::int32_t>(i));
    link.EndSession();
    return false;
  };
  // Quick stage: bank i holds pattern bytes 64 x i onwards at its start.
  const auto quick = [&](std::uint32_t i) { return std::min(kSramQuickBytes, BankBytes(n, i)); };
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    WriteBankFrom(link, pattern + i * kSramQuickBytes, quick(i));
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    if (!BankHolds(link, pattern + i * kSramQuickBytes, quick(i), scratch)) return fail(i);
  }
  // Full stage: every bank whole.
  const double half = 0.5 / count * job.range();
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    WriteBankFrom(link, pattern + i * kSramBankSize, BankBytes(n, i));
    job.Report(ProgressSramVerify, (i + 1) * half, n);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    if (!BankHolds(link, pattern + i * kSramBankSize, BankBytes(n, i), scratch)) return fail(i);
    job.Report(ProgressSramVerify, (i + 1) * half + 0.5, n);
  }
  link.EndSession();
  return true;
}

bool CheckSramWithFile(LinkJob& job, std::uint8_t firstBank, std::uint32_t n,
                       const std::filesystem::path& path) {
  Result<std::vector<std::uint8_t>> file = LoadPattern(job, path, n);
  std::vector<std::uint8_t> pattern;
  if (file) {
    pattern = std::move(*file);
  } else {
    // The file is there but unreadable: test with a fresh pattern and leave the file alone.
    pattern.assign(n, kSramPadByte);
    job.pattern(pattern);
  }
  job.link.AcquireBusy();
  const bool result = VerifySram(job, pattern.data(), n, firstBank);
  job.link.ReleaseBusy();
  return result;
}

JobOutcome CheckBattery(LinkJob& job, std::uint8_t firstBank, std::uint32_t n) {
  CartLink& link = job.link;
  link.AcquireBusy();
  std::vector<std::uint8_t> pattern(n);
  job.pattern(pattern);
  link.BeginSession();
  const std::uint32_t count = BankCount(n);
  const double half = 0.5 / std::max<std::uint32_t>(count, 1) * job.range();
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    WriteBankFrom(link, pattern.data() + i * kSramBankSize, BankBytes(n, i));
    job.Report(ProgressBattery, (i + 1) * half, n);
  }
  for (int prompt = 0; prompt < kBatteryPrompts; ++prompt) {
    // A host that cannot get the user's OK (a terminal at the end of its input) declines:
    // reading back a cartridge that never left the slot would prove nothing.
    if (job.host.MessageBox(kBatteryPromptText, kBatteryPromptCaption, Buttons::kOk,
                            Icon::kNone) != Answer::kOk) {
      link.EndSession();
      link.ReleaseBusy();
      return JobOutcome::kDeclined;
    }
    link.OpenRomAccess();
    const std::uint32_t id = link.QueryCartId();
    link.CloseRomAccess();
    if (id == link.cartId()) break;
  }
  std::vector<std::uint8_t> scratch;
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    if (!BankHolds(link, pattern.data() + i * kSramBankSize, BankBytes(n, i), scratch)) {
      link.setFailedBlock(static_cast<std::int32_t>(i));
      link.EndSession();
      link.ReleaseBusy();
      return JobOutcome::kCheckFailed;
    }
    job.Report(ProgressBattery, (i + 1) * half + 0.5, n);
  }
  link.EndSession();
  link.ReleaseBusy();
  return JobOutcome::kDone;
}

CommandResult SramCheckCommand(LinkJob& job, const std::filesystem::path& patternFile) {
  job.link.OnOperationStart();
  if (!ConfirmJob(job, kDestroySavesText)) return {JobOutcome::kDeclined, {}};
  const bool passed = CheckSramWithFile(job, 0, kSaveRamBytes, patternFile);
  ShowCheckResult(job, passed, kSramPassed, kSramFailed);
  return CheckResult(passed);
}

CommandResult BatteryCheckCommand(LinkJob& job) {
  job.link.OnOperationStart();
  if (!ConfirmJob(job, kDestroySavesText)) return {JobOutcome::kDeclined, {}};
  const JobOutcome outcome = CheckBattery(job, 0, kSaveRamBytes);
  if (outcome == JobOutcome::kDeclined) return {outcome, kBatteryNotCheckedText};
  const bool passed = outcome == JobOutcome::kDone;
  ShowCheckResult(job, passed, kBatteryPassed, kBatteryFailed);
  return CheckResult(passed);
}

CommandResult RecheckSramCommand(LinkJob& job, const std::filesystem::path& patternFile) {
  job.link.OnOperationStart();
  std::vector<std::uint8_t> expected(kSaveRamBytes, kSramPadByte);
  int error = 0;
  Result<std::size_t> read = ReadFileStart(patternFile, expected, &error);
  if (!read && error != ENOENT) return FileError(read.message());
  if (!read) {
    // First run: store a fresh pattern in the file and in the save RAM.
    if (!ConfirmJob(job, kDestroySavesText)) return {JobOutcome::kDeclined, {}};
    job.pattern(expected);
    if (Status made = WriteFileAtomically(patternFile, AsText(expected)); !made) {
      return FileError(made.message());
    }
    if (Status restored = RestoreSramFromFile(job, patternFile, 0, QZ_SRAM_BANKS); !restored) {
      return FileError(restored.message());
    }
  }
  std::vector<std::uint8_t> actual(kSaveRamBytes);
  // The read is held busy like the other save RAM jobs, so that a status refresh let through
  // by the message pump does not talk to the writer in the middle of it.
  job.link.AcquireBusy();
  ReadSram(job, actual.data(), kSaveRamBytes, 0);
  job.link.ReleaseBusy();
  job.link.setFailedBlock(-1);
  for (std::uint32_t i = 0; i < QZ_SRAM_BANKS; ++i) {
    const std::size_t at = i * kSramBankSize;
    if (std::memcmp(actual.data() + at, expected.data() + at, kSramBankSize) != 0) {
      job.link.setFailedBlock(static_cast<std::int32_t>(i));
      break;
    }
  }
  const bool passed = job.link.failedBlock() == -1;
  ShowCheckResult(job, passed, kBatteryPassed, kBatteryFailed);
  return CheckResult(passed);
}

CommandResult WriteSramChkCommand(LinkJob& job, const std::filesystem::path& patternFile) {
  // A folder that cannot be searched or a link loop is no missing file: it must not be
  // replaced with a fresh pattern.
  std::error_code error;
  const bool present = std::filesystem::exists(patternFile, error);
  if (error) return FileError("cannot read " + patternFile.string() + ": " + error.message());
  if (!present) {
    std::vector<std::uint8_t> pattern(kSaveRamBytes);
    job.pattern(pattern);
    if (!ConfirmJob(job, kDestroySavesText)) return {JobOutcome::kDeclined, {}};
    if (Status made = WriteFileAtomically(patternFile, AsText(pattern)); !made) {
      return FileError(made.message());
    }
  }
  if (Status restored = RestoreSramFromFile(job, patternFile, 0, QZ_SRAM_BANKS); !restored) {
    return FileError(restored.message());
  }
  return {};
}

}  // namespace qz
