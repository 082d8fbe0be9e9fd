// The options dialog (resource 138): edits whether games are written behind the boot loader
// and the ROM check mode. Its check mode group, the two check-file boxes and the force-size
// edit are hidden or disabled exactly as the form has them; nothing shows or enables them.
#pragma once

#include <memory>

#include <QDialog>

namespace Ui {
class OptionsDialog;
}

namespace qz::app {

class OptionsDialog : public QDialog {
  Q_OBJECT

 public:
  OptionsDialog(int useBootLoader, int checkMode, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  // The values as the controls hold them (after OK).
  int useBootLoader() const;
  int checkMode() const;  // 0 part check, 1 complete check, -1 neither button on
  Ui::OptionsDialog& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::OptionsDialog> ui_;
};

}  // namespace qz::app
