// The main window (role of CMainFrame): toolbar with the device-state button and the writer
// chooser, status bar with the state and the writer in use, the progress of the running job
// beside it, menu 128 with its accelerators and the enable rules of its own commands, the
// 250 ms status tick, and the about box. Its client (the
// ROM list view, set by the application as the central widget) is not known to it: the window
// hears of jobs and of the enable rules from the JobRunner, and tells the list by signals of
// a language switch, files handed over and its closing.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>

#include <QIcon>
#include <QMainWindow>
#include <QStringList>

#include "client_context.h"
#include "command_actions.h"
#include "language.h"
#include "qz/link/status.h"
#include "toolbar_images.h"

class QComboBox;
class QLabel;
class QMenuBar;
class QToolBar;
class QProgressBar;
class QToolButton;

namespace qz::app {

class VirtualWriterMenu;

class MainFrame : public QMainWindow, public StatusSink {
  Q_OBJECT

 public:
  explicit MainFrame(ClientContext& context, QWidget* parent = nullptr);
  // The central widget (the view) goes first (it writes its settings once more), then the
  // language setting.
  ~MainFrame() override;

  // Every command's action: the window connects its own, the view the list's.
  CommandActions& commands() { return commands_; }
  QAction* action(std::uint32_t commandId) const { return commands_.Find(commandId); }
  QToolButton* toolButton(std::uint32_t commandId) const;
  QLabel& statusPane() { return *statusPane_; }
  QProgressBar& progressBar() { return *progressBar_; }
  QLabel& timeLeft() { return *timeLeft_; }
  // The toolbar's writer chooser (shown only when there is more than one writer to choose from)
  // and the status bar's pane that names the writer in use.
  QComboBox& writerChooser() { return *writerChooser_; }
  bool writerChooserShown() const;
  QLabel& writerPane() { return *writerPane_; }
  int statusImage() const { return statusImage_; }
  VirtualWriterMenu* virtualWriterMenu() const { return virtualMenu_; }
  // The Virtual Writer menu for the context's virtual writer, once the program works on one
  // it did not start with (made at a first start, or chosen); gone when the writer is no
  // virtual one any more; nothing when it is there already for that folder.
  void ShowVirtualWriterMenu();
  // Files handed over by the desktop (dropped, or given on the command line when a file
  // manager opens .gba files with the manager) go to the list (filesGiven). Files given before
  // the first status tick (the command line, "Open with") are held until that tick knows the
  // cartridge: then they go, or a box names them and says why not (no writer, no cartridge).
  void AddFiles(const QStringList& files);

  std::uint32_t language() const { return language_; }
  // Start-up and the Language menu: keeps `language` (kLanguageDefault ... kLanguageChinese),
  // writes it to the settings when it changed, and switches to it. "Default" takes the desktop's locale for this switch. The texts then
  // come from the module beside the program (English when it cannot be loaded); the window
  // gets a fresh menu bar (the previous one is deleted), the toolbar's labels, the status
  // pane's "Idle", the list its new texts (languageChanged), and shows the writer's state
  // again.
  void SetLanguage(std::uint32_t language);
  // The Language items' enables (an item needs its module; "Default" the Chinese one) and
  // checks; run whenever the Language menu opens and after each switch.
  void UpdateLanguageItems();

  // The status tick (on the JobRunner's poll): DeviceStatus::Refresh, then the idle check, the
  // writer chooser's list and the writer pane.
  // During a job only an open writer is asked, which answers "busy" without a request; a lost
  // writer is not searched for again until the job is over, so a job never continues on a
  // writer found meanwhile.
  void OnStatusTick();
  // "Status" (33027): the tick at once.
  void OnCheckStatus();
  // The progress line of a report; during a job the progress bar with its percentage and
  // the time left.
  void OnCartProgress(const ProgressReport& report);
  // The last job's time on a real writer, in the language now set (nothing without one).
  void ShowHardwareTime();
  // Drops that time: another writer was chosen, and the time was another writer's job's.
  void ForgetHardwareTime();

  void ShowStatus(const std::string& text, int image) override;

 public slots:
  // Why the selected row's commands are off (the list's selectionHintChanged): the status
  // bar's message until the selection changes; empty takes it away. A job's progress owns
  // the status bar meanwhile.
  void ShowSelectionHint(const QString& hint);

 signals:
  void languageChanged();
  void filesGiven(const QStringList& files);
  // The user chose another writer in the toolbar's chooser (by its --device name); never
  // during a job, when the chooser is off.
  void writerChosen(const QString& device);
  // The user closes the window: an edit in progress is taken.
  void closing();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The writer's name is fitted again to the room the status bar has.
  void resizeEvent(QResizeEvent* event) override;
  // Local files are accepted and go to AddFiles in the drop's order. (A running job drops the
  // drop with all other input.)
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenuBar(QMenuBar& bar);
  void CreateToolBar();
  void RetitleToolBar();
  void CreateStatusBar();
  void CreateWriterChooser();
  // The chooser's list and selection, and the writer pane, as WriterSwitch sees them now.
  void UpdateWriters();
  // The writer pane, when it names a writer and nothing else holds the status bar, fitted to
  // the room the state and the panes on its right leave.
  void ShowWriterPane();
  void ConnectCommands();
  void OnUpgrade();
  void OnAbout();
  void OnJobLog();
  void OnDriverInstall();
  // The first tick's end: the held files join the list, or a box says why they did not.
  void AddHeldFiles();
  // The enable rules of the window's own commands.
  void ApplyCommandRules();
  void OnJobStarted();
  void OnJobEnded();
  void OnHardwareTimeMeasured(double seconds);

  ClientContext& context_;
  LanguageModules languages_;
  CommandActions commands_;
  QToolBar* toolbar_ = nullptr;
  std::map<std::uint32_t, QToolButton*> toolButtons_;
  std::array<QIcon, 8> toolbarImages_;
  QLabel* statusPane_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* timeLeft_ = nullptr;
  QComboBox* writerChooser_ = nullptr;
  QAction* writerChooserAction_ = nullptr;     // the chooser's place on the toolbar
  QAction* writerChooserSeparator_ = nullptr;  // and the line before it
  QLabel* writerPane_ = nullptr;
  // The last job's time on a real writer while timeLeft_ shows it, so that a new language
  // says it again in its words.
  std::optional<double> hardwareSeconds_;
  QString selectionHint_;  // the status bar's message shown last by ShowSelectionHint
  VirtualWriterMenu* virtualMenu_ = nullptr;
  std::uint32_t language_ = kLanguageEnglish;  // until start-up reads the setting
  int statusImage_ = kToolbarImageStatus;
  bool ticking_ = false;
  bool ticked_ = false;     // a status tick has found out the writer's state
  QStringList heldFiles_;   // given before that
  std::uint32_t phaseKind_ = ~0u;  // the kind of the last report of the job
  std::chrono::steady_clock::time_point phaseStart_;
  std::chrono::steady_clock::time_point lastProgressShown_;
};

// "1:05 left": the time the rest of a step takes at the speed of the part done; empty before
// any of it is done.
QString TimeLeftText(double fraction, double secondsInStep);

}  // namespace qz::app
