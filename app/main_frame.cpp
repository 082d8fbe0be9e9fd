#include "main_frame.h"

#include <algorithm>
#include <cmath>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDropEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "about_dialog.h"
#include "client_view.h"
#include "main_menu.h"
#include "qz/install/driver_install.h"
#include "qz/jobs/save_files.h"
#include "qz/link/progress.h"
#include "qz/platform/linux_driver_installer.h"
#include "qz/platform/os_kind.h"
#include "qz/resources/strings.h"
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
constexpr auto kProgressRedraw = std::chrono::milliseconds(50);

}  // namespace

QString TimeLeftText(double fraction, double secondsInStep) {
  if (fraction <= 0.0 || secondsInStep <= 0.0) return {};
  const long left = std::lround(secondsInStep * (1.0 - std::min(fraction, 1.0)) / fraction);
  return QCoreApplication::translate("MainFrame", "%1:%2 left")
      .arg(left / 60)
      .arg(left % 60, 2, 10, QLatin1Char('0'));
}

MainFrame::MainFrame(ClientContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context) {
  setWindowIcon(ProgramIcon());
  for (int i = 0; i < kToolbarImageCount; ++i) toolbarImages_[static_cast<std::size_t>(i)] = ToolbarImage(i);
  actions_ = BuildMainMenu(*menuBar());
  // The Status command has no menu item: it exists for the toolbar alone.
  auto* status = new QAction(this);
  status->setProperty("commandId", kCmdStatus);
  status->setStatusTip(CommandText(kCmdStatus, CommandPart::kPrompt));
  status->setToolTip(CommandText(kCmdStatus, CommandPart::kToolTip));
  actions_[kCmdStatus] = status;
  if (context_.virtualFolder) {
    virtualMenu_ = new VirtualWriterMenu(context_, *context_.virtualFolder, this);
    menuBar()->insertMenu(menuBar()->actions().back(), virtualMenu_);
  }
  CreateToolBar();
  CreateStatusBar();
  context_.link.SetStatusSink(this);
  context_.host.SetWindow(this);
  context_.host.SetProgressHandler([this](const ProgressReport& report) { OnCartProgress(report); });
  context_.link.SetProgressTarget(&context_.host);
  context_.link.SetProgressRange(0.0, 1.0);
  statusTimer_.setInterval(kStatusPollMs);
  connect(&statusTimer_, &QTimer::timeout, this, &MainFrame::OnStatusTick);
  statusTimer_.start();

  // The view reads its settings and makes the list.
  view_ = new ClientView(context_, *this, this);
  setCentralWidget(view_);
  context_.link.SetStateChangeHandler([this](int state) { view_->RebuildListFromCart(state); });
  ConnectCommands();
  UpdateCommandStates();
  setAcceptDrops(true);
  resize(900, 480);
}

MainFrame::~MainFrame() {
  statusTimer_.stop();
  context_.link.SetStateChangeHandler(nullptr);
  context_.link.SetStatusSink(nullptr);
  context_.link.SetProgressTarget(nullptr);
  context_.host.SetProgressHandler(nullptr);
  delete view_;
  view_ = nullptr;
  WriteLanguage(context_.registry, language_);
}

namespace {

bool HasLocalFile(const QMimeData* data) {
  if (data == nullptr) return false;
  const QList<QUrl> urls = data->urls();
  return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

}  // namespace

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (HasLocalFile(event->mimeData())) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
  if (!HasLocalFile(event->mimeData())) return;
  event->acceptProposedAction();
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) (void)view_->AddRomFile(url.toLocalFile().toStdString());
  }
}

void MainFrame::CreateToolBar() {
  QToolBar* toolbar = addToolBar(tr("Toolbar"));
  toolbar->setObjectName(QStringLiteral("toolbar"));
  toolbar->setIconSize(QSize(32, 32));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  toolbar->setAllowedAreas(Qt::AllToolBarAreas);
  toolbar->setMovable(true);
  const QFontMetrics metrics(toolbar->font());
  int widest = 0;
  int tallest = 0;
  for (const ToolbarButton& button : kToolbarButtons) {
    const QRect extent = metrics.boundingRect(QRect(0, 0, 32, 16), Qt::AlignLeft | Qt::AlignTop,
                                              CommandText(button.command, CommandPart::kLabel));
    widest = std::max(widest, extent.width());
    tallest = std::max(tallest, extent.height());
  }
  for (const ToolbarButton& button : kToolbarButtons) {
    QAction* action = actions_.at(button.command);
    action->setIcon(toolbarImages_[static_cast<std::size_t>(button.image)]);
    action->setIconText(CommandText(button.command, CommandPart::kLabel));
    toolbar->addAction(action);
    auto* widget = qobject_cast<QToolButton*>(toolbar->widgetForAction(action));
    widget->setMinimumSize(widest + kButtonExtraWidth, tallest + kButtonExtraHeight);
    toolButtons_[button.command] = widget;
  }
  statusImage_ = kToolbarImageStatus;
}

