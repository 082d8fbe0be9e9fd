// An exception thrown under a command, a drop or a job never ends the manager: it shows an
// "Error" box naming the cause, and the window, its list and its state go on as before.
#include <system_error>

#include <QMimeData>
#include <QProgressBar>
#include <QtTest>

#include "app_fixture.h"
#include "guard.h"
#include "qz/joblog/job_log.h"
#include "qz/resources/strings.h"
#include "texts.h"

namespace qz::app::testing {

using namespace qz::resources;

class ErrorsTest : public QObject {
  Q_OBJECT

 private slots:
  void addingWithoutATemporaryFolderSaysSoAndKeepsTheList();
  void aJobThatThrowsEndsAsAJobThatEnded();
};

namespace {

// Writes one game onto the cartridge, so that the list of a later run holds it.
void WriteOneGame(AppFixture& f) {
  f.view().AddRomFile(f.MakeRom("game.gba", "GAME", 0x40000));
  f.frame().action(kCmdWriteAllGames)->trigger();
  QVERIFY(f.host().boxes.empty());
}

void Drop(MainFrame& frame, const std::filesystem::path& file) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
  const QPoint at = frame.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&frame, &enter);
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&frame, &drop);
}

}  // namespace

// Every added file is first unpacked into the process's private temporary folder; a TMPDIR
// where none can be made is what an installed manager met on a broken system.
void ErrorsTest::addingWithoutATemporaryFolderSaysSoAndKeepsTheList() {
  AppFixture f;
  WriteOneGame(f);
  f.Stop();
  f.SetTempParent("/nonexistent/qz-test");
  f.Start();
  QCOMPARE(f.view().list().size(), std::size_t{1});
  const auto rom = f.MakeRom("other.gba", "OTHER", 0x8000);

  // Add, a drop and the files given on the command line: each one box, and nothing else.
  const std::function<void()> ways[] = {
      [&] {
        f.host().files = {{QString::fromStdString(rom.string())}};
        f.frame().action(kCmdAddGame)->trigger();
      },
      [&] { Drop(f.frame(), rom); },
      [&] { f.frame().AddFiles({QString::fromStdString(rom.string())}); },
  };
  QVERIFY(f.host().boxes.empty());
  QVERIFY(f.frame().action(kCmdAddGame)->isEnabled());
  for (const auto& way : ways) {
    f.host().boxes.clear();
    way();
    QCOMPARE(f.host().boxes.size(), std::size_t{1});
    const ShownBox& box = f.host().boxes.front();
    QCOMPARE(box.caption, Text(kStrErrorCaption));
    QVERIFY2(box.text.contains(QStringLiteral("/nonexistent/qz-test")), qPrintable(box.text));
    QCOMPARE(f.view().list().size(), std::size_t{1});
    QCOMPARE(f.view().model().rowCount(), 1);
  }
  // The window goes on: it ticks, takes commands and closes as usual.
  QVERIFY(f.frame().isVisible());
  f.Tick();
  QVERIFY(f.frame().action(kCmdAddGame)->isEnabled());
  QVERIFY(!f.host().InJob());
  f.Screenshot(QStringLiteral("error-no-temporary-folder"));
}

void ErrorsTest::aJobThatThrowsEndsAsAJobThatEnded() {
  AppFixture f;
  bool afterTheJob = false;
  const bool finished = RunGuarded(f.host(), [&] {
    f.jobs().Run(resources::kCmdSramCheck, [&] {
      QVERIFY(f.jobs().running());
      QVERIFY(f.host().InJob());
      throw std::system_error(EIO, std::generic_category(), "reading the cartridge");
    });
    afterTheJob = true;
  });
  QVERIFY(!finished);
  QVERIFY(!afterTheJob);  // the command stopped where the job threw
  QVERIFY(!f.jobs().running());
  QVERIFY(!f.host().InJob());
  QVERIFY(!f.frame().progressBar().isVisible());
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QVERIFY2(f.host().boxes[0].text.contains(QStringLiteral("reading the cartridge")),
           qPrintable(f.host().boxes[0].text));
  // Its line in the job log says so.
  const std::vector<joblog::JobRecord> logged = joblog::JobLog(f.system().StateFolder()).Last(0);
  QCOMPARE(logged.size(), std::size_t{1});
  QCOMPARE(logged[0].command, std::string("sram-check"));
  QCOMPARE(logged[0].outcome, std::string("failed"));
  // Input reaches the window again: the status tick runs and shows the cartridge.
  f.Tick();
  QCOMPARE(f.status().CurrentState(), int{kStateCart});
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::ErrorsTest)
#include "errors_test.moc"
