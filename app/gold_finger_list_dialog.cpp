#include "gold_finger_list_dialog.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <QHeaderView>

#include "gold_finger_edit_dialog.h"
#include "guard.h"
#include "qt_host.h"
#include "qz/cheats/cheat_edit.h"
#include "qz/cheats/display_text.h"
#include "qz/resources/strings.h"
#include "texts.h"
#include "ui_gold_finger_list_dialog.h"

namespace qz::app {

namespace {

constexpr int kColumnWidths[kCheatColumns] = {100, 150, 70, 50, 50};

// The cheat files' dialogs: ".txt" by default, the table's filter.
FileDialogRequest CheatFileDialog(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.defaultSuffix = QStringLiteral("txt");
  request.initialPath = QStringLiteral("*.txt");
  request.filter = Text(resources::kStrCheatFilter);
  return request;
}

}  // namespace

GoldFingerListDialog::GoldFingerListDialog(GoldFingerSet& set, const QString& displayName,
                                           QtHost& host, QWidget* parent)
    : QDialog(parent),
      ui_(std::make_unique<Ui::GoldFingerListDialog>()),
      set_(set),
      displayName_(displayName),
      host_(host),
      model_(set) {
  ui_->setupUi(this);
  ui_->cheatList->setModel(&model_);
  connect(&model_, &QAbstractItemModel::modelReset, this, &GoldFingerListDialog::FitColumns);
  connect(&model_, &QAbstractItemModel::dataChanged, this, &GoldFingerListDialog::FitColumns);
  ui_->cheatList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  ui_->cheatList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  FitColumns();
  const std::pair<QPushButton*, std::function<void()>> buttons[] = {
      {ui_->addButton, [this] { OnAdd(); }},
      {ui_->editButton, [this] { OnEdit(); }},
      {ui_->deleteButton, [this] { OnDelete(); }},
      {ui_->enableAllButton, [this] { OnEnableAll(true); }},
      {ui_->disableAllButton, [this] { OnEnableAll(false); }},
      {ui_->importButton, [this] { OnImport(); }},
      {ui_->exportButton, [this] { OnExport(); }},
  };
  for (const auto& [button, work] : buttons) {
    connect(button, &QPushButton::clicked, this, [this, work] { RunGuarded(host_, work); });
  }
  Fill();
}

GoldFingerListDialog::~GoldFingerListDialog() = default;

void GoldFingerListDialog::FitColumns() {
  // The columns' own widths, widened where the desktop's font needs more room for a text
  // ("Disable", a long run of data bytes) than they give.
  QTableView& list = *ui_->cheatList;
  const QAbstractItemView& view = list;  // where the width of a column's cells is public
  for (int column = 0; column < kCheatColumns; ++column) {
    const int needed = std::max(view.sizeHintForColumn(column),
                                list.horizontalHeader()->sectionSizeHint(column));
    list.setColumnWidth(column, std::max(kColumnWidths[column], needed));
  }
}

void GoldFingerListDialog::Fill() {
  model_.Reload();
  if (!set_.game) return;
  ui_->author->setText(QString::fromStdString(DisplayText(set_.game->author)));
  // The caption is a printf-style format with one "%s".
  setWindowTitle(Text(resources::kStrCheatListCaption).replace(QStringLiteral("%s"), displayName_));
}

std::vector<int> GoldFingerListDialog::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : ui_->cheatList->selectionModel()->selectedRows()) {
    rows.push_back(index.row());
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

void GoldFingerListDialog::StartEditor(std::int32_t itemKey, bool isNew) {
  GoldFingerEditDialog editor(EditOf(set_, itemKey), isNew, this);
  // Cancel leaves the option as it is: after Add, the empty option stays in the set.
  if (editor.exec() != QDialog::Accepted) return;
  ApplyCodeEdit(set_, itemKey, editor.fields(), isNew);
  model_.Reload();
  SaveChanges();
}

void GoldFingerListDialog::SaveChanges() {
  const Status saved = set_.SaveChanges();
  if (saved || saveFailureShown_) return;
  saveFailureShown_ = true;
  (void)host_.MessageBox(resources::Format(resources::kStrCheatsNotSaved, saved.message().c_str()),
                         Text(resources::kStrErrorCaption).toStdString(), Buttons::kOk, Icon::kError);
}

void GoldFingerListDialog::OnAdd() {
  const std::int32_t itemKey = set_.NewCode();
  if (itemKey < 0) return;
  Fill();  // NewCode may have made the game
  ui_->cheatList->selectRow(model_.RowOf(itemKey));
  StartEditor(itemKey, true);
}

void GoldFingerListDialog::OnEdit() {
  const std::vector<int> rows = SelectedRows();
  if (!set_.game || rows.empty()) return;
  StartEditor(model_.itemKey(rows.front()), false);
}

void GoldFingerListDialog::OnDelete() {
  if (!set_.game) return;
  std::vector<std::int32_t> keys;
  for (int row : SelectedRows()) keys.push_back(model_.itemKey(row));
  DeleteCodes(set_, std::move(keys));
  model_.Reload();
  SaveChanges();
}

void GoldFingerListDialog::OnEnableAll(bool enabled) {
  if (!set_.game) return;
  EnableAllCodes(set_, enabled);
  model_.Reload();
}

void GoldFingerListDialog::OnImport() {
  const QStringList files = host_.ChooseFiles(CheatFileDialog(false));
  if (files.isEmpty()) return;
  // The groups are added to those of the set; the set's own cheat file stays its file.
  set_.LoadCheatFile(files.front().toStdString(), false);
  Fill();
}

void GoldFingerListDialog::OnExport() {
  const QStringList files = host_.ChooseFiles(CheatFileDialog(true));
  if (files.isEmpty() || !set_.game) return;
  if (Status saved = set_.SaveCheatFile(files.front().toStdString()); !saved) {
    // Unlike a write-back when an entry goes, the user asked for this file and waits for it.
    (void)host_.MessageBox(tr("The cheats could not be exported.").toStdString() + "\n" + saved.message(),
                     Text(resources::kStrErrorCaption).toStdString(), Buttons::kOk, Icon::kError);
  }
}

}  // namespace qz::app
