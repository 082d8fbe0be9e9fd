#include "client_view.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include "dropped_files.h"
#include "gold_finger_list_dialog.h"
#include "guard.h"
#include "job_runner.h"
#include "main_menu.h"
#include "notice_boxes.h"
#include "qz/cheats/display_text.h"
#include "qz/jobs/notices.h"
#include "qz/jobs/save_files.h"
#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "rom_cell_delegates.h"
#include "texts.h"

namespace qz::app {

namespace {

using namespace qz::resources;

constexpr int kListFontPoints = 10;
constexpr int kColumnWidths[kListColumns] = {30, 300, 200, 100, 100, 110, 90};

}  // namespace

ClientView::ClientView(ClientContext& context, CommandActions& commands, QWidget* parent)
    : QTableView(parent),
      context_(context),
      commands_(commands),
      settings_(context.settings.ReadView()),
      list_(context.session, context.system, settings_.useBootLoader != 0),
      model_(list_, context.session),
      romFilter_(Text(kStrRomFilter)),
      saveFilter_(Text(kStrSaveFilter)) {
  setObjectName(QStringLiteral("romList"));
  list_.SetPlugIns(&plugIns_);
  QFont listFont = font();
  listFont.setPointSize(kListFontPoints);
  setFont(listFont);
  setModel(&model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Editors open on a click (BeginEdit), not on Qt's triggers.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows are dragged to another place; files are dropped between them.
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDragDropOverwriteMode(false);
  setDropIndicatorShown(true);
  setDefaultDropAction(Qt::MoveAction);
  setShowGrid(true);
  setWordWrap(false);
  setIconSize(QSize(16, 16));
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setHighlightSections(false);
  for (int column = 0; column < kListColumns; ++column) setColumnWidth(column, kColumnWidths[column]);
  setColumnHidden(kColumnDatabase, true);
  UseRomDatabase(settings_.romDatabase);
  auto* fileDelegate = new FileNameDelegate(this);
  connect(fileDelegate, &FileNameDelegate::browseRequested, this, [this](FileNameEditor* editor) {
    RunGuarded(context_.host, [&] { OnBrowse(*editor); });
  });
  setItemDelegateForColumn(kColumnFileName, fileDelegate);
  setItemDelegateForColumn(kColumnRomName, new TitleDelegate(this));
  setItemDelegateForColumn(kColumnSaverSize, new SaveSizeDelegate(this));

  // The enable rules depend on the list and on its selection.
  JobRunner& jobs = context_.jobs;
  const auto listChanged = [&jobs] { jobs.UpdateCommandStates(); };
  connect(&model_, &QAbstractItemModel::rowsInserted, this, listChanged);
  connect(&model_, &QAbstractItemModel::rowsRemoved, this, listChanged);
  connect(&model_, &QAbstractItemModel::rowsMoved, this, listChanged);
  connect(&model_, &QAbstractItemModel::modelReset, this, listChanged);
  connect(&model_, &QAbstractItemModel::dataChanged, this, listChanged);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, listChanged);
  // "256K + save" is longer in some languages than the column's width.
  connect(&model_, &QAbstractItemModel::rowsInserted, this, &ClientView::FitSaveSizeColumn);
  connect(&model_, &QAbstractItemModel::modelReset, this, &ClientView::FitSaveSizeColumn);
  connect(&model_, &QAbstractItemModel::dataChanged, this, &ClientView::FitSaveSizeColumn);
  connect(&jobs, &JobRunner::commandStatesChanged, this, &ClientView::ApplyCommandRules);
  ConnectCommands(commands);
  rowMenu_ = new QMenu(this);
  rowMenu_->addAction(&commands.Get(kCmdRemoveGame));
  rowMenu_->addAction(&commands.Get(kCmdDropSaveFile));
  // A cartridge inserted or removed replaces the list.
  context_.status.SetStateChangeHandler([this](int state) { RebuildListFromCart(state); });
  context_.status.SetUsageSource([this] { return list_.usage(); });
  // A job's line in the job log names the games it is about.
  context_.jobs.SetListSource([this] { return JobRunner::ListView{list_.entries(), SelectedEntry()}; });
}

ClientView::~ClientView() {
  context_.status.SetStateChangeHandler(nullptr);
  context_.status.SetUsageSource(nullptr);
  context_.jobs.SetListSource(nullptr);
  context_.settings.StoreView(settings_, SettingsStore::Write::kAll);
}

bool ClientView::UseRomDatabase(const std::string& file) {
  if (const Status used = model_.SetRomDatabase(file); !used) {
    context_.host.MessageBox(used.message(), resources::Text(kStrErrorCaption), Buttons::kOk, Icon::kError);
    return false;
  }
  setColumnHidden(kColumnDatabase, !model_.HasRomDatabase());
  return true;
}

void ClientView::ConnectCommands(CommandActions& commands) {
  commands.Connect(
      {
          {kCmdAddGame, [this] { OnAddGame(); }},
          {kCmdRemoveGame, [this] { RemoveSelected(); }},
          {kCmdWriteAllGames, [this] { OnWriteAllGames(); }},
          {kCmdWriteCurrentGame, [this] { OnWriteCurrentGame(); }},
          {kCmdVerifyAfterWrite,
           [this] { settings_.verifyAfterWrite = commands_.Get(kCmdVerifyAfterWrite).isChecked() ? 1 : 0; }},
          {kCmdSaveCurrentGame, [this] { OnSaveCurrentGame(); }},
          {kCmdRomCheck, [this] { OnRomCheck(); }},
          {kCmdFormat, [this] { OnFormat(); }},
          {kCmdBackupCurrentSram, [this] { OnBackupCurrentSram(); }},
          {kCmdRestoreCurrentSram, [this] { OnRestoreCurrentSram(); }},
          {kCmdBatteryCheck, [this] { OnBatteryCheck(); }},
          {kCmdSramCheck, [this] { OnSramCheck(); }},
          {kCmdBasicOptions, [this] { OnOptions(); }},
          {kCmdBackupAllSram, [this] { OnBackupAllSram(); }},
          {kCmdRestoreAllSram, [this] { OnRestoreAllSram(); }},
          {kCmdSaveAllGames, [this] { OnSaveAllGames(); }},
          {kCmdRestoreFromSnapshot, [this] { OnRestoreFromSnapshot(); }},
          {kCmdKeepSnapshots,
           [this] { settings_.keepSnapshots = commands_.Get(kCmdKeepSnapshots).isChecked() ? 1 : 0; }},
          {kCmdDropSaveFile, [this] { OnDropSaveFile(); }},
      },
      *this, context_.host, [this] {
        // A setting the command changed (a folder, an option) is kept at once.
        context_.settings.StoreView(settings_);
        context_.jobs.UpdateCommandStates();
      });
}

void ClientView::FitSaveSizeColumn() {
  const QAbstractItemView& view = *this;  // where the width of a column's cells is public
  const int needed = view.sizeHintForColumn(kColumnSaverSize);
  if (needed > columnWidth(kColumnSaverSize)) setColumnWidth(kColumnSaverSize, needed);
}

void ClientView::ApplyCommandRules() {
  const DeviceSession& session = context_.session;
  const ListCommands available =
      AvailableCommands(session.IsOpen(), session.CartCapacity(), list_.entries(), SelectedEntry());
  const bool edits = list_.HasEdits();
  ShowWriteAllAs(commands_.Get(kCmdWriteAllGames), edits);
  const std::pair<std::uint32_t, bool> rules[] = {
      {kCmdAddGame, available.addGame},
      {kCmdRemoveGame, available.removeGame},
      {kCmdWriteAllGames, available.writeAll || (available.checks && edits)},
      {kCmdWriteCurrentGame,
       available.writeAll && SelectedRow() >= 0 && list_.WritesAlone(static_cast<std::size_t>(SelectedRow()))},
      {kCmdVerifyAfterWrite, true},
      {kCmdSaveAllGames, available.saveSets},
      {kCmdSaveCurrentGame, available.saveCurrent},
      {kCmdRomCheck, available.checks},
      {kCmdFormat, available.checks},
      {kCmdBackupAllSram, available.saveSets},
      {kCmdRestoreAllSram, available.saveSets},
      {kCmdRestoreFromSnapshot, available.checks},
      {kCmdKeepSnapshots, true},
      {kCmdDropSaveFile, available.dropSaveFile},
      {kCmdBackupCurrentSram, available.backupSram},
      {kCmdRestoreCurrentSram, available.restoreSram},
      {kCmdBatteryCheck, available.checks},
      {kCmdSramCheck, available.checks},
      {kCmdBasicOptions, true},
  };
  for (const auto& [id, enabled] : rules) commands_.Get(id).setEnabled(enabled);
  commands_.Get(kCmdVerifyAfterWrite).setChecked(settings_.verifyAfterWrite != 0);
  commands_.Get(kCmdKeepSnapshots).setChecked(settings_.keepSnapshots != 0);
  emit selectionHintChanged(available.selectionHint != 0 ? Text(available.selectionHint) : QString());
}

AddResult ClientView::AddRomFile(const std::filesystem::path& file) { return model_.AddRomFile(file); }

void ClientView::AddGivenFiles(const QStringList& files) { AddGivenFilesAt(files, model_.rowCount()); }

void ClientView::AddGivenFilesAt(const QStringList& files, int row) {
  RunGuarded(context_.host, [&] {
    std::vector<AddResult> refused;
    for (const QString& file : files) {
      AddResult added = model_.InsertRomFile(row, file.toStdString());
      if (added.ok()) {
        ++row;
      } else {
        refused.push_back(std::move(added));
      }
    }
    ShowNotices(context_.host, AddNotices(refused));
  });
}

void ClientView::startDrag(Qt::DropActions) {
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  EndEdit();
  auto* drag = new QDrag(this);
  drag->setMimeData(model_.mimeData(rows));
  // The drop moved the rows already (RomListModel::dropMimeData): nothing to remove here.
  drag->exec(Qt::MoveAction, Qt::MoveAction);
}

void ClientView::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) return event->acceptProposedAction();
  QTableView::dragEnterEvent(event);
}

