// The main window: status text and toolbar image of every state, the list following the
// cartridge, menu 128's accelerators and enable rules, the progress line, and the state of
// the window while a job runs.
#include <QtTest>

#include <QDesktopServices>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

#include "app_fixture.h"
#include "qz/jobs/layout.h"
#include "qz/link/progress.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"
#include "virtual_writer_menu.h"

namespace qz::app::testing {

using namespace qz::resources;

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheStateOfWriterAndCartridge();
  void writerComingBackWithACartridgeListsItsGames();
  void menuHasEveryItemWithItsAccelerator_data();
  void menuHasEveryItemWithItsAccelerator();
  void commandsFollowTheirEnableRules();
  void progressLineIsFormattedAsTheStatusLine();
  void clicksAndKeysDuringAWriteAreDropped();
  void writerLostDuringAJobIsSearchedForOnlyAfterIt();
  void virtualWriterMenuReachesEveryState();
  void upgradeOpensTheHomePage();
};

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
  Q_OBJECT

 public slots:
  void Open(const QUrl& url) { opened << url; }

 public:
  QList<QUrl> opened;
};

namespace {

const char kFoundEmpty32[] =
    "Found QZ cart (Size : 256.00MB), RomSize remain: 256.00MB, SaverSize remain: 2048KB";

}  // namespace

void MainWindowTest::showsTheStateOfWriterAndCartridge() {
  AppFixture f;
  QCOMPARE(f.frame().statusPane().text(), QString(kFoundEmpty32));
  QCOMPARE(f.frame().statusImage(), 1);
  f.Screenshot(QStringLiteral("empty"));

  QVERIFY(sim::RemoveVirtualCartridge(f.writer()).ok());
  f.Tick();
  QCOMPARE(f.frame().statusPane().text(), QStringLiteral("No QZ cart found"));
  QCOMPARE(f.frame().statusImage(), 0);
  QVERIFY(!f.frame().action(kCmdAddGame)->isEnabled());
  QVERIFY(sim::InsertVirtualCartridge(f.writer()).ok());
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 1);

  // A job starts: the busy image until the next tick.
  f.status().OnOperationStart();
  QCOMPARE(f.frame().statusImage(), 2);
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 1);

  // Unplugged: "No QZWriter found" with image 3, the list emptied once.
  f.view().RebuildListFromCart(kStateCart);
  f.app().context().plug.SetPlugged(false);
  f.Tick();  // the detection fails and drops the handle
  f.Tick();
  QCOMPARE(f.frame().statusPane().text(), QStringLiteral("No QZWriter found"));
  QCOMPARE(f.frame().statusImage(), 3);
  QVERIFY(f.frame().action(kCmdDriverInstall)->isEnabled());
  f.app().context().plug.SetPlugged(true);
  f.Tick();  // found again, shown at the next tick
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 1);
  QVERIFY(!f.frame().action(kCmdDriverInstall)->isEnabled());
}

void MainWindowTest::writerComingBackWithACartridgeListsItsGames() {
  AppFixture f;
  f.CopyDemoGames();
  QTest::keyClick(&f.view(), Qt::Key_F11);
  QCOMPARE(f.view().list().size(), std::size_t{3});
  f.Tick();
  const QString found = f.frame().statusPane().text();

  f.app().context().plug.SetPlugged(false);
  f.Tick();
  f.Tick();
  QCOMPARE(f.view().list().size(), std::size_t{0});
  f.app().context().plug.SetPlugged(true);
  f.Tick();
  f.Tick();
  // Without the rebuild on -1 -> 1 the list would stay empty and the status line would offer
  // the whole cartridge as free.
  QCOMPARE(f.view().list().size(), std::size_t{3});
  QCOMPARE(f.frame().statusPane().text(), found);
  QVERIFY(found != QString(kFoundEmpty32));
}

void MainWindowTest::menuHasEveryItemWithItsAccelerator_data() {
  QTest::addColumn<uint>("id");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QKeySequence>("key");
  const struct {
    std::uint32_t id;
    const char* text;
    int key;
  } items[] = {
      {kCmdAddGame, "&Add Game", Qt::Key_Insert},
      {kCmdRemoveGame, "&Remove Game", Qt::Key_Delete},
      {kCmdDropSaveFile, "&Drop Save File", 0},
      {kCmdWriteAllGames, "&Write All Games", 0},
      {kCmdWriteCurrentGame, "Write &Current Game", 0},
      {kCmdSaveAllGames, "&Save All Games", 0},
      {kCmdSaveCurrentGame, "Save C&urrent Game", Qt::Key_F1},
      {kCmdRomCheck, "ROM Check", 0},
      {kCmdFormat, "&Format", 0},
      {kCmdBackupAllSram, "&Backup All Sram", Qt::Key_F3},
      {kCmdRestoreAllSram, "Restore &All Sram...", 0},
      {kCmdBackupCurrentSram, "Backup &Current Sram", Qt::Key_F2},
      {kCmdRestoreCurrentSram, "&Restore Sram for Current", Qt::Key_F4},
      {kCmdBatteryCheck, "Battery &Check", 0},
      {kCmdSramCheck, "Sram Check", 0},
      {kCmdRestoreFromSnapshot, "Restore From &Snapshot...", 0},
      {kCmdBasicOptions, "&Basic Options", 0},
      {kCmdKeepSnapshots, "&Keep Save Snapshots", 0},
      {kCmdLanguageDefault, "Default", 0},
      {kCmdLanguageEnglish, "English", 0},
      {kCmdLanguageFrench, "French", 0},
      {kCmdLanguageGerman, "German", 0},
      {kCmdLanguageChinese, "Chinese Simple", 0},
      {kCmdDriverInstall, "&Driver Install", 0},
      {kCmdUpgrade, "&Upgrade", 0},
      {kCmdAbout, "&About QZClient...", 0},
  };
  for (const auto& item : items) {
    QTest::newRow(item.text) << uint(item.id) << QString(item.text)
                             << (item.key != 0 ? QKeySequence(item.key) : QKeySequence());
  }
}

