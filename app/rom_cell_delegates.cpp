#include "rom_cell_delegates.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "qz/rom/list_row.h"
#include "rom_list_model.h"

namespace qz::app {

void RomCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex&) const {
  editor->setGeometry(option.rect.adjusted(0, 1, 0, -1));
}

bool RomCellDelegate::eventFilter(QObject* watched, QEvent* event) {
  // Enter in an editor (or in a line edit of it, which passes the key on) commits it at once;
  // the view's commitData hands the value to the model.
  auto* editor = qobject_cast<QWidget*>(watched);
  if (editor == nullptr || event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  emit commitData(editor);
  return true;
}

FileNameEditor::FileNameEditor(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), browse_(new QPushButton(QStringLiteral("..."), this)) {
  edit_->setObjectName(QString::number(kFileEditId));
  browse_->setObjectName(QString::number(kBrowseButtonId));
  // Four fifths for the path, one for the button, whatever their own size hints ask.
  for (QWidget* part : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(browse_)}) {
    part->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  }
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_, 4);
  layout->addWidget(browse_, 1);
  setFocusProxy(edit_);
}

QWidget* FileNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  auto* editor = new FileNameEditor(parent);
  connect(&editor->browseButton(), &QPushButton::clicked, this, [this, editor] { emit browseRequested(editor); });
  return editor;
}

void FileNameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<FileNameEditor*>(editor)->edit().setText(index.data(Qt::EditRole).toString());
}

void FileNameDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<FileNameEditor*>(editor)->edit().text(), Qt::EditRole);
}

QWidget* TitleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(kTitleEditId));
  return edit;
}

void TitleDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void TitleDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

QWidget* SaveSizeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::number(kSaveSizeComboId));
  for (std::uint32_t units = 0; units < kSaveSizeChoices; ++units) {
    combo->addItem(QString::fromStdString(SaveSizeText(units)));
  }
  auto* self = const_cast<SaveSizeDelegate*>(this);
  connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
  return combo;
}

void SaveSizeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const uint units = index.data(Qt::EditRole).toUInt();
  static_cast<QComboBox*>(editor)->setCurrentIndex(static_cast<int>(std::min(units, kSaveSizeChoices - 1)));
}

void SaveSizeDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  model->setData(index, static_cast<uint>(static_cast<QComboBox*>(editor)->currentIndex()), Qt::EditRole);
}

void SaveSizeDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

}  // namespace qz::app
