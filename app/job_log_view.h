// The manager's side of the job log (qz/joblog/job_log.h): what a job's line says of the
// command that ran it, and the Help menu's dialog that shows the log.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QDialog>

#include "qt_host.h"
#include "qz/joblog/job_log.h"
#include "qz/link/device_session.h"
#include "qz/platform/system.h"
#include "qz/rom/rom_entry.h"

class QTableWidget;

namespace qz::app {

// The command's name as qz names the same job: write, read-game, backup-save, restore-save,
// backup-saves, restore-saves, read-games, snapshots restore, rom-check, format, battery-check,
// sram-check.
std::string JobCommandName(std::uint32_t commandId);
// The titles a job is about: the games still to write for a write, the selected game for a
// read-back or a save, none for the checks.
std::vector<std::string> JobGames(std::uint32_t commandId, std::span<const RomEntry> entries,
                                  const RomEntry* selected);

// The line of one job of the window, appended when it goes out of scope: made when the job
// starts (command, games, the host's counts of error boxes and refusals so far), told how it
// ended by Ended; a job that throws before that is logged as failed. A log that cannot be
// written is not said: the job's own boxes matter more.
class JobLogLine {
 public:
  JobLogLine(System& system, const DeviceSession& session, const QtHost& host, std::uint32_t commandId,
             std::span<const RomEntry> entries, const RomEntry* selected);
  ~JobLogLine();
  JobLogLine(const JobLogLine&) = delete;
  JobLogLine& operator=(const JobLogLine&) = delete;

  // The outcome as the user saw it: the flash never ready, the writer lost, an error box or a
  // game of a write left unwritten in `entries` (failed), a question answered No or Cancel
  // (declined), else done, or passed for a check: the names qz gives (JobOutcomeName).
  void Ended(bool flashNeverReady, std::optional<double> hardwareSeconds,
             std::span<const RomEntry> entries);

 private:
  System& system_;
  const DeviceSession& session_;
  const QtHost& host_;
  std::uint32_t commandId_;
  joblog::JobRecord record_;
  std::uint32_t startTick_;
  int errorBoxes_;
  int refusals_;
};

// The last jobs of the log, newest at the bottom, one row each: time, writer, command, games,
// outcome, seconds and a real writer's modelled seconds. A log that does not exist yet shows
// no rows.
class JobLogDialog : public QDialog {
  Q_OBJECT

 public:
  // Rows shown at most: the log keeps up to four files of 1 MB.
  static constexpr std::size_t kRowsShown = 1000;

  JobLogDialog(const joblog::JobLog& log, QWidget* parent = nullptr);
  QTableWidget& table() { return *table_; }

 private:
  QTableWidget* table_ = nullptr;
};

}  // namespace qz::app
