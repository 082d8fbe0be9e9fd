#include "main_frame.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "about_dialog.h"
#include "dropped_files.h"
#include "guard.h"
#include "job_runner.h"
#include "job_log_view.h"
#include "main_menu.h"
#include "qz/install/driver_install.h"
#include "qz/link/progress.h"
#include "qz/platform/linux_driver_installer.h"
#include "qz/platform/os_kind.h"
#include "qz/resources/strings.h"
#include "qz/writers/writer_names.h"
#include "settings.h"
#include "texts.h"
#include "virtual_writer_menu.h"

namespace qz::app {

namespace {

using namespace qz::resources;

struct ToolbarButton {
  std::uint32_t command;
  int image;
};

constexpr ToolbarButton kToolbarButtons[] = {
    {kCmdStatus, kToolbarImageStatus},
    {kCmdAddGame, kToolbarImageAdd},
    {kCmdRemoveGame, kToolbarImageRemove},
    {kCmdWriteAllGames, kToolbarImageWriteAll},
};

// Room around a label on a toolbar button: the 32 x 32 image and the button's frame.
constexpr int kButtonExtraWidth = 39;
constexpr int kButtonExtraHeight = 38;

constexpr int kProgressSteps = 1000;
// The most the writer's name takes of the status bar, and of the toolbar's chooser.
constexpr int kWriterPaneWidth = 300;
// Less than this, and the writer's name would be little more than its dots: it goes.
constexpr int kWriterPaneLeastWidth = 120;
// What the status bar keeps besides its panes (margins, the size grip), and between two panes.
constexpr int kStatusBarSlack = 32;
constexpr int kStatusPaneSpacing = 8;
constexpr int kWriterChooserTextWidth = 260;
constexpr auto kProgressRedraw = std::chrono::milliseconds(50);

}  // namespace

QString TimeLeftText(double fraction, double secondsInStep) {
  if (fraction <= 0.0 || secondsInStep <= 0.0) return {};
  const long left = std::lround(secondsInStep * (1.0 - std::min(fraction, 1.0)) / fraction);
  return QCoreApplication::translate("MainFrame", "%1:%2 left")
      .arg(left / 60)
      .arg(left % 60, 2, 10, QLatin1Char('0'));
}

QString HardwareTimeText(double seconds) {
  const long whole = std::max(0L, std::lround(seconds));
  return QCoreApplication::translate("MainFrame", "On a writer: %1:%2")
      .arg(whole / 60)
      .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

MainFrame::MainFrame(ClientContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), languages_(context.system.ProgramFolder()), commands_(*this) {
  setWindowIcon(ProgramIcon());
  for (int i = 0; i < kToolbarImageCount; ++i) toolbarImages_[static_cast<std::size_t>(i)] = ToolbarImage(i);
  // The Status command has no menu item: it exists for the toolbar alone.
  commands_.Get(kCmdStatus);
  if (context_.virtualFolder) virtualMenu_ = new VirtualWriterMenu(context_, *context_.virtualFolder, this);
  BuildMenuBar(*menuBar());
  CreateToolBar();
  CreateStatusBar();
  context_.status.SetStatusSink(this);
  context_.host.SetWindow(this);
  context_.host.SetProgressHandler([this](const ProgressReport& report) { OnCartProgress(report); });
  JobRunner& jobs = context_.jobs;
  connect(&jobs.poll(), &QTimer::timeout, this, &MainFrame::OnStatusTick);
  jobs.poll().start();
  connect(&jobs, &JobRunner::jobStarted, this, &MainFrame::OnJobStarted);
  connect(&jobs, &JobRunner::jobEnded, this, &MainFrame::OnJobEnded);
  connect(&jobs, &JobRunner::hardwareTimeMeasured, this, &MainFrame::OnHardwareTimeMeasured);
  connect(&jobs, &JobRunner::commandStatesChanged, this, &MainFrame::ApplyCommandRules);
  ConnectCommands();
  ApplyCommandRules();
  UpdateLanguageItems();
  setAcceptDrops(true);
  resize(900, 480);
}

MainFrame::~MainFrame() {
  context_.jobs.poll().stop();
  context_.status.SetStatusSink(nullptr);
  context_.host.SetProgressHandler(nullptr);
  delete takeCentralWidget();
  context_.settings.StoreLanguage(language_, SettingsStore::Write::kAll);
}

void MainFrame::ShowVirtualWriterMenu() {
  const std::optional<std::filesystem::path>& folder = context_.virtualFolder;
  if (virtualMenu_ != nullptr ? folder && virtualMenu_->folder() == *folder : !folder) return;
  VirtualWriterMenu* const previous = std::exchange(
      virtualMenu_, folder ? new VirtualWriterMenu(context_, *folder, this) : nullptr);
  // A fresh menu bar with the same actions; setMenuBar deletes the previous one.
  auto* bar = new QMenuBar(this);
  BuildMenuBar(*bar);
  setMenuBar(bar);
  if (previous != nullptr) previous->deleteLater();
  context_.jobs.UpdateCommandStates();
}

void MainFrame::BuildMenuBar(QMenuBar& bar) {
  QMenu* languageMenu = BuildMainMenu(bar, commands_);
  connect(languageMenu, &QMenu::aboutToShow, this, &MainFrame::UpdateLanguageItems);
  for (const std::uint32_t id : {kCmdLanguageDefault, kCmdLanguageEnglish, kCmdLanguageFrench,
                                 kCmdLanguageGerman, kCmdLanguageChinese, kCmdVerifyAfterWrite,
                                 kCmdKeepSnapshots}) {
    commands_.Get(id).setCheckable(true);
  }
  if (virtualMenu_ != nullptr) {
    virtualMenu_->Retitle();
    bar.insertMenu(bar.actions().back(), virtualMenu_);
  }
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
  const QStringList files = DroppedFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  AddFiles(files);
}

void MainFrame::AddFiles(const QStringList& files) {
  // Before the first tick the cartridge's room is unknown (every file would be refused) and
  // the tick's rebuild of the list would drop what was added.
  if (!ticked_) {
    heldFiles_ += files;
    return;
  }
  emit filesGiven(files);
}

void MainFrame::AddHeldFiles() {
  const QStringList files = std::exchange(heldFiles_, {});
  if (files.isEmpty()) return;
  const DeviceSession& session = context_.session;
  if (session.IsOpen() && session.CartCapacity() != 0) return AddFiles(files);
  std::string text = Text(session.IsOpen() ? kStrFilesNotAddedNoCart : kStrFilesNotAddedNoWriter).toStdString();
  for (const QString& file : files) text += "\n" + file.toStdString();
  context_.host.MessageBox(text, Text(kStrWarningCaption).toStdString(), Buttons::kOk,
                           Icon::kWarning);
}

void MainFrame::CreateToolBar() {
  toolbar_ = addToolBar(QString());
  toolbar_->setObjectName(QStringLiteral("toolbar"));
  toolbar_->setIconSize(QSize(32, 32));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar_->setAllowedAreas(Qt::AllToolBarAreas);
  toolbar_->setMovable(true);
  for (const ToolbarButton& button : kToolbarButtons) {
    QAction* action = &commands_.Get(button.command);
    action->setIcon(toolbarImages_[static_cast<std::size_t>(button.image)]);
    toolbar_->addAction(action);
    toolButtons_[button.command] = qobject_cast<QToolButton*>(toolbar_->widgetForAction(action));
  }
  statusImage_ = kToolbarImageStatus;
  CreateWriterChooser();
  RetitleToolBar();
}

void MainFrame::CreateWriterChooser() {
  writerChooser_ = new QComboBox(this);
  writerChooser_->setObjectName(QStringLiteral("writerChooser"));
  writerChooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  writerChooserSeparator_ = toolbar_->addSeparator();
  writerChooserAction_ = toolbar_->addWidget(writerChooser_);
  // Hidden until a tick finds more than one writer.
  writerChooserSeparator_->setVisible(false);
  writerChooserAction_->setVisible(false);
  // Only the user's own choice switches: the list refreshed by the tick does not.
  connect(writerChooser_, &QComboBox::activated, this, [this](int index) {
    if (context_.jobs.running()) return;
    emit writerChosen(writerChooser_->itemData(index).toString());
  });
}

bool MainFrame::writerChooserShown() const { return writerChooserAction_->isVisible(); }

void MainFrame::UpdateWriters() {
  WriterSwitch& writers = context_.writers;
  const std::vector<std::string> choices = writers.Choices();
  const QString inUse = QString::fromStdString(writers.InUse());
  // Not while its list is open under the user's pointer: the next tick catches up.
  if (!writerChooser_->view()->isVisible()) {
    const QSignalBlocker blocker(writerChooser_);
    bool same = static_cast<std::size_t>(writerChooser_->count()) == choices.size();
    for (std::size_t i = 0; same && i < choices.size(); ++i) {
      same = writerChooser_->itemData(static_cast<int>(i)).toString().toStdString() == choices[i];
    }
    if (!same) {
      writerChooser_->clear();
      // A long folder loses its middle, so that the box stays on the toolbar in every
      // language; the item's tip has it whole.
      const QFontMetrics metrics = writerChooser_->fontMetrics();
      for (const std::string& name : choices) {
        const QString label = QString::fromStdString(WriterLabel(name));
        writerChooser_->addItem(metrics.elidedText(label, Qt::ElideMiddle, kWriterChooserTextWidth),
                                QString::fromStdString(name));
        writerChooser_->setItemData(writerChooser_->count() - 1, label, Qt::ToolTipRole);
      }
    }
    writerChooser_->setCurrentIndex(writerChooser_->findData(inUse));
  }
  writerChooserSeparator_->setVisible(choices.size() > 1);
  writerChooserAction_->setVisible(choices.size() > 1);
  writerChooser_->setToolTip(Text(kStrWriterChooserTip));
  const QString named =
      inUse.isEmpty() ? QString()
                      : QString::fromStdString(Format(kStrWriterInUse, WriterLabel(inUse.toStdString())));
  writerPane_->setToolTip(named);
  ShowWriterPane();
}

void MainFrame::ShowWriterPane() {
  const QString named = writerPane_->toolTip();
  // The bar hides its panes while it shows a message (a selection hint, a button's status tip)
  // and shows them again when the message goes; shown meanwhile, the pane would be drawn over
  // the message. A job's progress line takes its room.
  if (named.isEmpty() || !statusBar()->currentMessage().isEmpty() || context_.jobs.running()) {
    writerPane_->setVisible(false);
    return;
  }
  // The state comes first: the name gets what the state and the panes on the right leave, at
  // most kWriterPaneWidth, a long folder losing its middle (the tip has it whole), and goes when
  // too little is left for it.
  int room = statusBar()->width() - statusPane_->sizeHint().width() - kStatusBarSlack;
  for (const QWidget* pane : {static_cast<QWidget*>(progressBar_), static_cast<QWidget*>(timeLeft_)}) {
    if (pane->isVisibleTo(this)) room -= pane->sizeHint().width() + kStatusPaneSpacing;
  }
  room = std::min(room, kWriterPaneWidth);
  const QString shown = writerPane_->fontMetrics().elidedText(named, Qt::ElideMiddle, room);
  if (writerPane_->text() != shown) writerPane_->setText(shown);
  writerPane_->setVisible(room >= kWriterPaneLeastWidth);
}

void MainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  ShowWriterPane();
}

void MainFrame::RetitleToolBar() {
  toolbar_->setWindowTitle(tr("Toolbar"));
  // Every button is as wide as the widest label, so the row stays even in every language.
  const QFontMetrics metrics(toolbar_->font());
  int widest = 0;
  int tallest = 0;
  // Write All's button reads "Apply" while the list holds edits (ShowWriteAllAs).
  std::vector<std::uint32_t> labels{kCmdApplyChanges};
  for (const ToolbarButton& button : kToolbarButtons) labels.push_back(button.command);
  for (const std::uint32_t label : labels) {
    const QRect extent = metrics.boundingRect(QRect(0, 0, 32, 16), Qt::AlignLeft | Qt::AlignTop,
                                              CommandText(label, CommandPart::kLabel));
    widest = std::max(widest, extent.width());
    tallest = std::max(tallest, extent.height());
  }
  for (const ToolbarButton& button : kToolbarButtons) {
    QAction* action = &commands_.Get(button.command);
    action->setIconText(CommandText(button.command, CommandPart::kLabel));
    if (button.command == kCmdStatus) {
      action->setStatusTip(CommandText(kCmdStatus, CommandPart::kPrompt));
      action->setToolTip(CommandText(kCmdStatus, CommandPart::kToolTip));
    }
    toolButtons_.at(button.command)->setMinimumSize(widest + kButtonExtraWidth, tallest + kButtonExtraHeight);
  }
}

void MainFrame::CreateStatusBar() {
  statusPane_ = new QLabel(this);
  statusPane_->setObjectName(QStringLiteral("statusPane"));
  statusPane_->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(statusPane_, 1);
  writerPane_ = new QLabel(this);
  writerPane_->setObjectName(QStringLiteral("writerPane"));
  writerPane_->setTextFormat(Qt::PlainText);
  writerPane_->setVisible(false);
  // Beside the state, not permanent: a selection hint may take the whole bar.
  statusBar()->addWidget(writerPane_);
  connect(statusBar(), &QStatusBar::messageChanged, this, [this] { ShowWriterPane(); });
  progressBar_ = new QProgressBar(this);
  progressBar_->setRange(0, kProgressSteps);
  progressBar_->setFixedWidth(160);
  progressBar_->setVisible(false);
  timeLeft_ = new QLabel(this);
  timeLeft_->setVisible(false);
  statusBar()->addPermanentWidget(progressBar_);
  statusBar()->addPermanentWidget(timeLeft_);
}

QToolButton* MainFrame::toolButton(std::uint32_t commandId) const {
  const auto it = toolButtons_.find(commandId);
  return it != toolButtons_.end() ? it->second : nullptr;
}

void MainFrame::ConnectCommands() {
  commands_.Connect(
      {
          {kCmdStatus, [this] { OnCheckStatus(); }},
          {kCmdLanguageDefault, [this] { SetLanguage(kLanguageDefault); }},
          {kCmdLanguageEnglish, [this] { SetLanguage(kLanguageEnglish); }},
          {kCmdLanguageFrench, [this] { SetLanguage(kLanguageFrench); }},
          {kCmdLanguageGerman, [this] { SetLanguage(kLanguageGerman); }},
          {kCmdLanguageChinese, [this] { SetLanguage(kLanguageChinese); }},
          {kCmdDriverInstall, [this] { OnDriverInstall(); }},
          {kCmdUpgrade, [this] { OnUpgrade(); }},
          {kCmdAbout, [this] { OnAbout(); }},
          {kCmdJobLog, [this] { OnJobLog(); }},
      },
      *this, context_.host, [this] { context_.jobs.UpdateCommandStates(); });
}

void MainFrame::ApplyCommandRules() {
  const std::pair<std::uint32_t, bool> rules[] = {
      {kCmdStatus, true},
      {kCmdDriverInstall, install::DriverInstallEnabled(context_.session)},
      {kCmdUpgrade, true},
      {kCmdAbout, true},
      {kCmdJobLog, true},
  };
  for (const auto& [id, enabled] : rules) commands_.Get(id).setEnabled(enabled);
}

void MainFrame::ShowSelectionHint(const QString& hint) {
  // A job's progress owns the status bar; the hint comes back with the rules after the job.
  if (context_.jobs.running()) return;
  QStatusBar* bar = statusBar();
  if (!hint.isEmpty() && bar->currentMessage() != hint) {
    bar->showMessage(hint);
  } else if (hint.isEmpty() && !selectionHint_.isEmpty() && bar->currentMessage() == selectionHint_) {
    bar->clearMessage();
  }
  selectionHint_ = hint;
}

void MainFrame::UpdateLanguageItems() {
  // "Default" needs the Chinese module, as it always has: on a desktop of another language it
  // still works through a stored setting of 0.
  const std::pair<std::uint32_t, bool> items[] = {
      {kCmdLanguageDefault, languages_.Module(kLanguageChinese) != nullptr},
      {kCmdLanguageEnglish, true},
      {kCmdLanguageFrench, languages_.Module(kLanguageFrench) != nullptr},
      {kCmdLanguageGerman, languages_.Module(kLanguageGerman) != nullptr},
      {kCmdLanguageChinese, languages_.Module(kLanguageChinese) != nullptr},
  };
  for (std::uint32_t code = 0; code < std::size(items); ++code) {
    QAction* action = &commands_.Get(items[code].first);
    action->setEnabled(items[code].second);
    action->setChecked(language_ == code);
  }
}

void MainFrame::SetLanguage(std::uint32_t language) {
  language_ = language;
  context_.settings.StoreLanguage(language);
  // "Default" follows the desktop for this switch only: the stored choice stays 0.
  const std::uint32_t applied =
      language == kLanguageDefault ? LanguageOfLocale(QLocale::system()) : language;
  // A module that cannot be loaded leaves the program's own English texts.
  languages_.Apply(applied);
  // A fresh menu bar with the same actions; setMenuBar deletes the previous one.
  auto* bar = new QMenuBar(this);
  BuildMenuBar(*bar);
  setMenuBar(bar);
  RetitleToolBar();
  setWindowTitle(Text(kStrMainTitle));
  statusBar()->clearMessage();
  statusPane_->setText(Text(kStrIdle));
  ShowHardwareTime();
  emit languageChanged();
  // The writer's state in the new language at once, rather than at the next tick.
  context_.status.Check();
  UpdateWriters();
  context_.jobs.UpdateCommandStates();
  UpdateLanguageItems();
}

void MainFrame::OnStatusTick() {
  // A tick whose refresh runs a job of its own (an interrupted write undone when a cartridge
  // is found) pumps events: the ticks that come meanwhile have nothing to add.
  if (ticking_) return;
  ticking_ = true;
  DeviceStatus& status = context_.status;
  RunGuarded(context_.host, [&] {
    if (context_.host.InJob()) {
      if (context_.session.IsOpen()) status.Refresh();
    } else {
      {
        JobScope scope(context_.host);
        status.Refresh();
      }
      status.Check();
      UpdateWriters();
      context_.jobs.UpdateCommandStates();
      if (!std::exchange(ticked_, true)) AddHeldFiles();
    }
  });
  ticking_ = false;
}

void MainFrame::OnCheckStatus() { OnStatusTick(); }

void MainFrame::OnJobStarted() {
  // A job keeps its writer to the end, and its progress line takes the writer pane's room.
  writerChooser_->setEnabled(false);
  writerPane_->setVisible(false);
  phaseKind_ = ~0u;
  progressBar_->setValue(0);
  timeLeft_->setVisible(false);
  timeLeft_->setToolTip(QString());
  hardwareSeconds_.reset();
}

void MainFrame::OnJobEnded() {
  writerChooser_->setEnabled(true);
  progressBar_->setVisible(false);
  timeLeft_->setVisible(false);
  UpdateWriters();
}

void MainFrame::OnHardwareTimeMeasured(double seconds) {
  // On a simulated writer a job runs much faster than on a real one: a job long enough to
  // show progress says how long the real writer would take, until the next job.
  if (phaseKind_ == ~0u) return;
  hardwareSeconds_ = seconds;
  ShowHardwareTime();
}

void MainFrame::ShowHardwareTime() {
  if (!hardwareSeconds_) return;
  timeLeft_->setText(HardwareTimeText(*hardwareSeconds_));
  timeLeft_->setToolTip(tr("The time this job takes on a real writer, as the simulated "
                           "writer models it"));
  timeLeft_->setVisible(true);
  ShowWriterPane();
}

void MainFrame::ForgetHardwareTime() {
  hardwareSeconds_.reset();
  timeLeft_->setVisible(false);
  ShowWriterPane();
}

void MainFrame::OnCartProgress(const ProgressReport& report) {
  // A job reports every 64 KB, hundreds of times a second: drawing each report would cost the
  // job more than the eye gains, so within a step the line is redrawn at most every
  // kProgressRedrawMs; a step's first and last reports are always shown.
  const auto now = std::chrono::steady_clock::now();
  const bool newStep = report.kind != phaseKind_;
  if (!newStep && report.fraction < 1.0 && now - lastProgressShown_ < kProgressRedraw) return;
  const std::optional<std::string> line = FormatProgressLine(report, context_.status.ElapsedMs());
  if (!line) return;
  lastProgressShown_ = now;
  statusBar()->clearMessage();
  statusPane_->setText(QString::fromStdString(*line));
  if (!context_.jobs.running()) return;
  // Each step (erase, write, read back ...) has its own speed: time it from its first report.
  if (newStep) {
    phaseKind_ = report.kind;
    phaseStart_ = now;
  }
  const double fraction = std::clamp(report.fraction, 0.0, 1.0);
  progressBar_->setValue(static_cast<int>(std::lround(fraction * kProgressSteps)));
  progressBar_->setFormat(QString::asprintf("%.0f%%", fraction * 100.0));
  progressBar_->setVisible(true);
  const QString left = TimeLeftText(fraction, std::chrono::duration<double>(now - phaseStart_).count());
  timeLeft_->setText(left);
  timeLeft_->setVisible(!left.isEmpty());
}

void MainFrame::ShowStatus(const std::string& text, int image) {
  // Four times a second the same state is shown again: only a change is drawn, so an idle
  // window costs next to nothing. The pane paints at the next pass of the event loop, which
  // a job's message pump gives it at once.
  const QString shown = QString::fromStdString(text);
  if (statusPane_->text() != shown) {
    statusPane_->setText(shown);
    ShowWriterPane();
  }
  if (image != statusImage_) {
    statusImage_ = image;
    commands_.Get(kCmdStatus).setIcon(toolbarImages_[static_cast<std::size_t>(image)]);
  }
}

void MainFrame::closeEvent(QCloseEvent* event) {
  emit closing();
  QMainWindow::closeEvent(event);
}

void MainFrame::OnUpgrade() { QDesktopServices::openUrl(QUrl(QStringLiteral(QZ_HOME_PAGE))); }

void MainFrame::OnAbout() {
  AboutDialog about(this);
  about.exec();
}

void MainFrame::OnJobLog() {
  JobLogDialog dialog(joblog::JobLog(context_.system.StateFolder()), this);
  dialog.exec();
}

void MainFrame::OnDriverInstall() {
  // The poll stops while the rules are installed and the writer is closed.
  class TimerPoll : public install::StatusPoll {
   public:
    explicit TimerPoll(QTimer& timer) : timer_(timer) {}
    void Stop() override { timer_.stop(); }
    void Start() override { timer_.start(); }

   private:
    QTimer& timer_;
  } poll(context_.jobs.poll());
  // pkexec runs the qz installed beside this program when the rules need root.
  LinuxDriverInstaller installer(LinuxDriverInstaller::DefaultRoot(), context_.system.ProgramFolder(),
                                 QCoreApplication::applicationDirPath().toStdString() + "/qz");
  install::OnDriverInstall(context_.host, context_.session, installer,
                           GetOsKind(context_.system.Version()), &poll);
}

}  // namespace qz::app
