// The ROM list view (role of CQZClientView): one row per game to write or found on the
// cartridge, several selectable, with grid lines and whole-row selection. It owns the list
// (through the core's RomList), lets the user edit three columns in place, and routes every
// cartridge command of the list to the core's jobs. Its settings are read when it is made,
// written after every command that changed them (MainFrame) and all again when it is
// destroyed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include <QTableView>

#include "client_context.h"
#include "qz/jobs/rom_list.h"
#include "qz/link/job.h"
#include "rom_list_model.h"
#include "settings.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qz::app {

class MainFrame;

class ClientView : public QTableView {
  Q_OBJECT

 public:
  ClientView(ClientContext& context, MainFrame& frame, QWidget* parent);
  // Writes every setting once more; the list's entries go with it.
  ~ClientView() override;

  RomList& list() { return list_; }
  RomListModel& model() { return model_; }
  ViewSettings& settings() { return settings_; }
  QLineEdit& fileEdit() { return *fileEdit_; }
  QPushButton& browseButton() { return *browseButton_; }
  QComboBox& saveSizeCombo() { return *saveSizeCombo_; }
  QLineEdit& titleEdit() { return *titleEdit_; }
  int editItem() const { return editItem_; }
  int editColumn() const { return editColumn_; }

  // --- The list ---------------------------------------------------------------------------
  // Adds one file at the end (archive, plug-in, image, capacity check, counters).
  AddResult AddRomFile(const std::filesystem::path& file);
  void RemoveSelected();
  // The in-place editors: a click on (row, column) commits the edit in progress and opens the
  // editor of columns 1, 2 and 4 of a row not on the cartridge.
  void BeginEdit(int row, int column);
  void CommitEdit();
  // Shows row `row` anew from its entry; -1 shows every row anew.
  void RefreshRow(int row);
  // Empties the list; with a cartridge (kStateCart) lists the games of its directory.
  void RebuildListFromCart(int state);
  void RetitleColumns();
  // The cheat list of a row's game (a double-click): only on a second-model cartridge, the
  // only one that takes cheat codes, and only for a game not yet on it. The row is shown anew
  // afterwards. False when the row does not qualify.
  bool OpenCheatList(int row);
  bool CheatListOpens(int row) const;
  // The first selected row, -1 for none, and its entry (null for none).
  int SelectedRow() const;
  const RomEntry* SelectedEntry();

  // --- Commands ---------------------------------------------------------------------------
  void OnAddGame();
  void OnWriteAllGames();
  void OnSaveCurrentGame();
  void OnBackupCurrentSram();
  void OnRestoreCurrentSram();
  void OnRomCheck();
  void OnFormat();
  void OnBatteryCheck();
  void OnSramCheck();
  void OnOptions();
  // F11 / F12: write the program folder's Demo1 / Demo2 games.
  void DemoSet(int key);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // A double-click whose first click opened an in-place editor lands on that editor: it opens
  // the row's cheat list all the same.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void CreateEditors();
  void HideEditors();
  // The list checks its files against the database `file` (none for an empty path) and shows
  // the column of verdicts only while it has one; a database that cannot be used is said in a
  // box and changes nothing. False then.
  bool UseRomDatabase(const std::string& file);
  void OnBrowse();
  // The chosen file of a command's file dialog, empty on Cancel.
  QString ChooseFile(bool save, const QString& suffix, const QString& filter);
  // A list command on the selected entry and a file: the file is chosen first (Cancel does
  // nothing), then `command` runs as a job of the window.
  using EntryFileCommand = std::function<void(LinkJob& job, const RomEntry* selected,
                                              const std::filesystem::path& file)>;
  void RunOnChosenFile(std::uint32_t commandId, bool save, const QString& suffix,
                       const QString& filter, const EntryFileCommand& command);

  ClientContext& context_;
  MainFrame& frame_;
  ViewSettings settings_;
  DlLibraryLoader plugIns_;  // every added file is offered to a ROM plug-in first
  RomList list_;
  RomListModel model_;
  QString romFilter_;
  QString saveFilter_;
  int editItem_ = -1;
  int editColumn_ = -1;
  QLineEdit* fileEdit_ = nullptr;
  QPushButton* browseButton_ = nullptr;
  QComboBox* saveSizeCombo_ = nullptr;
  QLineEdit* titleEdit_ = nullptr;
};

}  // namespace qz::app
