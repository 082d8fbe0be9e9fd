// Restore From Snapshot: the snapshots kept of the cartridge in the writer, newest first, each
// with the time it was kept, the job it was kept before, its id and its games. Every game with a
// save is checkable, and a snapshot's check box checks all of its games; games of one snapshot
// are restored at a time, so checking a game of another snapshot clears the first one's. Restore
// is on while a game (or a snapshot without games) is checked. The dialog only chooses: the view
// runs the restore. With no snapshot kept it says so in place of the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "qz/saves/snapshot_store.h"

class QPushButton;
class QTreeWidgetItem;

namespace Ui {
class RestoreSnapshotDialog;
}

namespace qz::app {

// The tree's columns: time (a game's slot and title under it), job, a game's save size, id.
enum SnapshotColumn { kSnapshotColumnKept = 0, kSnapshotColumnBefore, kSnapshotColumnSave, kSnapshotColumnId };

class RestoreSnapshotDialog : public QDialog {
  Q_OBJECT

 public:
  // `snapshots` newest first (SnapshotStore::List).
  explicit RestoreSnapshotDialog(std::vector<SnapshotInfo> snapshots, QWidget* parent = nullptr);
  ~RestoreSnapshotDialog() override;

  // The checked snapshot's id, empty when nothing is checked.
  std::string chosenId() const;
  // The slots of its checked games; empty when all of them are checked (the whole snapshot).
  std::vector<std::uint32_t> chosenSlots() const;

  Ui::RestoreSnapshotDialog& ui() { return *ui_; }
  QPushButton& restoreButton() { return *restore_; }
  // The item of snapshot `index` (in the order given), and of its game `game`.
  QTreeWidgetItem* snapshotItem(int index) const;
  QTreeWidgetItem* gameItem(int index, int game) const;

 private:
  void Fill();
  // A check changed: the other snapshots are cleared, Restore follows.
  void OnItemChanged(QTreeWidgetItem* item, int column);
  // The checked snapshot's index, -1 for none.
  int Checked() const;

  std::unique_ptr<Ui::RestoreSnapshotDialog> ui_;
  std::vector<SnapshotInfo> snapshots_;
  QPushButton* restore_ = nullptr;
};

}  // namespace qz::app
