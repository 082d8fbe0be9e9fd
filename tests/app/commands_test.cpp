// The cartridge commands from the window, each against the virtual writer: the dialogs they
// ask, the questions, the result boxes and what lands on the cartridge or in the file.
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "app_fixture.h"
#include "options_dialog.h"
#include "qz/jobs/sram_jobs.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"
#include "qz_test/gba_image.h"
#include "texts.h"
#include "ui_options_dialog.h"

namespace qz::app::testing {

using namespace qz::resources;

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void savedGameIsTheImageAsStored();
  void saveFileDialogsStartInTheLastFolder();
  void saveIsBackedUpAndRestored();
  void noSelectionShowsTheError();
  void checksShowTheirResult();
  void batteryCheckOnTheVirtualWriterSwapsTheCartridgeItself();
  void overFillingTheCartridgeIsAskedFirst();
  void formatAndRomCheckEmptyTheList();
  void optionsTakeEffectOnOkOnly();
  void writeIsVerifiedAndTimedAsOnAWriter();
};

namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Writes one game and lists the cartridge's games, the first selected.
void WriteOneGame(AppFixture& f, std::size_t size, std::uint32_t saveUnits) {
  f.view().AddRomFile(f.MakeRom("game.gba", "GAME", size));
  f.view().list().SetSaveUnits(0, saveUnits);
  f.frame().action(kCmdWriteAllGames)->trigger();
  f.view().RebuildListFromCart(kStateCart);
  f.view().selectRow(0);
  f.frame().UpdateCommandStates();
}

}  // namespace

void CommandsTest::savedGameIsTheImageAsStored() {
  AppFixture f;
  WriteOneGame(f, 0x40000, 1);
  const std::filesystem::path out = f.files() / "back.gba";
  f.host().files = {{Path(out)}};
  f.frame().action(kCmdSaveCurrentGame)->trigger();
  QVERIFY(f.host().boxes.empty());
  const std::vector<std::uint8_t> read = qz_test::ReadBytes(out);
  QCOMPARE(read.size(), std::size_t{0x40000});
  QCOMPARE(read[0xB6], std::uint8_t{0xCF});  // stamped as a game
  QCOMPARE(read[0x1000], std::uint8_t{0x5A});
}

void CommandsTest::saveFileDialogsStartInTheLastFolder() {
  AppFixture f;
  WriteOneGame(f, 0x8000, 1);
  f.view().settings().lastPath = "/saves/";
  const struct {
    std::uint32_t command;
    bool save;
    const char* suffix;
  } dialogs[] = {{kCmdSaveCurrentGame, true, "gba"},
                 {kCmdBackupCurrentSram, true, "qzf"},
                 {kCmdRestoreCurrentSram, false, "qzf"}};
  for (const auto& dialog : dialogs) {
    f.frame().action(dialog.command)->trigger();  // cancelled: nothing happens
    const FileDialogRequest& request = f.host().dialogs.back();
    QCOMPARE(request.save, dialog.save);
    QCOMPARE(request.defaultSuffix, QString(dialog.suffix));
    QCOMPARE(request.initialPath, QStringLiteral("/saves/*.") + dialog.suffix);
    QCOMPARE(request.filter, app::Text(dialog.suffix == std::string("gba") ? kStrRomFilter : kStrSaveFilter));
  }
  QVERIFY(f.host().boxes.empty());
  // The busy image of a cancelled command stays until the next tick.
  QCOMPARE(f.frame().statusImage(), 2);
  f.Tick();
  QCOMPARE(f.frame().statusImage(), 1);
}