void MainFrame::CreateStatusBar() {
  statusPane_ = new QLabel(this);
  statusPane_->setObjectName(QStringLiteral("statusPane"));
  statusPane_->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(statusPane_, 1);
  progressBar_ = new QProgressBar(this);
  progressBar_->setRange(0, kProgressSteps);
  progressBar_->setFixedWidth(160);
  progressBar_->setVisible(false);
  timeLeft_ = new QLabel(this);
  timeLeft_->setVisible(false);
  statusBar()->addPermanentWidget(progressBar_);
  statusBar()->addPermanentWidget(timeLeft_);
}

QAction* MainFrame::action(std::uint32_t commandId) const {
  const auto it = actions_.find(commandId);
  return it != actions_.end() ? it->second : nullptr;
}

QToolButton* MainFrame::toolButton(std::uint32_t commandId) const {
  const auto it = toolButtons_.find(commandId);
  return it != toolButtons_.end() ? it->second : nullptr;
}

void MainFrame::ConnectCommands() {
  ClientView* view = view_;
  const std::pair<std::uint32_t, std::function<void()>> handlers[] = {
      {kCmdStatus, [this] { OnCheckStatus(); }},
      {kCmdAddGame, [view] { view->OnAddGame(); }},
      {kCmdRemoveGame, [view] { view->RemoveSelected(); }},
      {kCmdWriteAllGames, [view] { view->OnWriteAllGames(); }},
      {kCmdSaveCurrentGame, [view] { view->OnSaveCurrentGame(); }},
      {kCmdRomCheck, [view] { view->OnRomCheck(); }},
      {kCmdFormat, [view] { view->OnFormat(); }},
      {kCmdBackupCurrentSram, [view] { view->OnBackupCurrentSram(); }},
      {kCmdRestoreCurrentSram, [view] { view->OnRestoreCurrentSram(); }},
      {kCmdBatteryCheck, [view] { view->OnBatteryCheck(); }},
      {kCmdSramCheck, [view] { view->OnSramCheck(); }},
      {kCmdBasicOptions, [view] { view->OnOptions(); }},
      {kCmdLanguageEnglish, [this] { SetLanguage(1); }},
      {kCmdDriverInstall, [this] { OnDriverInstall(); }},
      {kCmdUpgrade, [this] { OnUpgrade(); }},
      {kCmdAbout, [this] { OnAbout(); }},
  };
  for (const auto& [id, handler] : handlers) {
    connect(actions_.at(id), &QAction::triggered, this, [handler, this] {
      handler();
      UpdateCommandStates();
    });
  }
  for (QAction* language : {actions_.at(kCmdLanguageDefault), actions_.at(kCmdLanguageEnglish),
                            actions_.at(kCmdLanguageFrench), actions_.at(kCmdLanguageGerman),
                            actions_.at(kCmdLanguageChinese)}) {
    language->setCheckable(true);
  }
}

