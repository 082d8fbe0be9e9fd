#include "rom_cell_delegates.h"

#include <algorithm>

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

QString FileNameEditor::path() const { return edit_->text(); }

void FileNameEditor::setPath(const QString& path) { edit_->setText(path); }

SaveSizeCombo::SaveSizeCombo(QWidget* parent) : QComboBox(parent) {
  setObjectName(QString::number(kSaveSizeComboId));
  for (std::uint32_t units = 0; units < kSaveSizeChoices; ++units) {
    addItem(QString::fromStdString(SaveSizeText(units)));
  }
}

void SaveSizeCombo::setUnits(uint units) { setCurrentIndex(static_cast<int>(std::min(units, kSaveSizeChoices - 1))); }

QWidget* FileNameDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  auto* editor = new FileNameEditor(parent);
  connect(&editor->browseButton(), &QPushButton::clicked, this, [this, editor] { emit browseRequested(editor); });
  return editor;
}

QWidget* TitleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::number(kTitleEditId));
  return edit;
}

QWidget* SaveSizeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* combo = new SaveSizeCombo(parent);
  // commitData is the delegate's signal; the view's slot hands the choice to the model.
  auto* self = const_cast<SaveSizeDelegate*>(this);
  connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
  return combo;
}

void SaveSizeDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

}  // namespace qz::app
