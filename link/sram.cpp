// Save RAM: runs of banks to and from memory, the pattern test and the battery test.
#include "qz/link/sram.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "qz/link/progress.h"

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

// The progress of one bank in each half of the battery test.
double BatteryHalf(const LinkJob& job, std::uint32_t n) {
  return 0.5 / std::max<std::uint32_t>(BankCount(n), 1) * job.range();
}

}  // namespace

void ReadSram(LinkJob& job, std::uint8_t* buffer, std::uint32_t n, std::uint8_t firstBank) {
  CartLink& link = job.link;
  SessionScope session(link);
  const std::uint32_t count = BankCount(n);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t size = BankBytes(n, i);
    link.SelectSramBank(BankOf(firstBank, i));
    link.SetSramReadOffset(0);
    link.ReadData(buffer + i * kSramBankSize, size);
    job.Report(ProgressSramBackup, static_cast<double>(i + 1) / count * job.range(), n);
    link.PumpOneMessage();
  }
}

void WriteSram(LinkJob& job, std::uint8_t* data, std::uint32_t n, std::uint8_t firstBank) {
  CartLink& link = job.link;
  SessionScope session(link);
  const std::uint32_t count = BankCount(n);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t size = BankBytes(n, i);
    link.SelectSramBank(BankOf(firstBank, i));
    link.SetSramWriteOffset(0);
    link.WriteSramData(data + i * kSramBankSize, size);
    job.Report(ProgressSramRestore, static_cast<double>(i + 1) / count * job.range(), n);
    link.PumpOneMessage();
  }
}

CheckOutcome VerifySram(LinkJob& job, const std::uint8_t* pattern, std::uint32_t n,
                        std::uint8_t firstBank) {
  CartLink& link = job.link;
  SessionScope session(link);
  const std::uint32_t count = BankCount(n);
  std::vector<std::uint8_t> scratch;
  const auto fail = [](std::uint32_t i) { return CheckOutcome{i}; };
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
  return {};
}

void WriteBatteryPattern(LinkJob& job, std::span<const std::uint8_t> pattern,
                         std::uint8_t firstBank) {
  CartLink& link = job.link;
  const auto n = static_cast<std::uint32_t>(pattern.size());
  const std::uint32_t count = BankCount(n);
  const double half = BatteryHalf(job, n);
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    WriteBankFrom(link, pattern.data() + i * kSramBankSize, BankBytes(n, i));
    job.Report(ProgressBattery, (i + 1) * half, n);
  }
}

bool SameCartInSlot(CartLink& link) {
  link.OpenRomAccess();
  const std::uint32_t id = link.QueryCartId();
  link.CloseRomAccess();
  return id == link.cartId();
}

CheckOutcome ReadBackBatteryPattern(LinkJob& job, std::span<const std::uint8_t> pattern,
                                    std::uint8_t firstBank) {
  CartLink& link = job.link;
  const auto n = static_cast<std::uint32_t>(pattern.size());
  const std::uint32_t count = BankCount(n);
  const double half = BatteryHalf(job, n);
  std::vector<std::uint8_t> scratch;
  for (std::uint32_t i = 0; i < count; ++i) {
    link.SelectSramBank(BankOf(firstBank, i));
    if (!BankHolds(link, pattern.data() + i * kSramBankSize, BankBytes(n, i), scratch)) {
      return CheckOutcome{i};
    }
    job.Report(ProgressBattery, (i + 1) * half + 0.5, n);
  }
  return {};
}

}  // namespace qz