void MainWindowTest::menuHasEveryItemWithItsAccelerator() {
  QFETCH(uint, id);
  QFETCH(QString, text);
  QFETCH(QKeySequence, key);
  AppFixture f;
  QAction* action = f.frame().action(id);
  QVERIFY(action != nullptr);
  QCOMPARE(action->text(), text);
  QCOMPARE(action->shortcut(), key);
  QVERIFY(!action->statusTip().isEmpty());
}

void MainWindowTest::commandsFollowTheirEnableRules() {
  AppFixture f;
  MainFrame& w = f.frame();
  const auto enabled = [&](std::uint32_t id) { return w.action(id)->isEnabled(); };
  // An empty list on a known cartridge.
  QVERIFY(enabled(kCmdAddGame));
  QVERIFY(!enabled(kCmdRemoveGame));
  QVERIFY(!enabled(kCmdWriteAllGames));
  QVERIFY(!enabled(kCmdSaveCurrentGame));
  QVERIFY(!enabled(kCmdBackupCurrentSram));
  QVERIFY(!enabled(kCmdRestoreCurrentSram));
  for (const std::uint32_t always : {kCmdRomCheck, kCmdFormat, kCmdBatteryCheck, kCmdSramCheck,
                                     kCmdRestoreFromSnapshot, kCmdKeepSnapshots, kCmdBasicOptions,
                                     kCmdUpgrade, kCmdAbout}) {
    QVERIFY2(enabled(always), qPrintable(w.action(always)->text()));
  }
  // Every game's save or image needs games on the cartridge.
  for (const std::uint32_t none : {kCmdSaveAllGames, kCmdBackupAllSram, kCmdRestoreAllSram, kCmdDropSaveFile}) {
    QVERIFY2(!enabled(none), qPrintable(w.action(none)->text()));
  }
  for (const std::uint32_t never : {kCmdWriteCurrentGame, kCmdDriverInstall}) {
    QVERIFY2(!enabled(never), qPrintable(w.action(never)->text()));
  }
  // A new file listed: Remove and Write All; written and selected: the commands on its game.
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000));
  f.jobs().UpdateCommandStates();
  QVERIFY(enabled(kCmdRemoveGame));
  QVERIFY(enabled(kCmdWriteAllGames));
  QVERIFY(!enabled(kCmdSaveCurrentGame));
  w.action(kCmdWriteAllGames)->trigger();
  QVERIFY(!enabled(kCmdWriteAllGames));
  QVERIFY(!enabled(kCmdSaveCurrentGame));
  f.view().selectRow(0);
  for (const std::uint32_t onGame : {kCmdSaveCurrentGame, kCmdBackupCurrentSram, kCmdRestoreCurrentSram}) {
    QVERIFY2(enabled(onGame), qPrintable(w.action(onGame)->text()));
  }
  // The toolbar's buttons are the same commands.
  QCOMPARE(w.toolButton(kCmdWriteAllGames)->defaultAction(), w.action(kCmdWriteAllGames));
  QCOMPARE(w.toolButton(kCmdAddGame)->text(), QStringLiteral("Add"));
  QCOMPARE(w.toolButton(kCmdRemoveGame)->text(), QStringLiteral("Remove"));
  QCOMPARE(w.toolButton(kCmdWriteAllGames)->text(), QStringLiteral("Write All"));
  QCOMPARE(w.toolButton(kCmdStatus)->text(), QStringLiteral("Status"));
  QCOMPARE(w.toolButton(kCmdStatus)->toolTip(), QStringLiteral("Status"));
}

void MainWindowTest::progressLineIsFormattedAsTheStatusLine() {
  AppFixture f;
  ProgressReport report;
  report.kind = ProgressWrite;
  report.fraction = 0.5;
  report.totalBytes = 4194304;
  report.text = "DEMO ALPHA";
  f.jobs().Run(kCmdWriteAllGames, [&] {
    f.status().OnOperationStart();
    f.frame().OnCartProgress(report);
    QCOMPARE(f.frame().statusPane().text(),
             QStringLiteral("Current write progress : 50.00% [16.00M / 32.00M]     Game : DEMO ALPHA\t\t0 sec"));
    QVERIFY(f.frame().progressBar().isVisible());
    QCOMPARE(f.frame().progressBar().text(), QStringLiteral("50%"));
    report.kind = ProgressSramVerify;
    f.frame().OnCartProgress(report);
    QCOMPARE(f.frame().statusPane().text(), QStringLiteral("SRAM verify progress : 50.00%"));
  });
  QVERIFY(!f.frame().progressBar().isVisible());
  QCOMPARE(TimeLeftText(0.25, 10.0), QStringLiteral("0:30 left"));
  QCOMPARE(TimeLeftText(0.0, 10.0), QString());
}