void CommandsTest::saveIsBackedUpAndRestored() {
  AppFixture f;
  WriteOneGame(f, 0x8000, 2);
  // An emulator's 8 KB save restored into the game's two units, then backed up whole.
  const std::filesystem::path sav = f.files() / "emu.sav";
  qz_test::GbaImage::Raw(8192, 0x42).Write(sav);
  f.host().files = {{Path(sav)}};
  f.frame().action(kCmdRestoreCurrentSram)->trigger();
  const std::filesystem::path qzf = f.files() / "backup.qzf";
  f.host().files = {{Path(qzf)}};
  f.frame().action(kCmdBackupCurrentSram)->trigger();
  QVERIFY(f.host().boxes.empty());
  const std::vector<std::uint8_t> saved = qz_test::ReadBytes(qzf);
  QCOMPARE(saved.size(), std::size_t{32768});
  QCOMPARE(saved[8191], std::uint8_t{0x42});
  QCOMPARE(saved[8192], kSramPadByte);

  // A save file that does not exist.
  f.host().files = {{Path(f.files() / "missing.qzf")}};
  f.frame().action(kCmdRestoreCurrentSram)->trigger();
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Error"));
  QVERIFY(f.host().boxes.back().text.contains(QStringLiteral("missing.qzf")));
}

void CommandsTest::noSelectionShowsTheError() {
  AppFixture f;
  WriteOneGame(f, 0x8000, 1);
  f.view().clearSelection();
  f.host().files = {{Path(f.files() / "x.qzf")}};
  f.frame().action(kCmdBackupCurrentSram)->trigger();
  QCOMPARE(f.host().boxes.back().text, QStringLiteral("No rom was selected."));
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Error"));
  QVERIFY(!std::filesystem::exists(f.files() / "x.qzf"));
}

void CommandsTest::checksShowTheirResult() {
  AppFixture f;
  f.frame().action(kCmdSramCheck)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{2});
  QCOMPARE(f.host().boxes[0].text, QStringLiteral("This operation will destroy all saver, do you want to continue?"));
  QCOMPARE(f.host().boxes[0].caption, QStringLiteral("Warning"));
  QCOMPARE(f.host().boxes[1].text, QStringLiteral("Sram verify successfully."));
  QCOMPARE(f.host().boxes[1].caption, QStringLiteral("Success"));
  QVERIFY(std::filesystem::exists(f.program() / "Sram.chk"));

  // Answered No: nothing more happens.
  f.host().answers = {Answer::kNo};
  f.frame().action(kCmdSramCheck)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{3});
}

void CommandsTest::batteryCheckOnTheVirtualWriterSwapsTheCartridgeItself() {
  AppFixture f;
  f.frame().action(kCmdBatteryCheck)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{3});
  QCOMPARE(f.host().boxes[1].caption, QStringLiteral("Battery Check"));
  QVERIFY(f.host().boxes[1].text.contains(QStringLiteral("taken out and put back")));
  QCOMPARE(f.host().boxes[2].text, QStringLiteral("Battery checked successful."));

  QVERIFY(sim::WriteVirtualFaults(f.writer(), {.requests = {}, .corruptUnits = {}, .deadBattery = true}).ok());
  f.frame().action(kCmdBatteryCheck)->trigger();
  QCOMPARE(f.host().boxes.back().text, QStringLiteral("Check battery failed, failed at block 0."));
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Failed"));
}

void CommandsTest::overFillingTheCartridgeIsAskedFirst() {
  AppFixture f(k16MB);
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x800000));
  f.view().AddRomFile(f.MakeRom("b.gba", "BRAVO", 0x7F0000));
  // Adding refuses what does not fit, so the list outgrows the cartridge only when a listed
  // size changes behind it (a list made for a larger cartridge).
  f.view().list().entries()[1].size = 0x900000;
  f.host().answers = {Answer::kNo};
  f.frame().action(kCmdWriteAllGames)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].caption, QStringLiteral("Error"));
  QCOMPARE(f.host().boxes[0].buttons, Buttons::kYesNo);
  QVERIFY(f.host().boxes[0].text.startsWith(QStringLiteral("Total game size is larger than card size.")));
  QVERIFY(!f.view().list().entries()[0].onCard);
}

