#include "options_dialog.h"

#include "ui_options_dialog.h"

namespace qz::app {

OptionsDialog::OptionsDialog(int useBootLoader, int checkMode, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::OptionsDialog>()) {
  ui_->setupUi(this);
  ui_->useBootLoader->setChecked(useBootLoader != 0);
  // The two check-file flags start at 0 and are read by nothing.
  ui_->partCheck->setChecked(checkMode == 0);
  ui_->completeCheck->setChecked(checkMode == 1);
  connect(ui_->romDatabaseBrowse, &QPushButton::clicked, this, [this] {
    if (!chooseDatabase_) return;
    const QString chosen = chooseDatabase_();
    if (!chosen.isEmpty()) ui_->romDatabase->setText(chosen);
  });
}

OptionsDialog::~OptionsDialog() = default;

int OptionsDialog::useBootLoader() const { return ui_->useBootLoader->isChecked() ? 1 : 0; }

void OptionsDialog::setRomDatabase(const QString& file) { ui_->romDatabase->setText(file); }

QString OptionsDialog::romDatabase() const { return ui_->romDatabase->text().trimmed(); }

int OptionsDialog::checkMode() const {
  if (ui_->partCheck->isChecked()) return 0;
  return ui_->completeCheck->isChecked() ? 1 : -1;
}

}  // namespace qz::app
