#include "client_view.h"

#include <algorithm>

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "gold_finger_list_dialog.h"
#include "guard.h"
#include "main_frame.h"
#include "qz/cheats/display_text.h"
#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "texts.h"

namespace qz::app {

namespace {

using namespace qz::resources;

// Object names carry the resource ids of the in-place editors.
constexpr int kFileEditId = 33024;
constexpr int kBrowseButtonId = 33025;
constexpr int kSaveSizeComboId = 33026;
constexpr int kTitleEditId = 33028;

constexpr int kSaveSizeChoices = 9;  // 0K to 1024K in steps of 128K
constexpr int kListFontPoints = 10;
constexpr int kColumnWidths[kListColumns] = {30, 300, 200, 100, 100, 110, 90};

}  // namespace

ClientView::ClientView(ClientContext& context, MainFrame& frame, QWidget* parent)
    : QTableView(parent),
      context_(context),
      frame_(frame),
      settings_(context.settings.ReadView()),
      list_(context.link, context.system, settings_.useBootLoader != 0),
      model_(list_, context.link),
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
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setWordWrap(false);
  setIconSize(QSize(16, 16));
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
  horizontalHeader()->setHighlightSections(false);
  for (int column = 0; column < kListColumns; ++column) setColumnWidth(column, kColumnWidths[column]);
  setColumnHidden(kColumnDatabase, true);
  UseRomDatabase(settings_.romDatabase);
  CreateEditors();
  // The commands on the selected game follow the selection.
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { frame_.UpdateCommandStates(); });
}

ClientView::~ClientView() { context_.settings.StoreView(settings_, SettingsStore::Write::kAll); }

bool ClientView::UseRomDatabase(const std::string& file) {
  if (const Status used = model_.SetRomDatabase(file); !used) {
    context_.host.MessageBox(used.message(), resources::Text(kStrErrorCaption), Buttons::kOk, Icon::kError);
    return false;
  }
  setColumnHidden(kColumnDatabase, !model_.HasRomDatabase());
  return true;
}

void ClientView::CreateEditors() {
  fileEdit_ = new QLineEdit(viewport());
  fileEdit_->setObjectName(QString::number(kFileEditId));
  browseButton_ = new QPushButton(QStringLiteral("..."), viewport());
  browseButton_->setObjectName(QString::number(kBrowseButtonId));
  saveSizeCombo_ = new QComboBox(viewport());
  saveSizeCombo_->setObjectName(QString::number(kSaveSizeComboId));
  for (int i = 0; i < kSaveSizeChoices; ++i) saveSizeCombo_->addItem(QStringLiteral("%1K").arg(i * 128));
  saveSizeCombo_->setCurrentIndex(0);
  titleEdit_ = new QLineEdit(viewport());
  titleEdit_->setObjectName(QString::number(kTitleEditId));
  for (QWidget* editor : {static_cast<QWidget*>(fileEdit_), static_cast<QWidget*>(browseButton_),
                          static_cast<QWidget*>(saveSizeCombo_), static_cast<QWidget*>(titleEdit_)}) {
    editor->setFont(font());
    editor->hide();
    editor->installEventFilter(this);
  }
  connect(browseButton_, &QPushButton::clicked, this,
          [this] { RunGuarded(context_.host, [this] { OnBrowse(); }); });
  // Enter in an editor commits, as Enter in the list does; so does a choice in the combo.
  const auto commit = [this] { RunGuarded(context_.host, [this] { CommitEdit(); }); };
  connect(fileEdit_, &QLineEdit::returnPressed, this, commit);
  connect(titleEdit_, &QLineEdit::returnPressed, this, commit);
  connect(saveSizeCombo_, &QComboBox::activated, this, commit);
}

void ClientView::HideEditors() {
  fileEdit_->hide();
  browseButton_->hide();
  saveSizeCombo_->hide();
  titleEdit_->hide();
}

AddResult ClientView::AddRomFile(const std::filesystem::path& file) {
  const AddResult added = list_.AddRomFile(file);
  if (added.ok()) RefreshRow(-1);
  return added;
}

void ClientView::RemoveSelected() {
  CommitEdit();
  HideEditors();
  editItem_ = -1;
  editColumn_ = -1;
  std::vector<std::size_t> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    rows.push_back(static_cast<std::size_t>(index.row()));
  }
  if (rows.empty()) return;
  list_.Remove(std::move(rows));
  RefreshRow(-1);
}