void MainWindowTest::clicksAndKeysDuringAWriteAreDropped() {
  AppFixture f;
  f.view().AddRomFile(f.MakeRom("big.gba", "BIG", 0x400000));
  f.jobs().UpdateCommandStates();
  TestHost& host = f.host();
  int ticksBusy = 0;
  bool grabbed = false;
  host.onPump = [&] {
    if (host.pumps == 20) {
      // The user clicks Write All again, presses Insert (Add Game) and tries to close.
      QTest::mouseClick(f.frame().toolButton(kCmdWriteAllGames), Qt::LeftButton);
      QTest::keyClick(&f.view(), Qt::Key_Insert);
      f.frame().close();
      // The status poll keeps running during the job: it answers busy and leaves the list
      // (the job's entries) alone.
      f.Tick();
      if (f.status().CurrentState() == kStateBusy && f.view().list().size() == 1) ++ticksBusy;
    }
    if (host.pumps == 40 && !grabbed) {
      grabbed = true;
      f.Screenshot(QStringLiteral("write-in-progress"));
      QVERIFY(f.frame().statusPane().text().startsWith(QStringLiteral("Current write progress : ")));
    }
  };
  f.frame().action(kCmdWriteAllGames)->trigger();
  host.onPump = nullptr;
  QVERIFY(host.droppedEvents() >= 4);
  QCOMPARE(ticksBusy, 1);
  QVERIFY(host.dialogs.empty());  // Add Game's file dialog never opened
  QVERIFY(f.frame().isVisible());
  QVERIFY(f.view().list().entries()[0].onCard);
  // Written once: the cartridge holds the loader and one game.
  QCOMPARE(f.Directory().games.size(), std::size_t{1});
  // After the job input reaches the window again.
  const int dropped = host.droppedEvents();
  QTest::mouseClick(f.frame().toolButton(kCmdStatus), Qt::LeftButton);
  QCOMPARE(host.droppedEvents(), dropped);
}

void MainWindowTest::writerLostDuringAJobIsSearchedForOnlyAfterIt() {
  AppFixture f;
  f.view().AddRomFile(f.MakeRom("big.gba", "BIG", 0x400000));
  TestHost& host = f.host();
  PlugSwitchDeviceIo& plug = f.app().context().plug;
  bool reconnectedDuringJob = false;
  bool waited = false;
  host.onPump = [&] {
    if (host.pumps == 10) plug.SetPlugged(false);
    if (host.pumps > 10 && !f.session().IsOpen() && !waited) {
      waited = true;
      plug.SetPlugged(true);  // back at once, while the job still runs
      f.Tick();
      f.Tick();
      reconnectedDuringJob = f.session().IsOpen();
    }
  };
  f.frame().action(kCmdWriteAllGames)->trigger();
  host.onPump = nullptr;
  QVERIFY(waited);
  // The rest of the job must not go to a writer found in the middle of it.
  QVERIFY(!reconnectedDuringJob);
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 3);
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 1);
}

void MainWindowTest::virtualWriterMenuReachesEveryState() {
  AppFixture f;
  VirtualWriterMenu* menu = f.frame().virtualWriterMenu();
  QVERIFY(menu != nullptr);
  menu->UpdateItems();
  QVERIFY(!menu->insertAction().isEnabled());
  menu->removeAction().trigger();
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 0);
  menu->UpdateItems();
  QVERIFY(menu->insertAction().isEnabled());
  menu->insertAction().trigger();
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 1);

  menu->deadBatteryAction().trigger();
  QVERIFY(sim::ReadVirtualFolder(f.writer())->faults.deadBattery);
  menu->unplugAction().trigger();
  f.Tick();
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 3);
  menu->unplugAction().trigger();
  f.Tick();
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 1);

  // Export: nothing written yet (an erased flash) is refused; after a write the image is saved.
  const QString image = QString::fromStdString((f.files() / "cart.gba").string());
  f.host().files.push_back({image});
  menu->exportAction().trigger();
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Error"));
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000));
  f.frame().action(kCmdWriteAllGames)->trigger();
  f.host().files.push_back({image});
  menu->exportAction().trigger();
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Success"));
  QCOMPARE(std::filesystem::file_size(image.toStdString()), std::uintmax_t{0x10000});
}

void MainWindowTest::upgradeOpensTheHomePage() {
  AppFixture f;
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
  f.frame().action(kCmdUpgrade)->trigger();
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QCOMPARE(catcher.opened.size(), 1);
  QVERIFY(catcher.opened[0].isValid());
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::MainWindowTest)
#include "main_window_test.moc"
