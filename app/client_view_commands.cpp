// The view's cartridge commands: each one a job of the core, run through the main window so
// that input is dropped and the progress shows while it runs.
#include <algorithm>
#include <iostream>

#include <QFileInfo>

#include "client_view.h"
#include "main_frame.h"
#include "notice_boxes.h"
#include "options_dialog.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/notices.h"
#include "qz/jobs/save_files.h"
#include "qz/jobs/write_pipeline.h"
#include "qz/jobs/command.h"
#include "qz/jobs/flash_jobs.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/resources/strings.h"
#include "texts.h"

namespace qz::app {

namespace {

using namespace qz::resources;

// The folder part of a dialog's path text: up to and with its last "/" (the text unchanged
// when it has none).
std::string FolderOfPathText(const QString& pathText) {
  const qsizetype slash = pathText.lastIndexOf(QLatin1Char('/'));
  return (slash >= 0 ? pathText.left(slash + 1) : pathText).toStdString();
}

}  // namespace

QString ClientView::ChooseFile(bool save, const QString& suffix, const QString& filter) {
  FileDialogRequest request;
  request.save = save;
  request.defaultSuffix = suffix;
  request.initialPath = QString::fromStdString(settings_.lastPath) + QStringLiteral("*.") + suffix;
  request.filter = filter;
  const QStringList files = context_.host.ChooseFiles(request);
  return files.isEmpty() ? QString() : files.front();
}

void ClientView::OnAddGame() {
  FileDialogRequest request;
  request.multiple = settings_.useBootLoader != 0;
  request.defaultSuffix = QStringLiteral("gba");
  request.initialPath = QString::fromStdString(settings_.lastPath) + QStringLiteral("*.gba");
  request.filter = romFilter_;
  const QStringList files = context_.host.ChooseFiles(request);
  if (files.isEmpty()) return;
  if (settings_.useBootLoader == 0) {
    // One game alone: the chosen file replaces the list.
    HideEditors();
    editItem_ = -1;
    editColumn_ = -1;
    list_.Clear();
    RefreshRow(-1);
  }
  // The dialog's path text is the file itself when one was chosen, their folder when several
  // were; the folder offered next time is that text up to its last "/".
  const QString pathText = files.size() == 1 ? files.front() : QFileInfo(files.front()).absolutePath();
  std::vector<AddResult> refused;
  for (const QString& file : files) {
    settings_.lastPath = FolderOfPathText(pathText);
    AddResult added = AddRomFile(file.toStdString());
    if (!added.ok()) refused.push_back(std::move(added));
  }
  ShowNotices(context_.host, AddNotices(refused));
}

void ClientView::OnWriteAllGames() {
  // An edit in progress (a title typed, Enter not pressed) is part of what the user writes;
  // afterwards the rows are on the cartridge, where no editor belongs.
  CommitEdit();
  HideEditors();
  editItem_ = -1;
  editColumn_ = -1;
  WriteReport report;
  frame_.RunJob(kCmdWriteAllGames, [&] {
    // The save-library patcher's lines go to standard output.
    WriteContext write{context_.link, context_.host, context_.system, context_.patches, std::cout};
    write.verify = settings_.verifyAfterWrite != 0;
    report = WriteAllGames(write, list_.entries(), settings_.useBootLoader != 0);
  }, MainFrame::NeverReadySaid::kByReport);
  RefreshRow(-1);
  ShowNotices(context_.host, WriteNotices(report, list_.entries()));
}

void ClientView::RunOnChosenFile(std::uint32_t commandId, bool save, const QString& suffix,
                                 const QString& filter, const EntryFileCommand& command) {
  context_.link.OnOperationStart();
  const QString file = ChooseFile(save, suffix, filter);
  if (file.isEmpty()) return;
  frame_.RunJob(commandId, [&] {
    LinkJob job(context_.link, context_.host);
    command(job, SelectedEntry(), file.toStdString());
  });
}

void ClientView::OnSaveCurrentGame() {
  RunOnChosenFile(kCmdSaveCurrentGame, true, QStringLiteral("gba"), romFilter_,
                  [this](LinkJob& job, const RomEntry* selected, const std::filesystem::path& file) {
                    SaveCurrentGame(job, context_.system, selected, file);
                  });
}

void ClientView::OnBackupCurrentSram() {
  RunOnChosenFile(kCmdBackupCurrentSram, true, QStringLiteral("qzf"), saveFilter_, BackupCurrentSram);
}

void ClientView::OnRestoreCurrentSram() {
  RunOnChosenFile(kCmdRestoreCurrentSram, false, QStringLiteral("qzf"), saveFilter_, RestoreCurrentSram);
}

void ClientView::OnRomCheck() {
  frame_.RunJob(kCmdRomCheck, [&] {
    LinkJob job(context_.link, context_.host);
    RomCheckCommand(job, static_cast<int>(settings_.romCheckMode),
                    [this] { RebuildListFromCart(kStateNoCart); });
  });
}

void ClientView::OnFormat() {
  frame_.RunJob(kCmdFormat, [&] {
    LinkJob job(context_.link, context_.host);
    FormatCommand(job, [this] { RebuildListFromCart(kStateNoCart); });
  });
}

void ClientView::OnBatteryCheck() {
  frame_.RunJob(kCmdBatteryCheck, [&] {
    LinkJob job(context_.link, context_.host);
    BatteryCheckCommand(job);
  });
}

void ClientView::OnSramCheck() {
  frame_.RunJob(kCmdSramCheck, [&] {
    LinkJob job(context_.link, context_.host);
    SramCheckCommand(job, SramPatternFile(context_.system));
  });
}

void ClientView::OnOptions() {
  OptionsDialog dialog(static_cast<int>(settings_.useBootLoader),
                       static_cast<int>(settings_.romCheckMode), this);
  dialog.setRomDatabase(QString::fromStdString(settings_.romDatabase));
  dialog.setDatabaseChooser([this] { return ChooseFile(false, QStringLiteral("dat"), Text(kStrDatFilter)); });
  if (dialog.exec() != QDialog::Accepted) return;
  settings_.useBootLoader = static_cast<std::uint32_t>(dialog.useBootLoader());
  settings_.romCheckMode = static_cast<std::uint32_t>(dialog.checkMode());
  list_.SetUseBootLoader(settings_.useBootLoader != 0);
  const std::string database = dialog.romDatabase().toStdString();
  if (database != settings_.romDatabase && UseRomDatabase(database)) settings_.romDatabase = database;
}

void ClientView::DemoSet(int key) {
  const auto entries = list_.entries();
  if (std::any_of(entries.begin(), entries.end(), [](const RomEntry& e) { return !e.onCard; })) return;
  // The key writes without the Write All command, so it asks what that command's rule asks:
  // a writer with a cartridge of known capacity.
  CartLink& link = context_.link;
  if (!link.IsOpen() || link.GetCartCapacity(link.cartId()) == 0) return;
  const std::filesystem::path folder =
      context_.system.ProgramFolder() / (key == Qt::Key_F11 ? "Demo1" : "Demo2");
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  HideEditors();
  editItem_ = -1;
  editColumn_ = -1;
  list_.RebuildListFromCart(kStateNoCart);
  // Sorted by name: the same order on every file system.
  std::vector<std::filesystem::path> games;
  for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
    if (file.path().extension() == ".gba") games.push_back(file.path());
  }
  std::sort(games.begin(), games.end());
  for (const std::filesystem::path& game : games) (void)list_.AddRomFile(game);
  RefreshRow(-1);
  if (!games.empty()) OnWriteAllGames();
  RebuildListFromCart(kStateCart);
}

}  // namespace qz::app
