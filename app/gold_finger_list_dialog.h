// The cheat list (dialog 141, role of CGoldFingerListDlg): every option of one listed game's
// cheat set, with Add, Edit, Delete, Enable All, Disable All, Import and Export. It works on
// the set itself: every change takes effect at once, and there is no Cancel. What each button
// does to the set is the core's (qz/cheats/cheat_edit.h); the dialog shows the result.
#pragma once

#include <cstdint>
#include <memory>

#include <QDialog>

#include "cheat_list_model.h"
#include "qz/cheats/gold_finger.h"

namespace Ui {
class GoldFingerListDialog;
}

namespace qz::app {

class QtHost;

class GoldFingerListDialog : public QDialog {
  Q_OBJECT

 public:
  // `displayName` (the entry's base file name) goes into the caption when the set has a game.
  // File dialogs are asked of `host`.
  GoldFingerListDialog(GoldFingerSet& set, const QString& displayName, QtHost& host,
                       QWidget* parent = nullptr);
  ~GoldFingerListDialog() override;

  Ui::GoldFingerListDialog& ui() { return *ui_; }
  CheatListModel& model() { return model_; }

  // The buttons.
  void OnAdd();
  void OnEdit();
  void OnDelete();
  void OnEnableAll(bool enabled);
  void OnImport();
  void OnExport();

 private:
  // Caption, author and rows from the set.
  void Fill();
  void FitColumns();
  // The option editor on `itemKey`; its OK applies the texts to the set.
  void StartEditor(std::int32_t itemKey, bool isNew);
  // A changed set is written to the user's cheat file at once, while the user is there to be
  // told that it could not be (once for each time the dialog is opened).
  void SaveChanges();
  std::vector<int> SelectedRows() const;

  std::unique_ptr<Ui::GoldFingerListDialog> ui_;
  GoldFingerSet& set_;
  QString displayName_;
  QtHost& host_;
  CheatListModel model_;
  bool saveFailureShown_ = false;
};

}  // namespace qz::app
