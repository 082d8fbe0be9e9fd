#include "gold_finger_edit_dialog.h"

#include "ui_gold_finger_edit_dialog.h"

namespace qz::app {

GoldFingerEditDialog::GoldFingerEditDialog(const CodeEdit& fields, bool isNew, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::GoldFingerEditDialog>()), isNew_(isNew) {
  ui_->setupUi(this);
  ui_->description->setText(QString::fromStdString(fields.description));
  ui_->option->setText(QString::fromStdString(fields.option));
  ui_->address->setText(QString::fromStdString(fields.address));
  ui_->data->setText(QString::fromStdString(fields.data));
  ui_->enable->setChecked(fields.enabled);
  ui_->description->setEnabled(isNew);
  (isNew ? ui_->description : ui_->option)->setFocus();
}

GoldFingerEditDialog::~GoldFingerEditDialog() = default;

CodeEdit GoldFingerEditDialog::fields() const {
  return {ui_->description->text().toStdString(), ui_->option->text().toStdString(),
          ui_->address->text().toStdString(), ui_->data->text().toStdString(),
          ui_->enable->isChecked()};
}

}  // namespace qz::app
