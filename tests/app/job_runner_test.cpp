// The job runner between the main window and the list view: what it tells of a job, the
// status poll a dialog on an entry stops, and the enable rules that both follow.
#include <QtTest>

#include <QDialog>
#include <QStatusBar>

#include "app_fixture.h"
#include "guard.h"
#include "qz/resources/strings.h"
#include "texts.h"

namespace qz::app::testing {

using namespace qz::resources;

class JobRunnerTest : public QObject {
  Q_OBJECT

 private slots:
  void aJobIsToldFromStartToEnd_data();
  void aJobIsToldFromStartToEnd();
  void aDialogOnAnEntryStopsThePollOnlyWhileItIsOpen_data();
  void aDialogOnAnEntryStopsThePollOnlyWhileItIsOpen();
  void windowAndListFollowTheEnableRulesSignal();
};

namespace {

enum class JobEnd { kDone, kThrows, kWriterUnplugged };

// The runner's signals, one word each, in the order they came.
void Record(JobRunner& jobs, QObject& context, QStringList& told) {
  QObject::connect(&jobs, &JobRunner::jobStarted, &context, [&] { told << QStringLiteral("started"); });
  QObject::connect(&jobs, &JobRunner::jobEnded, &context, [&] { told << QStringLiteral("ended"); });
  QObject::connect(&jobs, &JobRunner::hardwareTimeMeasured, &context, [&] { told << QStringLiteral("timed"); });
  QObject::connect(&jobs, &JobRunner::commandStatesChanged, &context, [&] { told << QStringLiteral("rules"); });
}

}  // namespace

void JobRunnerTest::aJobIsToldFromStartToEnd_data() {
  QTest::addColumn<JobEnd>("end");
  QTest::addColumn<QStringList>("told");
  QTest::newRow("done") << JobEnd::kDone << QStringList{"started", "ended", "timed", "rules"};
  // The caller's guard shows the exception: nothing after the job's end is told.
  QTest::newRow("throws") << JobEnd::kThrows << QStringList{"started", "ended"};
  // A job that lost its writer did not reach its end: its time says nothing. (The idle check
  // after it empties the list, whose change runs the rules too.)
  QTest::newRow("writer unplugged")
      << JobEnd::kWriterUnplugged << QStringList{"started", "ended", "rules", "rules"};
}

void JobRunnerTest::aJobIsToldFromStartToEnd() {
  QFETCH(JobEnd, end);
  QFETCH(QStringList, told);
  AppFixture f;
  QObject context;
  QStringList heard;
  Record(f.jobs(), context, heard);
  bool runningInside = false;
  const bool finished = RunGuarded(f.host(), [&] {
    f.jobs().Run(resources::kCmdSramCheck, [&] {
      runningInside = f.jobs().running() && f.host().InJob();
      if (end == JobEnd::kThrows) throw std::runtime_error("the cartridge went away");
      if (end == JobEnd::kWriterUnplugged) {
        f.app().context().plug.SetPlugged(false);
        f.status().Refresh();
      }
    });
  });
  QCOMPARE(finished, end != JobEnd::kThrows);
  QVERIFY(runningInside);
  QVERIFY(!f.jobs().running());
  QVERIFY(!f.host().InJob());
  QCOMPARE(heard, told);
}

void JobRunnerTest::aDialogOnAnEntryStopsThePollOnlyWhileItIsOpen_data() {
  QTest::addColumn<bool>("polling");
  QTest::newRow("poll running") << true;
  QTest::newRow("poll stopped") << false;
}

void JobRunnerTest::aDialogOnAnEntryStopsThePollOnlyWhileItIsOpen() {
  QFETCH(bool, polling);
  AppFixture f;
  QTimer& poll = f.jobs().poll();
  if (polling) poll.start();
  QDialog dialog(&f.frame());
  bool pollingWhileOpen = true;
  // Runs in the dialog's own event loop, as soon as it is open.
  QTimer::singleShot(0, &dialog, [&] {
    pollingWhileOpen = poll.isActive();
    dialog.accept();
  });
  QCOMPARE(f.jobs().ExecWithPollStopped(dialog), int(QDialog::Accepted));
  QVERIFY(!pollingWhileOpen);
  QCOMPARE(poll.isActive(), polling);
  poll.stop();
}

// A change the list's model did not see (a game marked as written behind its back): the rules
// run again only when asked, and then in the view (the list's commands) and in the window (its
// own commands) alike; the view's hint reaches the window's status bar.
void JobRunnerTest::windowAndListFollowTheEnableRulesSignal() {
  AppFixture f;
  QVERIFY(f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000)).ok());
  QVERIFY(f.frame().action(kCmdWriteAllGames)->isEnabled());
  f.view().list().entries()[0].onCard = true;
  f.frame().action(kCmdAbout)->setEnabled(false);
  QVERIFY(f.frame().action(kCmdWriteAllGames)->isEnabled());
  f.jobs().UpdateCommandStates();
  QVERIFY(!f.frame().action(kCmdWriteAllGames)->isEnabled());
  QVERIFY(f.frame().action(kCmdAbout)->isEnabled());

  f.view().list().entries()[0].onCard = false;
  f.view().selectRow(0);
  QCOMPARE(f.frame().statusBar()->currentMessage(), Text(kStrSelectionNotOnCartridge));
  f.view().clearSelection();
  QVERIFY(f.frame().statusBar()->currentMessage().isEmpty());
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::JobRunnerTest)
#include "job_runner_test.moc"
