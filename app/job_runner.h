// The manager's long work and what must not run beside it. The main window and the list view
// both run their jobs and their entry dialogs here, and neither calls the other: the window
// learns from the signals when a job starts and ends and when the enable rules must run again.
// It also holds the 250 ms status poll, which a dialog that works on an entry of the list stops.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include <QObject>
#include <QTimer>

#include "qt_host.h"
#include "qz/link/device_session.h"
#include "qz/link/device_status.h"
#include "qz/platform/system.h"
#include "qz/rom/rom_entry.h"

class QDialog;

namespace qz::app {

inline constexpr int kStatusPollMs = 250;

class JobRunner : public QObject {
  Q_OBJECT

 public:
  JobRunner(System& system, DeviceSession& session, DeviceStatus& status, QtHost& host);

  // What a job is about, for its line in the job log: the list's entries and its selected one.
  struct ListView {
    std::span<const RomEntry> entries;
    const RomEntry* selected = nullptr;
  };
  // The list the jobs' log lines name their games from (the list view); none: no games.
  void SetListSource(std::function<ListView()> source) { listSource_ = std::move(source); }

  // Runs a cartridge job: input is dropped meanwhile (JobScope), and when it is over the idle
  // check shows the state and the enable rules run again. An exception the job throws ends it
  // as a job that ended (jobEnded, input taken again) and goes on to the caller, whose guard
  // (guard.h) shows it. A job stopped by flash that never became ready ends with a box saying
  // so, as the job's own boxes see only a lost writer; a caller whose report of the job says
  // it in their place (a write's notices) passes kByReport, so the user reads it once.
  // Every job ends with its line in the job log (JobLogLine, job_log_view.h), which names the
  // command `commandId` as qz names the same job.
  enum class NeverReadySaid { kByRunJob, kByReport };
  void Run(std::uint32_t commandId, const std::function<void()>& job,
           NeverReadySaid said = NeverReadySaid::kByRunJob);
  bool running() const { return running_; }

  // The status poll: the main window ticks on it; tests stop it and tick by hand.
  QTimer& poll() { return poll_; }
  // Runs a modal dialog that works on an entry of the list, with the status poll stopped: a
  // cartridge change noticed meanwhile would rebuild the list and free the entry under it. The
  // poll starts again only when it ran before; the next tick notices any change.
  int ExecWithPollStopped(QDialog& dialog);

  // Something the enable rules depend on changed (the writer's state, the list, its
  // selection, a command ran): every holder of commands runs its rules.
  void UpdateCommandStates() { emit commandStatesChanged(); }

 signals:
  void jobStarted();
  // Also when the job threw.
  void jobEnded();
  // After a job that kept its writer to the end, on a simulated writer: the seconds it takes
  // on a real one (DeviceSession::ModelledSeconds before and after it).
  void hardwareTimeMeasured(double seconds);
  void commandStatesChanged();

 private:
  ListView List() const { return listSource_ ? listSource_() : ListView{}; }

  System& system_;
  DeviceSession& session_;
  DeviceStatus& status_;
  QtHost& host_;
  QTimer poll_;
  bool running_ = false;
  std::function<ListView()> listSource_;
};

}  // namespace qz::app