void ClientView::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) return event->acceptProposedAction();
  QTableView::dragMoveEvent(event);
}

void ClientView::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return QTableView::dropEvent(event);
  event->acceptProposedAction();
  AddGivenFilesAt(files, DropRow(event->position().toPoint()));
}

int ClientView::DropRow(const QPoint& position) const {
  const QModelIndex under = indexAt(position);
  if (!under.isValid()) return model_.rowCount();
  // The lower half of a row drops behind it.
  return under.row() + (position.y() > visualRect(under).center().y() ? 1 : 0);
}

void ClientView::RemoveSelected() {
  EndEdit();
  std::vector<std::size_t> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    rows.push_back(static_cast<std::size_t>(index.row()));
  }
  model_.Remove(std::move(rows));
}

QWidget* ClientView::cellEditor() const {
  return editedCell_.isValid() ? indexWidget(editedCell_) : nullptr;
}

void ClientView::BeginEdit(int row, int column) {
  EndEdit();
  const QModelIndex cell = model_.index(row, column);
  if (!model_.flags(cell).testFlag(Qt::ItemIsEditable) || !edit(cell, AllEditTriggers, nullptr)) return;
  editedCell_ = cell;
  QWidget* editor = indexWidget(cell);
  // Qt selects the whole text of a line edit it opens; the list's editors open with the
  // cursor after the text, so that typing adds to it.
  if (auto* line = qobject_cast<QLineEdit*>(editor->focusProxy() != nullptr ? editor->focusProxy() : editor)) {
    line->deselect();
  }
  // The second click of a double-click lands on the editor (eventFilter).
  editor->installEventFilter(this);
  for (QWidget* part : editor->findChildren<QWidget*>()) part->installEventFilter(this);
}

