// The flash job's scope: what it opens and closes, in which order.
#include "qz/link/session_scope.h"

namespace qz {

FlashJobScope::FlashJobScope(DeviceSession& session, Use use, System* pauseOn,
                             std::uint32_t pauseMs)
    : busy_(session), session_(&session) {
  if (pauseOn != nullptr) pauseOn->Sleep(pauseMs);
  session.BeginSession();
  session.OpenRomAccess();
  if (use == Use::kRead) {
    session.SetReadMode();
  } else {
    session.PrepareWrite();
    session.PrepareAccess();
    session.WaitReady();
  }
}

FlashJobScope FlashJobScope::ForWrite(DeviceSession& session) {
  return FlashJobScope(session, Use::kWrite, nullptr, 0);
}

FlashJobScope FlashJobScope::ForRead(DeviceSession& session, System& system,
                                     std::uint32_t pauseMs) {
  return FlashJobScope(session, Use::kRead, &system, pauseMs);
}

void FlashJobScope::Close() {
  if (session_ == nullptr) return;
  session_->CloseRomAccess();
  session_->EndSession();
  busy_.Close();
  session_ = nullptr;
}

}  // namespace qz
