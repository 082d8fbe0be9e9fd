// A System for tests: a fake clock that Sleep advances (nothing really sleeps), a version
// record and program folder the test sets, and a real private temporary folder that also
// holds the state folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "qz/platform/system.h"
#include "qz/platform/temp_folder.h"

namespace qz::testing {

class FakeSystem : public System {
 public:
  // The temporary folder is made inside `tempParent` (default: TestTempParent()).
  FakeSystem();
  explicit FakeSystem(std::filesystem::path tempParent);

  VersionRecord Version() override { return version_; }
  std::filesystem::path ProgramFolder() override { return programFolder_; }
  std::filesystem::path TempFolder() override { return temp_.Path(); }
  // Inside the temporary folder unless the test sets one (to share it between two systems).
  std::filesystem::path StateFolder() override;
  std::uint32_t TickCount() override { return now_; }
  // A fixed day (2026-12-13 00:00 UTC) plus the fake clock's seconds.
  std::int64_t UnixTime() override { return kFakeDay + now_ / 1000; }
  static constexpr std::int64_t kFakeDay = 1797120000;
  void Sleep(std::uint32_t milliseconds) override;

  void SetVersion(const VersionRecord& version) { version_ = version; }
  void SetProgramFolder(std::filesystem::path folder) { programFolder_ = std::move(folder); }
  void SetStateFolder(std::filesystem::path folder) { stateFolder_ = std::move(folder); }
  // Sets the clock, e.g. close to the 32-bit wrap.
  void SetTickCount(std::uint32_t now) { now_ = now; }
  // Moves the clock on without counting a sleep.
  void Advance(std::uint32_t milliseconds) { now_ += milliseconds; }

  // Every Sleep, in order, and their sum.
  const std::vector<std::uint32_t>& Sleeps() const { return sleeps_; }
  std::uint64_t TotalSlept() const { return totalSlept_; }

 private:
  VersionRecord version_;
  std::filesystem::path programFolder_;
  std::filesystem::path stateFolder_;
  PrivateTempFolder temp_;
  std::uint32_t now_ = 0;
  std::vector<std::uint32_t> sleeps_;
  std::uint64_t totalSlept_ = 0;
};

}  // namespace qz::testing
