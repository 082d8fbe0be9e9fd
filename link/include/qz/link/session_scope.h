// The scopes that hold the writer for a job: each opens its part of the session on
// construction and closes it once, by Close() or at the end of the scope, on whatever path the
// job leaves.
#pragma once

#include <cstdint>
#include <utility>

#include "qz/link/device_session.h"
#include "qz/platform/system.h"

namespace qz {

// A pair of session calls around part of a job: `OpenCall` on construction, `CloseCall` once.
template <void (DeviceSession::*OpenCall)(), void (DeviceSession::*CloseCall)()>
class SessionPairScope {
 public:
  explicit SessionPairScope(DeviceSession& session) : session_(&session) { (session.*OpenCall)(); }
  ~SessionPairScope() { Close(); }
  SessionPairScope(const SessionPairScope&) = delete;
  SessionPairScope& operator=(const SessionPairScope&) = delete;
  void Close() {
    if (session_ == nullptr) return;
    DeviceSession* const session = std::exchange(session_, nullptr);
    (session->*CloseCall)();
  }

 private:
  DeviceSession* session_;  // null once closed
};

// The writer held by one job: the busy flag taken, then given back.
using BusyScope = SessionPairScope<&DeviceSession::AcquireBusy, &DeviceSession::ReleaseBusy>;
// One session of requests: begun, then ended.
using SessionScope = SessionPairScope<&DeviceSession::BeginSession, &DeviceSession::EndSession>;

// A flash job: the busy flag, a session and flash access, opened in that order and closed in
// the reverse one (flash access closed, session ended, busy flag released).
class FlashJobScope {
 public:
  // A write job (format, game writes, a block's recovery): after the opening, the lock bits and
  // the status are cleared and the chips are waited for until ready.
  static FlashJobScope ForWrite(DeviceSession& session);
  // A read of the flash: `pauseMs` on `system`'s clock between taking the busy flag and
  // beginning the session, and the chips set to read mode after the opening.
  static FlashJobScope ForRead(DeviceSession& session, System& system, std::uint32_t pauseMs);
  ~FlashJobScope() { Close(); }
  FlashJobScope(const FlashJobScope&) = delete;
  FlashJobScope& operator=(const FlashJobScope&) = delete;
  void Close();

 private:
  enum class Use { kWrite, kRead };
  FlashJobScope(DeviceSession& session, Use use, System* pauseOn, std::uint32_t pauseMs);

  BusyScope busy_;
  DeviceSession* session_;  // null once closed
};

}  // namespace qz