void MainFrame::UpdateCommandStates() {
  CartLink& link = context_.link;
  const std::uint32_t capacity = link.GetCartCapacity(link.cartId());
  const ListCommands commands = AvailableCommands(link.IsOpen(), capacity, view_->list().entries());
  const std::pair<std::uint32_t, bool> rules[] = {
      {kCmdStatus, true},
      {kCmdAddGame, commands.addGame},
      {kCmdRemoveGame, commands.removeGame},
      {kCmdWriteAllGames, commands.writeAll},
      {kCmdWriteCurrentGame, false},
      {kCmdSaveAllGames, false},
      {kCmdSaveCurrentGame, commands.saveCurrent},
      {kCmdRomCheck, commands.checks},
      {kCmdFormat, commands.checks},
      {kCmdBackupAllSram, false},
      {kCmdBackupCurrentSram, commands.backupSram},
      {kCmdRestoreCurrentSram, commands.restoreSram},
      {kCmdBatteryCheck, commands.checks},
      {kCmdSramCheck, commands.checks},
      {kCmdBasicOptions, true},
      // The translations are their own issue's; until a language file is there only the
      // program's own English can be chosen ("Default" needs the Chinese file).
      {kCmdLanguageDefault, false},
      {kCmdLanguageEnglish, true},
      {kCmdLanguageFrench, false},
      {kCmdLanguageGerman, false},
      {kCmdLanguageChinese, false},
      {kCmdDriverInstall, install::DriverInstallEnabled(link)},
      {kCmdUpgrade, true},
      {kCmdAbout, true},
  };
  for (const auto& [id, enabled] : rules) actions_.at(id)->setEnabled(enabled);
  const std::uint32_t languages[] = {kCmdLanguageDefault, kCmdLanguageEnglish, kCmdLanguageFrench,
                                     kCmdLanguageGerman, kCmdLanguageChinese};
  for (std::uint32_t code = 0; code < std::size(languages); ++code) {
    actions_.at(languages[code])->setChecked(language_ == code);
  }
}

void MainFrame::SetLanguage(std::uint32_t language) {
  language_ = language;
  UpdateCommandStates();
}

void MainFrame::OnStatusTick() {
  // A tick whose refresh runs a job of its own (an interrupted write undone when a cartridge
  // is found) pumps events: the ticks that come meanwhile have nothing to add.
  if (ticking_) return;
  ticking_ = true;
  CartLink& link = context_.link;
  if (context_.host.InJob()) {
    if (link.IsOpen()) link.RefreshDeviceState();
  } else {
    {
      JobScope scope(context_.host);
      link.RefreshDeviceState();
    }
    link.CheckDeviceState();
    UpdateCommandStates();
  }
  ticking_ = false;
}

void MainFrame::OnCheckStatus() { OnStatusTick(); }

void MainFrame::RunJob(const std::function<void()>& job) {
  {
    JobScope scope(context_.host);
    jobRunning_ = true;
    phaseKind_ = ~0u;
    progressBar_->setValue(0);
    job();
    jobRunning_ = false;
    progressBar_->setVisible(false);
    timeLeft_->setVisible(false);
  }
  context_.link.CheckDeviceState();
  UpdateCommandStates();
}

void MainFrame::OnCartProgress(const ProgressReport& report) {
  // A job reports every 64 KB, hundreds of times a second: drawing each report would cost the
  // job more than the eye gains, so within a step the line is redrawn at most every
  // kProgressRedrawMs; a step's first and last reports are always shown.
  const auto now = std::chrono::steady_clock::now();
  const bool newStep = report.kind != phaseKind_;
  if (!newStep && report.fraction < 1.0 && now - lastProgressShown_ < kProgressRedraw) return;
  const std::optional<std::string> line = FormatProgressLine(report, context_.link.ElapsedMs());
  if (!line) return;
  lastProgressShown_ = now;
  statusBar()->clearMessage();
  statusPane_->setText(QString::fromStdString(*line));
  if (!jobRunning_) return;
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
  if (statusPane_->text() != shown) statusPane_->setText(shown);
  if (image != statusImage_) {
    statusImage_ = image;
    actions_.at(kCmdStatus)->setIcon(toolbarImages_[static_cast<std::size_t>(image)]);
  }
}

void MainFrame::closeEvent(QCloseEvent* event) {
  view_->CommitEdit();
  QMainWindow::closeEvent(event);
}

void MainFrame::OnUpgrade() { QDesktopServices::openUrl(QUrl(QStringLiteral(QZ_HOME_PAGE))); }

void MainFrame::OnAbout() {
  AboutDialog about(this);
  about.exec();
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
  } poll(statusTimer_);
  // pkexec runs the qz installed beside this program when the rules need root.
  LinuxDriverInstaller installer(LinuxDriverInstaller::DefaultRoot(), context_.system.ProgramFolder(),
                                 QCoreApplication::applicationDirPath().toStdString() + "/qz");
  install::OnDriverInstall(context_.host, context_.link, installer,
                           GetOsKind(context_.system.Version()), &poll);
}

}  // namespace qz::app
