// The about box (resource 100): the program's icon, its version and the copyright line.
#pragma once

#include <memory>

#include <QDialog>

namespace Ui {
class AboutDialog;
}

namespace qz::app {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QWidget* parent = nullptr);
  ~AboutDialog() override;
  Ui::AboutDialog& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::AboutDialog> ui_;
};

}  // namespace qz::app
