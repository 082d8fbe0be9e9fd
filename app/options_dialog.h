// The options dialog (resource 138): edits whether games are written behind the boot loader,
// the ROM check mode and the ROM database the list's files are checked against. Its check mode
// group, the two check-file boxes and the force-size edit are hidden or disabled exactly as
// the form has them; nothing shows or enables them.
#pragma once

#include <functional>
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
  // The ROM database's file, empty for none. Browse asks `choose` for a file (empty: Cancel).
  void setRomDatabase(const QString& file);
  QString romDatabase() const;
  void setDatabaseChooser(std::function<QString()> choose) { chooseDatabase_ = std::move(choose); }
  Ui::OptionsDialog& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::OptionsDialog> ui_;
  std::function<QString()> chooseDatabase_;
};

}  // namespace qz::app