void ClientView::BeginEdit(int row, int column) {
  CommitEdit();
  if (row < 0 || row >= static_cast<int>(list_.size())) return HideEditors();
  const RomEntry& entry = list_.entries()[static_cast<std::size_t>(row)];
  const bool editable = column == kColumnFileName || column == kColumnRomName || column == kColumnSaverSize;
  if (editable && entry.onCard) return HideEditors();
  editItem_ = row;
  editColumn_ = column;
  HideEditors();
  const QRect cell = visualRect(model_.index(row, column));
  const QRect shrunk = cell.adjusted(0, 1, 0, -1);
  switch (column) {
    case kColumnFileName: {
      const int editWidth = static_cast<int>(cell.width() * 0.8);
      fileEdit_->setText(QString::fromStdString(entry.path.string()));
      fileEdit_->setGeometry(shrunk.left(), shrunk.top(), editWidth, shrunk.height());
      browseButton_->setGeometry(shrunk.left() + editWidth, shrunk.top(), shrunk.width() - editWidth,
                                 shrunk.height());
      fileEdit_->show();
      browseButton_->show();
      fileEdit_->setFocus();
      break;
    }
    case kColumnRomName:
      titleEdit_->setText(QString::fromStdString(entry.title));
      titleEdit_->setGeometry(shrunk);
      titleEdit_->show();
      titleEdit_->setFocus();
      break;
    case kColumnSaverSize: {
      // The number at the start of the cell's text, in units of 128K.
      const int kilobits = model_.data(model_.index(row, column), Qt::DisplayRole).toString().remove(
                               QLatin1Char('K')).toInt();
      saveSizeCombo_->setCurrentIndex(std::clamp(kilobits / 128, 0, kSaveSizeChoices - 1));
      saveSizeCombo_->setGeometry(cell);
      saveSizeCombo_->show();
      saveSizeCombo_->setFocus();
      break;
    }
    default:
      break;
  }
}

void ClientView::CommitEdit() {
  if (editItem_ < 0 || editItem_ >= static_cast<int>(list_.size())) return;
  const auto row = static_cast<std::size_t>(editItem_);
  switch (editColumn_) {
    case kColumnFileName: {
      // A path that names no readable image leaves the entry as it was. So does the path it
      // already has: loading it anew would drop the cheats switched on and an edited title.
      const std::filesystem::path file = fileEdit_->text().toStdString();
      std::error_code error;
      if (file != list_.entries()[row].path && std::filesystem::exists(file, error)) {
        (void)list_.ReplaceFile(row, file);
      }
      break;
    }
    case kColumnRomName:
      list_.SetTitle(row, titleEdit_->text().toStdString());
      break;
    case kColumnSaverSize:
      list_.SetSaveUnits(row, static_cast<std::uint32_t>(saveSizeCombo_->currentIndex()));
      break;
    default:
      break;
  }
  RefreshRow(editItem_);
}

void ClientView::OnBrowse() {
  FileDialogRequest request;
  request.multiple = true;
  request.defaultSuffix = QStringLiteral("gba");
  request.initialPath = fileEdit_->text();
  request.filter = romFilter_;
  const QStringList files = context_.host.ChooseFiles(request);
  if (!files.isEmpty()) fileEdit_->setText(files.front());
}

void ClientView::RefreshRow(int row) {
  model_.RefreshRow(row);
  // The enable rules depend on the list.
  frame_.UpdateCommandStates();
}

void ClientView::RebuildListFromCart(int state) {
  // The rows change under the editors: an edit in progress would land on another game.
  HideEditors();
  editItem_ = -1;
  editColumn_ = -1;
  {
    JobScope scope(context_.host);
    list_.RebuildListFromCart(state);
  }
  RefreshRow(-1);
}

void ClientView::RetitleColumns() {
  model_.RetitleColumns();
  romFilter_ = Text(kStrRomFilter);
  saveFilter_ = Text(kStrSaveFilter);
}

bool ClientView::CheatListOpens(int row) const {
  return context_.link.cartSignature() == kSecondModelSignature && row >= 0 &&
         row < static_cast<int>(list_.size()) && !list_.entries()[static_cast<std::size_t>(row)].onCard;
}

bool ClientView::OpenCheatList(int row) {
  if (!CheatListOpens(row)) return false;
  RomEntry& entry = list_.entries()[static_cast<std::size_t>(row)];
  GoldFingerListDialog dialog(entry.cheats, QString::fromStdString(DisplayText(entry.fileName)),
                              context_.host, this);
  frame_.ExecWithPollStopped(dialog);
  RefreshRow(row);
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
  if (event->type() == QEvent::MouseButtonDblClick && CheatListOpens(editItem_)) {
    HideEditors();
    RunGuarded(context_.host, [this] { OpenCheatList(editItem_); });
    return true;
  }
  return QTableView::eventFilter(watched, event);
}

void ClientView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    RunGuarded(context_.host, [this] { CommitEdit(); });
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

void ClientView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F11 || event->key() == Qt::Key_F12) {
    RunGuarded(context_.host, [&] { DemoSet(event->key()); });
  }
  QTableView::keyReleaseEvent(event);
}

}  // namespace qz::app