void ClientView::CommitEdit() {
  if (QWidget* editor = cellEditor()) commitData(editor);
}

void ClientView::EndEdit() {
  CommitEdit();
  DropEdit();
}

void ClientView::DropEdit() {
  if (QWidget* editor = cellEditor()) closeEditor(editor, QAbstractItemDelegate::NoHint);
  editedCell_ = QPersistentModelIndex();
}

void ClientView::commitData(QWidget* editor) {
  if (editor == nullptr || editor != cellEditor()) return;
  const QModelIndex cell = editedCell_;
  RunGuarded(context_.host, [&] { itemDelegateForIndex(cell)->setModelData(editor, &model_, cell); });
}

void ClientView::OnBrowse(FileNameEditor& editor) {
  FileDialogRequest request;
  request.multiple = true;
  request.defaultSuffix = QStringLiteral("gba");
  request.initialPath = editor.path();
  request.filter = romFilter_;
  const QStringList files = context_.host.ChooseFiles(request);
  if (!files.isEmpty()) editor.setPath(files.front());
}

CartDirectory ClientView::ReadDirectory() {
  JobScope scope(context_.host);
  CartJob job = NewJob();
  return ReadCartDirectory(job, context_.system);
}

void ClientView::RebuildListFromCart(int state) {
  // The rows change under the editor: an edit in progress would land on another game. (The
  // model's reset would close it too, but only once the cartridge has been read.)
  DropEdit();
  JobScope scope(context_.host);
  if (state == kStateCart) {
    CartJob job = NewJob();
    model_.ShowCartridge(ReadCartDirectory(job, context_.system));
  } else {
    model_.ForgetCartridge();
  }
}

