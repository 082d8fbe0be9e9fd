#include "qz/platform/testing/fake_system.h"

#include "qz/platform/testing/test_folder.h"

namespace qz::testing {

FakeSystem::FakeSystem() : FakeSystem(TestTempParent()) {}

FakeSystem::FakeSystem(std::filesystem::path tempParent) : temp_(std::move(tempParent)) {}

std::filesystem::path FakeSystem::StateFolder() {
  return stateFolder_.empty() ? temp_.Path() / "state" : stateFolder_;
}

void FakeSystem::Sleep(std::uint32_t milliseconds) {
  sleeps_.push_back(milliseconds);
  totalSlept_ += milliseconds;
  now_ += milliseconds;
}

}  // namespace qz::testing
