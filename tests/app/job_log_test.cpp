// The job log in the manager: each job's line (command, games, outcome, writer, times), and
// the Help menu's dialog that shows it.
#include <QtTest>

#include <QTableWidget>

#include "app_fixture.h"
#include "job_log_view.h"
#include "qz/joblog/job_log.h"
#include "qz/resources/strings.h"
#include "virtual_writer_menu.h"

namespace qz::app::testing {

using namespace qz::resources;

class JobLogTest : public QObject {
  Q_OBJECT

 private slots:
  void eachJobLeavesItsLine();
  void helpMenuShowsTheLog();
};

namespace {

std::vector<joblog::JobRecord> Logged(AppFixture& f) {
  return joblog::JobLog(f.system().StateFolder()).Last(0);
}

}  // namespace

void JobLogTest::eachJobLeavesItsLine() {
  AppFixture f;
  const auto game = f.MakeRom("a.gba", "ALPHA", 0x40000);
  f.host().files = {{QString::fromStdString(game.string())}};
  f.frame().action(kCmdAddGame)->trigger();
  QVERIFY(Logged(f).empty());  // adding to the list is no job
  f.frame().action(kCmdWriteAllGames)->trigger();
  f.frame().action(kCmdSramCheck)->trigger();
  // The save RAM lost when the cartridge is out: the battery check fails, in a box.
  f.frame().virtualWriterMenu()->deadBatteryAction().trigger();
  f.frame().action(kCmdBatteryCheck)->trigger();
  // A question answered No.
  f.host().answers = {Answer::kNo};
  f.frame().action(kCmdFormat)->trigger();

  const std::vector<joblog::JobRecord> lines = Logged(f);
  QCOMPARE(lines.size(), std::size_t{4});
  const char* commands[] = {"write", "sram-check", "battery-check", "format"};
  // The names qz logs: a check that found nothing wrong passed.
  const char* outcomes[] = {"done", "passed", "failed", "declined"};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    QCOMPARE(lines[i].command, std::string(commands[i]));
    QCOMPARE(lines[i].outcome, std::string(outcomes[i]));
    QCOMPARE(lines[i].writer, f.session().WriterName());
    QVERIFY(!lines[i].writer.empty());
  }
  QCOMPARE(lines[0].games, std::vector<std::string>{"ALPHA"});
  QVERIFY(lines[1].games.empty());
  // A write long enough to show progress has its time on a real writer.
  QVERIFY(lines[0].hardwareSeconds && *lines[0].hardwareSeconds > 0.5);

  // The writer pulled before the poll noticed: the job finds it gone.
  f.frame().virtualWriterMenu()->unplugAction().trigger();
  f.frame().action(kCmdSramCheck)->trigger();
  const std::vector<joblog::JobRecord> after = Logged(f);
  QCOMPARE(after.size(), std::size_t{5});
  QCOMPARE(after.back().outcome, std::string("writer-lost"));
  QVERIFY(!after.back().hardwareSeconds);
}

void JobLogTest::helpMenuShowsTheLog() {
  AppFixture f;
  joblog::JobRecord record;
  record.time = 1767348672;
  record.writer = "virtual:/w";
  record.command = "write";
  record.games = {"ALPHA", "BRAVO"};
  record.outcome = "done";
  record.seconds = 1.5;
  record.hardwareSeconds = 245;
  joblog::JobLog log(f.system().StateFolder());
  QVERIFY(log.Append(record).ok());
  record.hardwareSeconds.reset();
  record.outcome = "failed";
  QVERIFY(log.Append(record).ok());

  QAction* item = f.frame().action(kCmdJobLog);
  QVERIFY(item->isEnabled());
  QCOMPARE(item->text(), QStringLiteral("&Job Log..."));
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<JobLogDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Job Log"));
    QTableWidget& table = dialog->table();
    QCOMPARE(table.rowCount(), 2);
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Time (UTC)"));
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("2026-01-02T10:11:12Z"));
    QCOMPARE(table.item(0, 3)->text(), QStringLiteral("ALPHA, BRAVO"));
    QCOMPARE(table.item(0, 6)->text(), QStringLiteral("245.00"));
    QCOMPARE(table.item(1, 4)->text(), QStringLiteral("failed"));
    QCOMPARE(table.item(1, 6)->text(), QString());
    shown = true;
    dialog->reject();
  });
  item->trigger();
  QVERIFY(shown);
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::JobLogTest)
#include "job_log_test.moc"