void ClientView::RetitleColumns() {
  model_.RetitleColumns();
  romFilter_ = Text(kStrRomFilter);
  saveFilter_ = Text(kStrSaveFilter);
}

bool ClientView::CheatListOpens(int row) const {
  return context_.session.cartSignature() == kSecondModelSignature && row >= 0 &&
         row < static_cast<int>(list_.size()) && !list_.entries()[static_cast<std::size_t>(row)].onCard;
}

bool ClientView::OpenCheatList(int row) {
  if (!CheatListOpens(row)) return false;
  RomEntry& entry = list_.entries()[static_cast<std::size_t>(row)];
  GoldFingerListDialog dialog(entry.cheats, QString::fromStdString(DisplayText(entry.fileName)),
                              context_.host, this);
  context_.jobs.ExecWithPollStopped(dialog);
  model_.RowChanged(row);
  return true;
}

int ClientView::SelectedRow() const {
  int first = -1;
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    if (first < 0 || index.row() < first) first = index.row();
  }
  return first;
}

const RomEntry* ClientView::SelectedEntry() {
  const int row = SelectedRow();
  return row >= 0 && row < static_cast<int>(list_.size())
             ? &list_.entries()[static_cast<std::size_t>(row)]
             : nullptr;
}

void ClientView::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  RunGuarded(context_.host, [&] {
    BeginEdit(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
  });
}

void ClientView::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) RunGuarded(context_.host, [&] { OpenCheatList(index.row()); });
}

bool ClientView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick && CheatListOpens(editedCell_.row())) {
    const int row = editedCell_.row();
    RunGuarded(context_.host, [&] {
      EndEdit();
      OpenCheatList(row);
    });
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void ClientView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    CommitEdit();
    return;
  }
  const QString typed = event->text();
  if (typed.size() == 1 && typed.front().unicode() < 0x80 && typed.front().isPrint()) {
    const std::optional<std::size_t> word =
        context_.typedWords.Type(static_cast<char>(typed.front().unicode()), list_.size() == 0);
    if (word) {
      const TypedWord& found = kTypedWords[*word];
      context_.host.MessageBox(QCoreApplication::translate("TypedWordRing", found.text).toStdString(),
                               QCoreApplication::translate("TypedWordRing", found.caption).toStdString(),
                               Buttons::kOk, Icon::kNone);
    }
  }
  QTableView::keyPressEvent(event);
}

void ClientView::contextMenuEvent(QContextMenuEvent* event) {
  // The row under the pointer is the one the commands act on, as in a file manager.
  const QModelIndex index = indexAt(viewport()->mapFromGlobal(event->globalPos()));
  if (index.isValid() && !selectionModel()->isRowSelected(index.row(), {})) selectRow(index.row());
  rowMenu_->popup(event->globalPos());
}

void ClientView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11 || event->key() == Qt::Key_F12) {
    RunGuarded(context_.host, [&] { DemoSet(event->key()); });
  }
  QTableView::keyReleaseEvent(event);
}

}  // namespace qz::app