void CommandsTest::formatAndRomCheckEmptyTheList() {
  AppFixture f(k16MB);
  WriteOneGame(f, 0x8000, 1);
  QCOMPARE(f.view().list().size(), std::size_t{1});
  f.frame().action(kCmdFormat)->trigger();
  QCOMPARE(f.view().list().size(), std::size_t{0});
  f.Tick();
  QCOMPARE(f.frame().statusPane().text(),
           QStringLiteral("Found QZ cart (Size : 128.00MB), RomSize remain: 128.00MB, SaverSize remain: 2048KB"));

  WriteOneGame(f, 0x8000, 1);
  f.frame().action(kCmdRomCheck)->trigger();  // the complete check: every run starts with it
  QCOMPARE(f.host().boxes.back().text, QStringLiteral("ROM verify successfully."));
  QCOMPARE(f.view().list().size(), std::size_t{0});
}

void CommandsTest::optionsTakeEffectOnOkOnly() {
  AppFixture f;
  const auto run = [&](bool untick, bool ok) {
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      if (untick) dialog->ui().useBootLoader->setChecked(false);
      (ok ? dialog->ui().okButton : dialog->ui().cancelButton)->click();
    });
    f.frame().action(kCmdBasicOptions)->trigger();
  };
  run(true, false);
  QCOMPARE(f.view().settings().useBootLoader, 1u);
  run(true, true);
  QCOMPARE(f.view().settings().useBootLoader, 0u);
  QCOMPARE(f.view().settings().romCheckMode, 1u);  // the hidden check group keeps it
  QVERIFY(!f.view().list().useBootLoader());
}

// On the virtual writer a write ends with the time a real writer takes; with Verify After
// Write (on by default) a flash unit that does not hold the game fails the write with an error
// naming it, and switched off the same write passes unchecked.
void CommandsTest::writeIsVerifiedAndTimedAsOnAWriter() {
  AppFixture f;
  f.view().AddRomFile(f.MakeRom("first.gba", "FIRST", 0x40000));
  f.frame().action(kCmdWriteAllGames)->trigger();
  QVERIFY(f.host().boxes.empty());
  QVERIFY(f.frame().timeLeft().isVisibleTo(&f.frame()));
  QVERIFY2(f.frame().timeLeft().text().startsWith(QStringLiteral("On a writer: 0:0")),
           qPrintable(f.frame().timeLeft().text()));

  sim::VirtualFaults faults;
  faults.corruptUnits = {3};  // 0x60000: inside the next game
  QVERIFY(sim::WriteVirtualFaults(f.writer(), faults));
  const std::filesystem::path second = f.MakeRom("second.gba", "SECOND", 0x40000);
  f.view().AddRomFile(second);
  f.frame().action(kCmdWriteAllGames)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].caption, QStringLiteral("Error"));
  QVERIFY2(f.host().boxes[0].text.startsWith(QStringLiteral("Verify failed: ") + Path(second) +
                                             QStringLiteral(" does not read back as it was "
                                                            "written (first difference at 0x06")),
           qPrintable(f.host().boxes[0].text));

  // The item as the Rom Operation menu shows it, checked.
  QMenu* romMenu = f.frame().menuBar()->actions().front()->menu();
  QVERIFY(romMenu->actions().contains(f.frame().action(kCmdVerifyAfterWrite)));
  QVERIFY(f.frame().action(kCmdVerifyAfterWrite)->isChecked());
  romMenu->popup(f.frame().mapToGlobal(QPoint(0, 0)));
  QCoreApplication::processEvents();
  QDir().mkpath(QStringLiteral(QZ_SCREENSHOT_DIR));
  QVERIFY(romMenu->grab().save(QStringLiteral(QZ_SCREENSHOT_DIR "/rom-operation-menu.png")));
  romMenu->hide();

  f.host().boxes.clear();
  f.frame().action(kCmdVerifyAfterWrite)->trigger();
  f.view().AddRomFile(f.MakeRom("third.gba", "THIRD", 0x40000));
  f.frame().action(kCmdWriteAllGames)->trigger();
  QVERIFY(f.host().boxes.empty());
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::CommandsTest)
#include "commands_test.moc"
