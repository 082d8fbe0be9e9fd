// DeviceStatus: what a front end shows of the writer. The status tick asks the session for the
// state (RefreshState); the idle check shows it on a status sink as text and image, with the
// room the front end's ROM list says is left, and tells the list about the changes it must
// hear about; a job's start shows the busy state and starts the clock of its progress lines.
// One per session.
#pragma once

#include <cstdint>
#include <functional>

#include "qz/link/device_session.h"
#include "qz/link/status.h"
#include "qz/platform/system.h"

namespace qz {

class DeviceStatus {
 public:
  // `session` and `system` (its clock) must outlive the status.
  DeviceStatus(DeviceSession& session, System& system) : session_(session), system_(system) {}
  DeviceStatus(const DeviceStatus&) = delete;
  DeviceStatus& operator=(const DeviceStatus&) = delete;

  // The status tick: the session's RefreshState, kept as the current state.
  void Refresh() { current_ = session_.RefreshState(); }
  int CurrentState() const { return current_; }
  // The idle check: tells the state-change handler about the changes IsCartStateChange names,
  // remembers the state as shown and shows it.
  void Check();
  // Shows `state` on the status sink (when one is set) and returns what was shown: the
  // capacity of the cartridge last detected, the usage from the usage source.
  StatusView Show(int state);
  // A cartridge job starts: restarts the elapsed time, makes the busy state the current one
  // and shows it.
  void OnOperationStart();
  std::uint32_t ElapsedMs() const { return system_.TickCount() - operationStart_; }

  void SetStatusSink(StatusSink* sink) { sink_ = sink; }
  // Called with the new state when Check sees a change IsCartStateChange names.
  void SetStateChangeHandler(std::function<void(int)> handler) { stateChangeHandler_ = std::move(handler); }
  // Asked for what the cartridge's games use each time a state is shown (none: nothing used).
  // The front end answers from its ROM list, which keeps the figures (RomList::usage).
  void SetUsageSource(std::function<CartUsage()> source) { usageSource_ = std::move(source); }

 private:
  DeviceSession& session_;
  System& system_;
  int current_ = kStateNoCart;
  int shown_ = kStateNoCart;
  std::uint32_t operationStart_ = 0;
  StatusSink* sink_ = nullptr;
  std::function<void(int)> stateChangeHandler_;
  std::function<CartUsage()> usageSource_;
};

}  // namespace qz
