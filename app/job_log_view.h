// The manager's side of the job log (qz/joblog/job_log.h): what a job's line says of the
// command that ran it, and the Help menu's dialog that shows the log.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <QDialog>

#include "qz/joblog/job_log.h"
#include "qz/rom/rom_entry.h"

class QTableWidget;

namespace qz::app {

// The command's name as qz names the same job: write, read-game, backup-save, restore-save,
// rom-check, format, battery-check, sram-check.
std::string JobCommandName(std::uint32_t commandId);
// The titles a job is about: the games still to write for a write, the selected game for a
// read-back or a save, none for the checks.
std::vector<std::string> JobGames(std::uint32_t commandId, std::span<const RomEntry> entries,
                                  const RomEntry* selected);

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
