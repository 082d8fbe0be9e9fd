#include "job_log_view.h"

#include <algorithm>
#include <ctime>

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "qz/cheats/display_text.h"
#include "qz/jobs/command.h"
#include "qz/resources/strings.h"
#include "texts.h"

namespace qz::app {

namespace {

using namespace qz::resources;

constexpr std::pair<std::uint32_t, const char*> kCommandNames[] = {
    {kCmdWriteAllGames, "write"},        {kCmdSaveCurrentGame, "read-game"},
    {kCmdBackupCurrentSram, "backup-save"}, {kCmdRestoreCurrentSram, "restore-save"},
    {kCmdBackupAllSram, "backup-saves"}, {kCmdRestoreAllSram, "restore-saves"},
    {kCmdSaveAllGames, "read-games"},    {kCmdRestoreFromSnapshot, "snapshots restore"},
    {kCmdRomCheck, "rom-check"},         {kCmdFormat, "format"},
    {kCmdBatteryCheck, "battery-check"}, {kCmdSramCheck, "sram-check"},
    {kCmdApplyChanges, "edit"},          {kCmdWriteCurrentGame, "write --at"},
};

// The commands whose job is a check: a check that found nothing wrong "passed", as qz logs it.
bool IsCheck(std::uint32_t commandId) {
  return commandId == kCmdRomCheck || commandId == kCmdBatteryCheck || commandId == kCmdSramCheck;
}

QString Seconds(double seconds) { return QString::number(seconds, 'f', 2); }

}  // namespace

std::string JobCommandName(std::uint32_t commandId) {
  for (const auto& [id, name] : kCommandNames) {
    if (id == commandId) return name;
  }
  return "job";
}

std::vector<std::string> JobGames(std::uint32_t commandId, std::span<const RomEntry> entries,
                                  const RomEntry* selected) {
  std::vector<std::string> games;
  if (commandId == kCmdWriteAllGames || commandId == kCmdApplyChanges) {
    for (const RomEntry& entry : entries) {
      if (!entry.onCard) games.push_back(DisplayText(entry.title));
    }
  } else if ((commandId == kCmdSaveCurrentGame || commandId == kCmdBackupCurrentSram ||
              commandId == kCmdRestoreCurrentSram || commandId == kCmdWriteCurrentGame) &&
             selected != nullptr) {
    games.push_back(DisplayText(selected->title));
  }
  return games;
}

JobLogLine::JobLogLine(System& system, const DeviceSession& session, const QtHost& host,
                       std::uint32_t commandId, std::span<const RomEntry> entries, const RomEntry* selected)
    : system_(system),
      session_(session),
      host_(host),
      commandId_(commandId),
      startTick_(system.TickCount()),
      errorBoxes_(host.errorBoxes()),
      refusals_(host.refusals()) {
  record_.command = JobCommandName(commandId);
  record_.games = JobGames(commandId, entries, selected);
  record_.outcome = "failed";
}

JobLogLine::~JobLogLine() {
  record_.time = std::time(nullptr);
  record_.writer = session_.WriterName();
  record_.seconds = (system_.TickCount() - startTick_) / 1000.0;
  (void)joblog::JobLog(system_.StateFolder()).Append(record_);
}

void JobLogLine::Ended(bool flashNeverReady, std::optional<double> hardwareSeconds,
                       std::span<const RomEntry> entries) {
  const bool unwritten = commandId_ == kCmdWriteAllGames &&
                         std::any_of(entries.begin(), entries.end(), [](const RomEntry& e) { return !e.onCard; });
  record_.hardwareSeconds = hardwareSeconds;
  const JobOutcome outcome = host_.errorBoxes() != errorBoxes_ || unwritten ? JobOutcome::kCheckFailed
                             : host_.refusals() != refusals_                ? JobOutcome::kDeclined
                                                                             : JobOutcome::kDone;
  record_.outcome = flashNeverReady     ? "flash-never-ready"
                    : !session_.IsOpen() ? "writer-lost"
                                         : JobOutcomeName(outcome, IsCheck(commandId_));
}

JobLogDialog::JobLogDialog(const joblog::JobLog& log, QWidget* parent) : QDialog(parent) {
  setWindowTitle(Text(kStrJobLogCaption));
  auto* layout = new QVBoxLayout(this);
  const std::vector<joblog::JobRecord> records = log.Last(kRowsShown);
  table_ = new QTableWidget(static_cast<int>(records.size()), 7, this);
  table_->setHorizontalHeaderLabels({Text(kStrJobLogTime), Text(kStrJobLogWriter), Text(kStrJobLogCommand),
                                     Text(kStrJobLogGames), Text(kStrJobLogOutcome), Text(kStrJobLogSeconds),
                                     Text(kStrJobLogHardwareSeconds)});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->setVisible(false);
  for (int row = 0; row < static_cast<int>(records.size()); ++row) {
    const joblog::JobRecord& record = records[static_cast<std::size_t>(row)];
    QStringList games;
    for (const std::string& game : record.games) games << QString::fromStdString(game);
    const QString cells[] = {QString::fromStdString(joblog::TimeText(record.time)),
                             QString::fromStdString(record.writer),
                             QString::fromStdString(record.command),
                             games.join(QStringLiteral(", ")),
                             QString::fromStdString(record.outcome),
                             Seconds(record.seconds),
                             record.hardwareSeconds ? Seconds(*record.hardwareSeconds) : QString()};
    for (int column = 0; column < 7; ++column) table_->setItem(row, column, new QTableWidgetItem(cells[column]));
  }
  table_->resizeColumnsToContents();
  table_->scrollToBottom();
  layout->addWidget(table_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(820, 360);
}

}  // namespace qz::app
