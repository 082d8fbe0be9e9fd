// What the save RAM jobs and the ROM check need besides the link: the front end's host for
// message boxes, the pattern generator, and the outcome the commands hand back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "qz/link/cart_link.h"
#include "qz/platform/host.h"
#include "qz/platform/result.h"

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

// The opening of a flash write job (format, game writes): takes the busy flag, begins the
// session, opens flash access, clears the lock bits and the status, and waits until the chips
// are ready.
void OpenFlashWriteJob(CartLink& link);
// The closing of a flash job: flash access closed, session ended, busy flag released.
void CloseFlashJob(CartLink& link);

// How a menu command ended, for front ends that need more than the boxes it showed.
enum class JobOutcome {
  kDone,         // the job ran; when it was a check, the check passed
  kCheckFailed,  // a check ran and found a fault; link.failedBlock() names where
  kDeclined,     // the user answered No to the confirmation: nothing was done (a battery
                 // check declined at its prompt says what it left in `message`)
  kFileError,    // a file could not be read or written; the message names it
  kNoCart,       // no cartridge of known capacity: nothing was sent, nothing shown
};

struct CommandResult {
  JobOutcome outcome = JobOutcome::kDone;
  std::string message;  // for kFileError, and for kDeclined when something was done
};

// Texts and captions shared by the commands.
inline constexpr const char kCaptionWarning[] = "Warning";
inline constexpr const char kCaptionSuccess[] = "Success";
inline constexpr const char kCaptionFailed[] = "Failed";

// The Yes/No box with `text` and the caption kCaptionWarning; true for Yes.
bool ConfirmJob(LinkJob& job, const char* text);
// The result box of a check: `success` with kCaptionSuccess, or `failureFormat` formatted with
// the link's failedBlock with kCaptionFailed.
void ShowCheckResult(LinkJob& job, bool passed, const char* success, const char* failureFormat);
// kDone when passed, else kCheckFailed.
CommandResult CheckResult(bool passed);

// Reads the first bytes of the file at `path` into `buffer`, as many as the file has and the
// buffer holds; returns how many. A file that is not a regular file (a FIFO, a folder) is
// refused at once. Fails with a message naming the file; `errorNumber`, when given, receives
// the errno of the failed step (ENOENT: no such file), 0 on success.
Result<std::size_t> ReadFileStart(const std::filesystem::path& path,
                                  std::span<std::uint8_t> buffer, int* errorNumber = nullptr);

}  // namespace qz
