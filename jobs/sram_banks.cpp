// Save RAM: runs of banks to and from memory, the pattern test and the battery test.
#include "qz/jobs/sram_banks.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qz/link/progress.h"
#include "qz/link/session_scope.h"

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

// Writes `size` bytes of `bytes` into the selected bank from offset 0. The writer may hand
// back other bytes in the request's buffer: a copy takes them, so the pattern that is
// compared later stays the pattern that was meant.
void WriteBankFrom(DeviceSession& device, const std::uint8_t* bytes, std::uint32_t size) {
  std::vector<std::uint8_t> copy(bytes, bytes + size);
  device.SetSramWriteOffset(0);
  device.WriteSramData(copy.data(), size);
}

// Reads `size` bytes of the selected bank from offset 0 and compares them with `expected`.
bool BankHolds(DeviceSession& device, const std::uint8_t* expected, std::uint32_t size,
               std::vector<std::uint8_t>& scratch) {
  scratch.resize(size);
  device.SetSramReadOffset(0);
  device.ReadData(scratch.data(), size);
  return std::memcmp(scratch.data(), expected, size) == 0;
}

// The progress of one bank in each half of the battery test.
double BatteryHalf(const CartJob& job, std::uint32_t n) {
  return 0.5 / std::max<std::uint32_t>(BankCount(n), 1) * job.range();
}

// A run of banks inside one session, one bank per request: selects each bank, lets `transfer`
// move its bytes (from `at` in the run, `size` of them), then reports `kind` and lets one
// message through.
template <typename Transfer>
void ForEachBank(CartJob& job, std::uint32_t n, std::uint8_t firstBank, std::uint32_t kind,
                 Transfer transfer) {
  DeviceSession& device = job.session();
  SessionScope session(device);
  const std::uint32_t count = BankCount(n);
  for (std::uint32_t i = 0; i < count; ++i) {
    device.SelectSramBank(BankOf(firstBank, i));
    transfer(device, i * kSramBankSize, BankBytes(n, i));
    job.Report(kind, static_cast<double>(i + 1) / count * job.range(), n);
    device.PumpOneMessage();
  }
}

}  // namespace

void ReadSram(CartJob& job, std::uint8_t* buffer, std::uint32_t n, std::uint8_t firstBank) {
  ForEachBank(job, n, firstBank, ProgressSramBackup,
              [buffer](DeviceSession& device, std::uint32_t at, std::uint32_t size) {
                device.SetSramReadOffset(0);
                device.ReadData(buffer + at, size);
              });
}

void WriteSram(CartJob& job, std::uint8_t* data, std::uint32_t n, std::uint8_t firstBank) {
  ForEachBank(job, n, firstBank, ProgressSramRestore,
              [data](DeviceSession& device, std::uint32_t at, std::uint32_t size) {
                device.SetSramWriteOffset(0);
                device.WriteSramData(data + at, size);
              });
}

CheckOutcome VerifySram(CartJob& job, const std::uint8_t* pattern, std::uint32_t n,
                        std::uint8_t firstBank) {
  DeviceSession& device = job.session();
  SessionScope session(device);
  const std::uint32_t count = BankCount(n);
  std::vector<std::uint8_t> scratch;
  const auto fail = [](std::uint32_t i) { return CheckOutcome{i}; };
  // Quick stage: bank i holds pattern bytes 64 x i onwards at its start.
  const auto quick = [&](std::uint32_t i) { return std::min(kSramQuickBytes, BankBytes(n, i)); };
  for (std::uint32_t i = 0; i < count; ++i) {
    device.SelectSramBank(BankOf(firstBank, i));
    WriteBankFrom(device, pattern + i * kSramQuickBytes, quick(i));
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    device.SelectSramBank(BankOf(firstBank, i));
    if (!BankHolds(device, pattern + i * kSramQuickBytes, quick(i), scratch)) return fail(i);
  }
  // Full stage: every bank whole.
  const double half = 0.5 / count * job.range();
  for (std::uint32_t i = 0; i < count; ++i) {
    device.SelectSramBank(BankOf(firstBank, i));
    WriteBankFrom(device, pattern + i * kSramBankSize, BankBytes(n, i));
    job.Report(ProgressSramVerify, (i + 1) * half, n);
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    device.SelectSramBank(BankOf(firstBank, i));
    if (!BankHolds(device, pattern + i * kSramBankSize, BankBytes(n, i), scratch)) return fail(i);
    job.Report(ProgressSramVerify, (i + 1) * half + 0.5, n);
  }
  return {};
}

void WriteBatteryPattern(CartJob& job, std::span<const std::uint8_t> pattern,
                         std::uint8_t firstBank) {
  DeviceSession& device = job.session();
  const auto n = static_cast<std::uint32_t>(pattern.size());
  const std::uint32_t count = BankCount(n);
  const double half = BatteryHalf(job, n);
  for (std::uint32_t i = 0; i < count; ++i) {
    device.SelectSramBank(BankOf(firstBank, i));
    WriteBankFrom(device, pattern.data() + i * kSramBankSize, BankBytes(n, i));
    job.Report(ProgressBattery, (i + 1) * half, n);
  }
}

bool SameCartInSlot(DeviceSession& device) {
  device.OpenRomAccess();
  const std::uint32_t id = device.QueryCartId();
  device.CloseRomAccess();
  return id == device.cartId();
}

CheckOutcome ReadBackBatteryPattern(CartJob& job, std::span<const std::uint8_t> pattern,
                                    std::uint8_t firstBank) {
  DeviceSession& device = job.session();
  const auto n = static_cast<std::uint32_t>(pattern.size());
  const std::uint32_t count = BankCount(n);
  const double half = BatteryHalf(job, n);
  std::vector<std::uint8_t> scratch;
  for (std::uint32_t i = 0; i < count; ++i) {
    device.SelectSramBank(BankOf(firstBank, i));
    if (!BankHolds(device, pattern.data() + i * kSramBankSize, BankBytes(n, i), scratch)) {
      return CheckOutcome{i};
    }
    job.Report(ProgressBattery, (i + 1) * half + 0.5, n);
  }
  return {};
}

}  // namespace qz
