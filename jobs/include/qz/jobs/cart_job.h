// CartJob: one job on the cartridge as a front end starts it. It names the device session the
// job runs on and the one host that gets the job's boxes, questions and progress; it carries
// the progress text, range and quiet mark of the job's reports, so that the reports of the
// session's long operations (which it receives as their ProgressSink) and of the job's own
// steps reach the host alike. A front end makes one per command; what the job finds it returns.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/link/progress.h"
#include "qz/platform/host.h"

namespace qz {

// Fills its bytes with a pseudo-random pattern.
using PatternSource = std::function<void(std::span<std::uint8_t> bytes)>;

// The C runtime generator seeded with the current time in seconds, one rand() value per byte
// (its low 8 bits): two patterns made within the same second are equal.
void FillTimeSeededPattern(std::span<std::uint8_t> bytes);

class CartJob final : public ProgressSink {
 public:
  // All three must outlive the job. `status` shows the job busy when it marks its start.
  // `keepSnapshots`: whether the jobs that can change save RAM keep a snapshot of it first (the
  // user may turn it off).
  CartJob(DeviceSession& session, DeviceStatus& status, Host& host, bool keepSnapshots = true)
      : session_(session), status_(status), host_(host), keepSnapshots_(keepSnapshots) {}
  CartJob(const CartJob&) = delete;
  CartJob& operator=(const CartJob&) = delete;

  DeviceSession& session() const { return session_; }
  Host& host() const { return host_; }

  // The job starts: the status line shows it busy, and its progress lines count their seconds
  // from now (DeviceStatus::OnOperationStart).
  void MarkStarted() { status_.OnOperationStart(); }

  // The patterns of the checks: FillTimeSeededPattern until a test gives a repeatable source.
  void SetPatternSource(PatternSource source) { pattern_ = std::move(source); }
  void FillPattern(std::span<std::uint8_t> bytes) const { pattern_(bytes); }

  bool keepSnapshots() const { return keepSnapshots_; }

  // The file or game name, and the line under it, that the next reports carry.
  void SetProgressText(std::string text) { progressText_ = std::move(text); }
  const std::string& progressText() const { return progressText_; }
  void SetProgressSubText(std::string text) { progressSubText_ = std::move(text); }
  // Whether the next reports are quiet (ProgressReport::quiet); false until set.
  void SetProgressQuiet(bool quiet) { progressQuiet_ = quiet; }
  // The progress range, 0.0 to 1.0 until set; steps scale their fractions by its width.
  void SetProgressRange(double from, double to);

  // Sends one report of `kind` to the host: `fraction` as the step scaled it, `totalBytes` the
  // size of the whole step, with the current text, sub-text and quiet mark.
  void Report(std::uint32_t kind, double fraction, std::uint32_t totalBytes) override;
  double range() const override { return progressTo_ - progressFrom_; }

 private:
  DeviceSession& session_;
  DeviceStatus& status_;
  Host& host_;
  bool keepSnapshots_;
  PatternSource pattern_ = FillTimeSeededPattern;
  std::string progressText_;
  std::string progressSubText_;
  bool progressQuiet_ = false;
  double progressFrom_ = 0.0;
  double progressTo_ = 1.0;
};

}  // namespace qz
