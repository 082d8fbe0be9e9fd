#include "about_dialog.h"

#include "toolbar_images.h"
#include "ui_about_dialog.h"

namespace qz::app {

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AboutDialog>()) {
  ui_->setupUi(this);
  ui_->icon->setPixmap(ProgramIcon().pixmap(32, 32));
}

AboutDialog::~AboutDialog() = default;

}  // namespace qz::app
