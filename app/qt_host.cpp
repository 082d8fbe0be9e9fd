#include "qt_host.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWindow>

#include "texts.h"

namespace qz::app {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// True when `object` belongs to the modal box or dialog on top, if one is open.
bool InActiveModal(QObject* object) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr) return false;
  if (auto* widget = qobject_cast<QWidget*>(object)) return widget == modal || modal->isAncestorOf(widget);
  if (auto* window = qobject_cast<QWindow*>(object)) return window == modal->windowHandle();
  return false;
}

QMessageBox::Icon BoxIcon(Icon icon) {
  switch (icon) {
    case Icon::kError: return QMessageBox::Critical;
    case Icon::kQuestion: return QMessageBox::Question;
    case Icon::kWarning: return QMessageBox::Warning;
    case Icon::kInformation: return QMessageBox::Information;
    case Icon::kNone: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons BoxButtons(Buttons buttons) {
  switch (buttons) {
    case Buttons::kOk: return QMessageBox::Ok;
    case Buttons::kOkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::kYesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::kYesNo: return QMessageBox::Yes | QMessageBox::No;
  }
  return QMessageBox::Ok;
}

Answer AnswerOf(int button) {
  switch (button) {
    case QMessageBox::Yes: return Answer::kYes;
    case QMessageBox::No: return Answer::kNo;
    case QMessageBox::Cancel: return Answer::kCancel;
    default: return Answer::kOk;
  }
}

}  // namespace

QtHost::QtHost() = default;

QtHost::~QtHost() {
  if (jobDepth_ > 0) qApp->removeEventFilter(this);
}

Answer QtHost::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                          Icon icon) {
  if (icon == Icon::kError) ++errorBoxes_;
  const Answer answer = ShowBox(QString::fromStdString(text), QString::fromStdString(caption), buttons, icon);
  if (answer == Answer::kNo || answer == Answer::kCancel) ++refusals_;
  return answer;
}

Answer QtHost::Ask(const Question& question) {
  QString shown = QString::fromStdString(question.text);
  if (swap_ && question.id == QuestionId::kBatterySwap) {
    // A virtual cartridge cannot be pulled by hand while the box is open: do it for the user.
    const Status swapped = swap_();
    shown += QStringLiteral("\n\n") +
             (swapped ? tr("(virtual writer: the cartridge was taken out and put back)")
                      : QString::fromStdString(swapped.message()));
  }
  const Answer answer = ShowBox(shown, QString::fromStdString(question.caption), question.buttons, question.icon);
  if (answer == Answer::kNo || answer == Answer::kCancel) ++refusals_;
  return answer;
}

Answer QtHost::ShowBox(const QString& text, const QString& caption, Buttons buttons, Icon icon) {
  QMessageBox box(BoxIcon(icon), caption, text, BoxButtons(buttons), window_);
  return AnswerOf(box.exec());
}

void QtHost::Progress(const ProgressReport& report) {
  if (progressHandler_) progressHandler_(report);
}

void QtHost::PumpOneMessage() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

QStringList QtHost::ChooseFiles(const FileDialogRequest& request) {
  QFileDialog dialog(window_, request.title);
  if (request.folder) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(request.initialPath);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
  }
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile
                               : (request.multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
  dialog.setDefaultSuffix(request.defaultSuffix);
  dialog.setNameFilters(NameFilters(request.filter));
  const QFileInfo initial(request.initialPath);
  dialog.setDirectory(initial.path());
  if (!initial.fileName().contains(QLatin1Char('*'))) dialog.selectFile(initial.fileName());
  if (dialog.exec() != QDialog::Accepted) return {};
  return dialog.selectedFiles();
}

void QtHost::BeginJob() {
  if (jobDepth_++ == 0) qApp->installEventFilter(this);
}

void QtHost::EndJob() {
  if (--jobDepth_ == 0) qApp->removeEventFilter(this);
}

bool QtHost::eventFilter(QObject* watched, QEvent* event) {
  const bool closing = event->type() == QEvent::Close && watched == window_;
  if ((IsUserInput(event->type()) || closing) && !InActiveModal(watched)) {
    ++dropped_;
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qz::app
