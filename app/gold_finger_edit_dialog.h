// The option editor (dialog 142, role of CGoldFingerEditDlg): the description, option name,
// address and data texts of one cheat option and its enable box. The description can be
// changed only for a new option (made by Add); an existing option keeps its group's name.
// The dialog only carries the texts; the list dialog applies them to the set.
#pragma once

#include <memory>

#include <QDialog>

#include "qz/cheats/cheat_edit.h"

namespace Ui {
class GoldFingerEditDialog;
}

namespace qz::app {

class GoldFingerEditDialog : public QDialog {
  Q_OBJECT

 public:
  GoldFingerEditDialog(const CodeEdit& fields, bool isNew, QWidget* parent = nullptr);
  ~GoldFingerEditDialog() override;

  // The fields as the controls hold them.
  CodeEdit fields() const;
  bool isNew() const { return isNew_; }
  Ui::GoldFingerEditDialog& ui() { return *ui_; }

 private:
  std::unique_ptr<Ui::GoldFingerEditDialog> ui_;
  bool isNew_;
};

}  // namespace qz::app
