// The core's Host in the desktop manager: message boxes and file dialogs over the main window,
// progress handed to the main window, and the message pump of long jobs.
//
// While a job runs (between BeginJob and EndJob) the GUI thread sits inside the core, which
// calls PumpOneMessage after each block of work. The pump processes the pending events, so the
// window repaints and the status timer keeps answering "busy", while an event filter drops the
// user's input and commands: a click, a key or a shortcut given during a job is lost, as is a
// request to close the window. Boxes the job itself shows (a question, the battery prompt)
// take input as usual.
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "qz/platform/host.h"
#include "qz/platform/result.h"

namespace qz::app {

// A file dialog as the commands ask for it.
struct FileDialogRequest {
  bool save = false;       // a save dialog (asks before overwriting), else an open dialog
  bool multiple = false;   // several files may be chosen (open dialogs)
  bool folder = false;     // one folder is chosen (made in the dialog when it is new), no file
  QString title;           // the dialog's caption; empty: the platform's own
  QString defaultSuffix;   // without the dot: "gba"
  QString initialPath;     // folder and file name or pattern shown first
  QString filter;          // a table filter: "description|patterns|...||"
};

class QtHost : public QObject, public Host {
  Q_OBJECT

 public:
  QtHost();
  ~QtHost() override;

  // The window the boxes and dialogs belong to and whose input a job drops.
  void SetWindow(QWidget* window) { window_ = window; }
  QWidget* window() const { return window_; }
  // Receives every progress report.
  void SetProgressHandler(std::function<void(const ProgressReport&)> handler) {
    progressHandler_ = std::move(handler);
  }
  // Answers the battery prompt for a virtual writer: takes its cartridge out and puts it back
  // before the box is shown (the box then says so).
  void SetCartridgeSwap(std::function<Status()> swap) { swap_ = std::move(swap); }

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                    Icon icon) override;
  Answer Ask(const Question& question) override;
  void Progress(const ProgressReport& report) override;
  void PumpOneMessage() override;

  // The chosen files (or the chosen folder), empty on Cancel.
  virtual QStringList ChooseFiles(const FileDialogRequest& request);

  // A job starts or ends; jobs may nest (a list rebuilt inside a command).
  void BeginJob();
  void EndJob();
  bool InJob() const { return jobDepth_ > 0; }
  // User events dropped since the program started.
  int droppedEvents() const { return dropped_; }
  // Boxes with the error icon shown, and questions answered No or Cancel, since the program
  // started: a job's outcome for the job log.
  int errorBoxes() const { return errorBoxes_; }
  int refusals() const { return refusals_; }

 protected:
  // Shows the box; the tests' host answers instead.
  virtual Answer ShowBox(const QString& text, const QString& caption, Buttons buttons, Icon icon);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  std::function<void(const ProgressReport&)> progressHandler_;
  std::function<Status()> swap_;
  int jobDepth_ = 0;
  int dropped_ = 0;
  int errorBoxes_ = 0;
  int refusals_ = 0;
};

// Marks a job for its scope.
class JobScope {
 public:
  explicit JobScope(QtHost& host) : host_(host) { host_.BeginJob(); }
  ~JobScope() { host_.EndJob(); }
  JobScope(const JobScope&) = delete;
  JobScope& operator=(const JobScope&) = delete;

 private:
  QtHost& host_;
};

}  // namespace qz::app
