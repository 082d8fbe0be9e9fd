// The main window (role of CMainFrame): toolbar with the device-state button, one-pane status
// bar with the progress of the running job beside it, menu 128 with its accelerators and enable
// rules, the 250 ms status poll, and the about box. Its client is the ROM list view. Files
// dropped on it from a file manager join the list.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>

#include <QIcon>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include "client_context.h"
#include "language.h"
#include "qz/link/status.h"
#include "toolbar_images.h"

class QDialog;
class QLabel;
class QMenuBar;
class QToolBar;
class QProgressBar;
class QToolButton;

namespace qz::app {

class ClientView;
class VirtualWriterMenu;

inline constexpr int kStatusPollMs = 250;

class MainFrame : public QMainWindow, public StatusSink {
  Q_OBJECT

 public:
  explicit MainFrame(ClientContext& context, QWidget* parent = nullptr);
  // The view goes first (it writes its settings once more), then the language setting.
  ~MainFrame() override;

  ClientView& view() { return *view_; }
  QAction* action(std::uint32_t commandId) const;
  QToolButton* toolButton(std::uint32_t commandId) const;
  QLabel& statusPane() { return *statusPane_; }
  QProgressBar& progressBar() { return *progressBar_; }
  QLabel& timeLeft() { return *timeLeft_; }
  int statusImage() const { return statusImage_; }
  VirtualWriterMenu* virtualWriterMenu() const { return virtualMenu_; }
  // The Virtual Writer menu for the context's virtual writer, once the program works on one
  // it did not start with (made at a first start); nothing when it is there already.
  void ShowVirtualWriterMenu();
  // The 250 ms status poll (OnStatusTick); tests stop it and tick by hand.
  QTimer& statusTimer() { return statusTimer_; }
  // Files handed over by the desktop (dropped, or given on the command line when a file
  // manager opens .gba files with the manager): each goes through the view's AddRomFile in
  // order, whatever the command states and without the Add command's row limit; the files
  // not added are named with their reasons, as the Add command names them (AddNotices). Files
  // given before the first status tick (the command line, "Open with") are held until that
  // tick knows the cartridge: then they are added, or a box names them and says why not (no
  // writer, no cartridge).
  void AddFiles(const QStringList& files);

  std::uint32_t language() const { return language_; }
  // Start-up and the Language menu: keeps `language` (kLanguageDefault ... kLanguageChinese),
  // writes it to the settings when it changed, and switches to it. "Default" takes the desktop's locale for this switch. The texts then
  // come from the module beside the program (English when it cannot be loaded); the window
  // gets a fresh menu bar (the previous one is deleted), the toolbar's labels, the status
  // pane's "Idle", the view's column titles and filters, and shows the writer's state again.
  void SetLanguage(std::uint32_t language);
  // The Language items' enables (an item needs its module; "Default" the Chinese one) and
  // checks; run whenever the Language menu opens and after each switch.
  void UpdateLanguageItems();

  // The status tick: RefreshDeviceState, then the idle check. During a job only an open
  // writer is asked, which answers "busy" without a request; a lost writer is not searched
  // for again until the job is over, so a job never continues on a writer found meanwhile.
  void OnStatusTick();
  // "Status" (33027): the tick at once.
  void OnCheckStatus();
  // Runs a cartridge job: input is dropped meanwhile, the progress bar shows, and when it is
  // over the idle check shows the state and the commands' enable rules run again. An
  // exception the job throws ends it as a job that ended (input taken again, the progress
  // hidden) and goes on to the caller, whose guard (guard.h) shows it. A job stopped by flash
  // that never became ready ends with a box saying so, as the job's own boxes see only a lost
  // writer; a caller whose report of the job says it in their place (a write's notices) passes
  // kByReport, so the user reads it once.
  // Every job ends with its line in the job log (JobLogLine, job_log_view.h), which names the
  // command `commandId` as qz names the same job.
  enum class NeverReadySaid { kByRunJob, kByReport };
  void RunJob(std::uint32_t commandId, const std::function<void()>& job,
              NeverReadySaid said = NeverReadySaid::kByRunJob);
  bool JobRunning() const { return jobRunning_; }
  // Runs a modal dialog that works on an entry of the list, with the status poll stopped: a
  // cartridge change noticed meanwhile would rebuild the list and free the entry under it. The
  // next tick after the dialog notices any change.
  int ExecWithPollStopped(QDialog& dialog);
  // The progress line of a report, the progress bar with its percentage and the time left.
  void OnCartProgress(const ProgressReport& report);
  // The last job's time on a real writer, in the language now set (nothing without one).
  void ShowHardwareTime();
  // The enable rules of menu 128 and the toolbar; they depend on the list and its selection.
  // While the selected row's commands are off for a reason, the status bar says why.
  void UpdateCommandStates();

  void ShowStatus(const std::string& text, int image) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Local files are accepted and go to AddFiles in the drop's order. (A running job drops the
  // drop with all other input.)
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildMenuBar(QMenuBar& bar);
  void CreateToolBar();
  void RetitleToolBar();
  void CreateStatusBar();
  void ConnectCommands();
  void OnUpgrade();
  void OnAbout();
  void OnJobLog();
  void OnDriverInstall();
  // The first tick's end: the held files join the list, or a box says why they did not.
  void AddHeldFiles();
  void ShowSelectionHint(const QString& hint);

  ClientContext& context_;
  LanguageModules languages_;
  std::map<std::uint32_t, QAction*> actions_;
  QToolBar* toolbar_ = nullptr;
  std::map<std::uint32_t, QToolButton*> toolButtons_;
  std::array<QIcon, 8> toolbarImages_;
  QLabel* statusPane_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  QLabel* timeLeft_ = nullptr;
  // The last job's time on a real writer while timeLeft_ shows it, so that a new language
  // says it again in its words.
  std::optional<double> hardwareSeconds_;
  QString selectionHint_;  // the status bar's message shown last by UpdateCommandStates
  QTimer statusTimer_;
  ClientView* view_ = nullptr;
  VirtualWriterMenu* virtualMenu_ = nullptr;
  std::uint32_t language_ = kLanguageEnglish;  // until start-up reads the setting
  int statusImage_ = kToolbarImageStatus;
  bool jobRunning_ = false;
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
