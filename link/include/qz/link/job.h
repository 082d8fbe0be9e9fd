// What the save RAM jobs and the ROM check need besides the link: the front end's host for
// message boxes, the pattern generator, and the outcome the commands hand back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "qz/link/cart_link.h"
#include "qz/platform/host.h"
#include "qz/platform/system.h"

namespace qz {

// Fills its bytes with a pseudo-random pattern.
using PatternSource = std::function<void(std::span<std::uint8_t> bytes)>;

// The C runtime generator seeded with the current time in seconds, one rand() value per byte
// (its low 8 bits): two patterns made within the same second are equal.
void FillTimeSeededPattern(std::span<std::uint8_t> bytes);

// One front end's view of a cartridge job. Progress belongs to the link: the job's reports go
// to the link's progress target with the link's text and range, so the front end sets the
// target once, on the link, for the job and the flash steps it borrows alike.
struct LinkJob {
  LinkJob(CartLink& link, Host& host) : link(link), host(host) {}

  CartLink& link;
  Host& host;  // message boxes
  PatternSource pattern = FillTimeSeededPattern;

  // Sets the file or game name that the next reports carry.
  void SetProgressText(std::string text) { link.SetProgressText(std::move(text)); }
  // Sends one report through the link.
  void Report(std::uint32_t kind, double fraction, std::uint32_t totalBytes) const {
    link.Report(kind, fraction, totalBytes);
  }
  // The width of the link's progress range.
  double range() const { return link.progressTo() - link.progressFrom(); }
};

// A pair of link calls around part of a job: `OpenCall` on construction, `CloseCall` once, by
// Close() or at the end of the scope, on whatever path the job leaves.
template <void (CartLink::*OpenCall)(), void (CartLink::*CloseCall)()>
class LinkPairScope {
 public:
  explicit LinkPairScope(CartLink& link) : link_(&link) { (link.*OpenCall)(); }
  ~LinkPairScope() { Close(); }
  LinkPairScope(const LinkPairScope&) = delete;
  LinkPairScope& operator=(const LinkPairScope&) = delete;
  void Close() {
    if (link_ == nullptr) return;
    CartLink* const link = std::exchange(link_, nullptr);
    (link->*CloseCall)();
  }

 private:
  CartLink* link_;  // null once closed
};

// The writer held by one job: the busy flag taken, then given back.
using BusyScope = LinkPairScope<&CartLink::AcquireBusy, &CartLink::ReleaseBusy>;
// One session of requests: begun, then ended.
using SessionScope = LinkPairScope<&CartLink::BeginSession, &CartLink::EndSession>;

// A flash job: the busy flag, a session and flash access, opened in that order and closed in
// the reverse one (flash access closed, session ended, busy flag released) once, by Close() or
// at the end of the scope.
class FlashJobScope {
 public:
  // A write job (format, game writes, a block's recovery): after the opening, the lock bits and
  // the status are cleared and the chips are waited for until ready.
  static FlashJobScope ForWrite(CartLink& link);
  // A read of the flash: `pauseMs` on `system`'s clock between taking the busy flag and
  // beginning the session, and the chips set to read mode after the opening.
  static FlashJobScope ForRead(CartLink& link, System& system, std::uint32_t pauseMs);
  ~FlashJobScope() { Close(); }
  FlashJobScope(const FlashJobScope&) = delete;
  FlashJobScope& operator=(const FlashJobScope&) = delete;
  void Close();

 private:
  enum class Use { kWrite, kRead };
  FlashJobScope(CartLink& link, Use use, System* pauseOn, std::uint32_t pauseMs);

  BusyScope busy_;
  CartLink* link_;  // null once closed
};

// How a pattern check ended: passed, or where its pattern did not hold.
struct CheckOutcome {
  // The first block (a save RAM bank, a 128 KB unit of the flash), counted from the first one
  // the check covers, that did not hold its part of the pattern; none when every one did.
  std::optional<std::uint32_t> failedBlock;
  bool passed() const { return !failedBlock; }
  bool operator==(const CheckOutcome&) const = default;
};

// How a menu command ended, for front ends that need more than the boxes it showed.
enum class JobOutcome {
  kDone,         // the job ran; when it was a check, the check passed
  kCheckFailed,  // a check ran and found a fault (CommandResult::failedBlock names where)
  kDeclined,     // the user answered No to the confirmation: nothing was done (a battery
                 // check declined at its prompt says what it left in `message`)
  kFileError,    // a file could not be read or written; the message names it
  kNoCart,       // no cartridge of known capacity: nothing was sent, nothing shown
};


}  // namespace qz
