// A first start without hardware: no real writer attached and no virtual writer made yet. The
// window offers to make the default virtual writer, so that a new user can try every command.
#include <QtTest>

#include <fstream>

#include <QLabel>
#include <QMenuBar>

#include "app_fixture.h"
#include "qz/platform/testing/scoped_env.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"
#include "qz_test/scratch_dir.h"

namespace qz::app::testing {

class FirstStartTest : public QObject {
  Q_OBJECT

 private slots:
  void offersTheDefaultVirtualWriter_data();
  void offersTheDefaultVirtualWriter();
  void aFolderThatCannotBeMadeIsNamed();
};

namespace {

// No USB on this machine: no real writer can be attached.
Result<std::unique_ptr<DeviceIo>> NoUsb() { return Status::Fail("no USB"); }

// The user's folders of a first start, and the manager started in them.
struct FirstStart {
  qz_test::ScratchDir dir;
  qz::testing::ScopedEnv data{"XDG_DATA_HOME", (dir / "data").c_str()};
  TestHost* host = nullptr;
  std::unique_ptr<ClientApp> app;

  std::filesystem::path DefaultWriter() const { return dir / "data" / "QZClient" / "virtual-writer"; }

  void Start(std::deque<Answer> answers) {
    auto testHost = std::make_unique<TestHost>();
    host = testHost.get();
    host->answers = std::move(answers);
    ClientOptions options;
    options.settingsFolder = dir / "settings";
    options.realWriters = NoUsb;
    auto system = std::make_unique<qz::testing::FakeSystem>();
    system->SetProgramFolder(dir / "program");
    Result<std::unique_ptr<ClientApp>> started =
        ClientApp::Start(options, std::move(testHost), std::move(system));
    QVERIFY2(started.ok(), started.message().c_str());
    app = std::move(*started);
    app->context().jobs.poll().stop();
  }

  bool MenuBarHas(const QString& title) const {
    const QList<QAction*> menus = app->frame().menuBar()->actions();
    return std::any_of(menus.begin(), menus.end(), [&](QAction* menu) { return menu->text() == title; });
  }
};

}  // namespace

void FirstStartTest::offersTheDefaultVirtualWriter_data() {
  QTest::addColumn<bool>("madeBefore");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("offered");
  QTest::addColumn<bool>("writerFound");
  QTest::newRow("accepted") << false << static_cast<int>(Answer::kYes) << true << true;
  QTest::newRow("declined") << false << static_cast<int>(Answer::kNo) << true << false;
  QTest::newRow("made before: nothing to offer") << true << static_cast<int>(Answer::kNo) << false << true;
}

void FirstStartTest::offersTheDefaultVirtualWriter() {
  QFETCH(bool, madeBefore);
  QFETCH(int, answer);
  QFETCH(bool, offered);
  QFETCH(bool, writerFound);
  FirstStart start;
  const qz::testing::ScopedEnv home{"HOME", start.dir.path().c_str()};
  if (madeBefore) {
    QVERIFY(sim::CreateVirtualFolder(start.DefaultWriter(), 0x1000000, sim::CartridgeModel::kFirst).ok());
  }
  start.Start({static_cast<Answer>(answer)});
  start.app->frame().OnStatusTick();  // the first tick of the poll

  const bool asked = !start.host->boxes.empty() &&
                     start.host->boxes.front().text.contains(QString::fromStdString(start.DefaultWriter().string()));
  QCOMPARE(asked, offered);
  if (offered) {
    QCOMPARE(start.host->boxes.size(), std::size_t{1});
    QCOMPARE(start.host->boxes.front().caption, QStringLiteral("No QZWriter found"));
    QCOMPARE(start.host->boxes.front().buttons, Buttons::kYesNo);
  }
  // Accepted, the writer and its cartridge are there at once, with the bench menu; declined,
  // nothing is made and the window says what it said before.
  QCOMPARE(std::filesystem::exists(start.DefaultWriter()), writerFound);
  QCOMPARE(start.app->context().session.IsOpen(), writerFound);
  QCOMPARE(start.app->frame().virtualWriterMenu() != nullptr, writerFound);
  QCOMPARE(start.app->frame().statusPane().text().startsWith(QStringLiteral("Found QZ cart")), writerFound);
  // The status bar names the writer the default device found: the default folder's.
  QCOMPARE(start.app->frame().writerPane().isVisibleTo(&start.app->frame()), writerFound);
  if (writerFound) {
    QVERIFY(start.app->frame().action(resources::kCmdAddGame)->isEnabled());
    QCOMPARE(start.app->frame().writerPane().toolTip(),
             QStringLiteral("Writer: virtual (~/data/QZClient/virtual-writer)"));
  } else {
    QCOMPARE(start.app->frame().statusPane().text(), QStringLiteral("No QZWriter found"));
  }
}

// A data folder that cannot take the writer (a file where the folder would be): the error
// names the folder and the reason, and the manager goes on without a writer.
void FirstStartTest::aFolderThatCannotBeMadeIsNamed() {
  FirstStart start;
  std::filesystem::create_directories(start.dir / "data");
  std::ofstream(start.dir / "data" / "QZClient") << "not a folder";
  start.Start({Answer::kYes});
  QCOMPARE(start.host->boxes.size(), std::size_t{2});
  const ShownBox& error = start.host->boxes.back();
  QCOMPARE(error.caption, QStringLiteral("Error"));
  QVERIFY2(error.text.contains(QString::fromStdString(start.DefaultWriter().string())), qPrintable(error.text));
  QVERIFY(!start.app->context().session.IsOpen());
  QCOMPARE(start.app->frame().virtualWriterMenu(), nullptr);
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::FirstStartTest)
#include "first_start_test.moc"
