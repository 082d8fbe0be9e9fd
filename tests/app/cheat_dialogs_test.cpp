// The cheat list and the option editor: what each button does to the game's set and shows in
// the rows, when a double-click opens the list, and that a write carries the enabled codes.
#include <QtTest>

#include <QLabel>

#include "app_fixture.h"
#include "cheat_list_model.h"
#include "gold_finger_edit_dialog.h"
#include "gold_finger_list_dialog.h"
#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"
#include "texts.h"
#include "ui_gold_finger_edit_dialog.h"
#include "ui_gold_finger_list_dialog.h"

namespace qz::app::testing {

using namespace qz::resources;
using Bytes = std::vector<std::uint8_t>;

class CheatDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void editorTakesTheTextsAsTyped_data();
  void editorTakesTheTextsAsTyped();
  void addThenCancelLeavesAnEmptyOptionThatWritesNothing();
  void editingAnExistingOptionKeepsItsDescription();
  void deletingTheLastOptionOfAGroupRemovesTheGroup();
  void enableAllShowsAllEnabledInTheRowOnTheSecondModel();
  void doubleClickOpensTheListOnlyWhereCheatsCanBeWritten();
  void importAndExportRoundTrip();
  void writeCarriesTheEnabledCodesAndTheEditsAreWrittenBack();
  void anEditThatCannotBeSavedSaysSo();
  void screenshotsOfTheCheatDialogs();
};

namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// Fills the editor's fields and presses OK (or Cancel).
void AnswerEditor(const CodeEdit& fields, bool ok) {
  WhenShown<GoldFingerEditDialog>([fields, ok](GoldFingerEditDialog& editor) {
    if (editor.ui().description->isEnabled()) {
      editor.ui().description->setText(QString::fromStdString(fields.description));
    }
    editor.ui().option->setText(QString::fromStdString(fields.option));
    editor.ui().address->setText(QString::fromStdString(fields.address));
    editor.ui().data->setText(QString::fromStdString(fields.data));
    editor.ui().enable->setChecked(fields.enabled);
    (ok ? editor.ui().okButton : editor.ui().cancelButton)->click();
  });
}

QStringList RowTexts(const CheatListModel& model, int row) {
  QStringList texts;
  for (int column = 0; column < kCheatColumns; ++column) {
    texts << model.data(model.index(row, column), Qt::DisplayRole).toString();
  }
  return texts;
}

// A set with a game and the groups of `text` (a cheat file).
GoldFingerSet SetFrom(const qz_test::ScratchDir& dir, const std::string& text) {
  GoldFingerSet set;
  set.game = std::make_unique<GoldFingerGame>();
  const std::filesystem::path file = dir / "cheats.txt";
  qz_test::WriteText(file, text);
  set.LoadCheatFile(file, true);
  return set;
}

constexpr char kTwoGroups[] = "\r\n[Speed]\r\nFire Ball=12EA0,FF,14\r\nIce=100,01\r\n\r\n"
                              "[Life]\r\nMax=200,63\r\n\r\n[GameInfo]\r\nAuthor='Someone'\r\n";

// A cheat database in the program folder that knows the game titled "CHEATGAME" (record 5).
void WriteCheatDatabase(const std::filesystem::path& program) {
  std::filesystem::create_directories(program / "QZ_GH");
  qz_test::WriteText(program / "QZ_GH" / "Roms.Txt",
                     "[5]\nGameTitle = 'CHEATGAME'\nGameCode = 'ACHE'\nMakerCode = '01'\n");
  qz_test::WriteText(program / "QZ_GH" / "0005.txt", kTwoGroups);
}

std::filesystem::path MakeCheatGame(AppFixture& f) {
  const std::filesystem::path file = f.files() / "cheatgame.gba";
  qz_test::GbaImage(0x40000, 0x5A).Title("CHEATGAME").GameCode("ACHE").MakerCode("01").Write(file);
  return file;
}

}  // namespace

void CheatDialogsTest::editorTakesTheTextsAsTyped_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<QString>("data");
  QTest::addColumn<quint32>("expectedAddress");
  QTest::addColumn<QByteArray>("expectedData");
  QTest::addColumn<QString>("shownData");
  const QByteArray ff14("\xFF\x14", 2);
  QTest::newRow("comma") << "12EA0" << "FF,14" << 0x12EA0u << ff14 << "FF,14";
  QTest::newRow("blank") << "12EA0" << "FF 14" << 0x12EA0u << ff14 << "FF,14";
  QTest::newRow("period") << "12EA0" << "FF.14" << 0x12EA0u << ff14 << "FF,14";
  QTest::newRow("comma and blank") << "12EA0" << "FF, 14" << 0x12EA0u << ff14 << "FF,14";
  QTest::newRow("one digit") << "12ea0" << "F" << 0x12EA0u << QByteArray("\x0F", 1) << "0F";
  QTest::newRow("no data") << "12EA0" << "" << 0x12EA0u << QByteArray() << "";
  QTest::newRow("more than a byte") << "12EA0" << "1FF,G1" << 0x12EA0u << QByteArray("\xFF\x00", 2) << "FF,00";
  QTest::newRow("leading blank in address") << " 12EA0" << "FF" << 0u << QByteArray("\xFF", 1) << "FF";
  QTest::newRow("text after the digits") << "12EA0h" << "FF" << 0x12EA0u << QByteArray("\xFF", 1) << "FF";
}

void CheatDialogsTest::editorTakesTheTextsAsTyped() {
  QFETCH(QString, address);
  QFETCH(QString, data);
  QFETCH(quint32, expectedAddress);
  QFETCH(QByteArray, expectedData);
  QFETCH(QString, shownData);
  AppFixture f;
  GoldFingerSet set;  // no game yet: Add makes one
  GoldFingerListDialog dialog(set, QStringLiteral("game"), f.host());
  AnswerEditor({"Speed", "Fire Ball", address.toStdString(), data.toStdString(), true}, true);
  dialog.OnAdd();
  const GoldFingerCode* code = FindCode(set, ItemKey(0, 0));
  QVERIFY(code != nullptr);
  QCOMPARE(code->address, expectedAddress);
  QCOMPARE(QByteArray(reinterpret_cast<const char*>(code->data.data()), static_cast<qsizetype>(code->data.size())),
           expectedData);
  QVERIFY(code->enabled);
  QVERIFY(set.modified);
  QCOMPARE(set.game->groups[0]->name, std::string("Speed"));
  QCOMPARE(RowTexts(dialog.model(), 0),
           (QStringList{"Speed", "Fire Ball", QString::number(expectedAddress, 16).toUpper(), shownData,
                        "Enable"}));
}

void CheatDialogsTest::addThenCancelLeavesAnEmptyOptionThatWritesNothing() {
  AppFixture f;
  qz_test::ScratchDir dir;
  GoldFingerSet set = SetFrom(dir, kTwoGroups);
  GoldFingerListDialog dialog(set, QStringLiteral("game"), f.host());
  AnswerEditor({"Speed", "Fire Ball", "0", "FF", true}, false);
  dialog.OnAdd();
  QCOMPARE(dialog.model().rowCount(), 4);
  QCOMPARE(RowTexts(dialog.model(), 3), (QStringList{"", "", "0", "", "Disable"}));
  QVERIFY(!set.modified);
  QCOMPARE(set.UpdateState(), GoldFingerState::kAllDisabled);
  // Even switched on, the empty option has no bytes to write.
  dialog.OnEnableAll(true);
  DeleteCodes(set, {ItemKey(0, 0), ItemKey(0, 1), ItemKey(1, 0)});
  Bytes image(0x100, 0x11);
  set.ApplyToImage(image);
  QCOMPARE(image, Bytes(0x100, 0x11));
}

void CheatDialogsTest::editingAnExistingOptionKeepsItsDescription() {
  AppFixture f;
  qz_test::ScratchDir dir;
  GoldFingerSet set = SetFrom(dir, kTwoGroups);
  GoldFingerListDialog dialog(set, QStringLiteral("game"), f.host());
  dialog.ui().cheatList->selectRow(1);
  bool descriptionEnabled = true;
  WhenShown<GoldFingerEditDialog>([&](GoldFingerEditDialog& editor) {
    descriptionEnabled = editor.ui().description->isEnabled();
    QCOMPARE(editor.ui().option->text(), QStringLiteral("Ice"));
    QCOMPARE(editor.ui().address->text(), QStringLiteral("100"));
    QCOMPARE(editor.ui().data->text(), QStringLiteral("01"));
    QVERIFY(!editor.ui().enable->isChecked());
    editor.ui().description->setText(QStringLiteral("Renamed"));
    editor.ui().option->setText(QStringLiteral("Ice Ball"));
    editor.ui().data->setText(QStringLiteral("02 03"));
    editor.ui().okButton->click();
  });
  dialog.OnEdit();
  QVERIFY(!descriptionEnabled);
  QCOMPARE(RowTexts(dialog.model(), 1), (QStringList{"Speed", "Ice Ball", "100", "02,03", "Disable"}));
  QCOMPARE(set.game->groups[0]->name, std::string("Speed"));
  // The edit is in the set's cheat file at once.
  QVERIFY(!set.modified);
  QVERIFY(qz_test::ReadText(dir / "cheats.txt").find("Ice Ball=100,02,03") != std::string::npos);
  // The selection stays on the edited row.
  QCOMPARE(dialog.ui().cheatList->selectionModel()->selectedRows().size(), 1);
}

void CheatDialogsTest::deletingTheLastOptionOfAGroupRemovesTheGroup() {
  AppFixture f;
  qz_test::ScratchDir dir;
  GoldFingerSet set = SetFrom(dir, kTwoGroups);
  GoldFingerListDialog dialog(set, QStringLiteral("game"), f.host());
  dialog.ui().cheatList->selectRow(2);  // Life / Max, its group's only option
  dialog.OnDelete();
  QVERIFY(!set.modified);  // written at once
  QVERIFY(qz_test::ReadText(dir / "cheats.txt").find("[Life]") == std::string::npos);
  QCOMPARE(set.game->groups.size(), std::size_t{2});
  QVERIFY(set.game->groups[1] == nullptr);
  QCOMPARE(dialog.model().rowCount(), 2);

  dialog.ui().cheatList->selectRow(0);  // one of two: the group stays
  dialog.OnDelete();
  QVERIFY(set.game->groups[0] != nullptr);
  QCOMPARE(set.game->groups[0]->liveCount, 1);
  // The remaining option keeps its item key.
  QCOMPARE(dialog.model().itemKey(0), ItemKey(0, 1));

  dialog.ui().cheatList->selectAll();
  dialog.OnDelete();
  QCOMPARE(dialog.model().rowCount(), 0);
  QCOMPARE(set.UpdateState(), GoldFingerState::kNoGoldenFinger);
  // The file is left with no groups.
  QCOMPARE(qz_test::ReadText(dir / "cheats.txt"), std::string("\r\n[GameInfo]\r\nAuthor='Someone'\r\n"));
}

void CheatDialogsTest::enableAllShowsAllEnabledInTheRowOnTheSecondModel() {
  AppFixture f(k32MB, sim::CartridgeModel::kSecond);
  QCOMPARE(f.session().cartSignature(), kSecondModelSignature);
  WriteCheatDatabase(f.program());
  QVERIFY(f.view().AddRomFile(MakeCheatGame(f)).ok());
  const auto state = [&] { return f.view().model().index(0, kColumnGoldenFinger).data().toString(); };
  QCOMPARE(state(), QStringLiteral("Disabled"));

  const auto run = [&](const std::function<void(GoldFingerListDialog&)>& act) {
    WhenShown<GoldFingerListDialog>([act](GoldFingerListDialog& dialog) {
      act(dialog);
      dialog.ui().okButton->click();
    });
    QVERIFY(f.view().OpenCheatList(0));
  };
  run([](GoldFingerListDialog& dialog) {
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set GoldFinger for cheatgame"));
    QCOMPARE(dialog.ui().author->text(), QStringLiteral("Someone"));
    dialog.ui().enableAllButton->click();
    for (int row = 0; row < 3; ++row) QCOMPARE(RowTexts(dialog.model(), row)[4], QStringLiteral("Enable"));
  });
  QCOMPARE(state(), QStringLiteral("All Enabled"));
  // Enable flags are not stored: the set is not marked modified.
  QVERIFY(!f.view().list().entries()[0].cheats.modified);
  // A click on the file name and then elsewhere commits the unchanged path: the entry is not
  // loaded anew, which would switch its cheats off again.
  f.view().BeginEdit(0, kColumnFileName);
  f.view().BeginEdit(0, kColumnRomSize);
  QCOMPARE(state(), QStringLiteral("All Enabled"));

  run([](GoldFingerListDialog& dialog) {
    dialog.ui().cheatList->selectRow(0);
    dialog.ui().deleteButton->click();
  });
  QCOMPARE(state(), QStringLiteral("All Enabled"));
  run([](GoldFingerListDialog& dialog) {
    dialog.ui().disableAllButton->click();
    dialog.ui().cheatList->selectRow(0);
    WhenShown<GoldFingerEditDialog>([](GoldFingerEditDialog& editor) {
      editor.ui().enable->setChecked(true);
      editor.ui().okButton->click();
    });
    dialog.ui().editButton->click();
  });
  QCOMPARE(state(), QStringLiteral("Part Enabled"));
}

void CheatDialogsTest::doubleClickOpensTheListOnlyWhereCheatsCanBeWritten() {
  for (const auto model : {sim::CartridgeModel::kFirst, sim::CartridgeModel::kSecond}) {
    AppFixture f(k32MB, model);
    WriteCheatDatabase(f.program());
    QVERIFY(f.view().AddRomFile(MakeCheatGame(f)).ok());
    f.frame().show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.frame()));
    int opened = 0;
    const auto doubleClick = [&](int column) {
      if (model == sim::CartridgeModel::kSecond) {
        WhenShown<GoldFingerListDialog>([&](GoldFingerListDialog& dialog) {
          ++opened;
          dialog.ui().okButton->click();
        });
      }
      const QRect cell = f.view().visualRect(f.view().model().index(0, column));
      QTest::mouseClick(f.view().viewport(), Qt::LeftButton, {}, cell.center());
      // The first click opened the cell's editor where there is one: the second lands on it.
      QWidget* target = f.view().viewport()->childAt(cell.center());
      if (target == nullptr) target = f.view().viewport();
      QTest::mouseDClick(target, Qt::LeftButton, {}, target->mapFrom(f.view().viewport(), cell.center()));
      QTest::qWait(20);
    };
    doubleClick(kColumnRomSize);
    doubleClick(kColumnFileName);
    if (model == sim::CartridgeModel::kFirst) {
      QCOMPARE(opened, 0);
      QCOMPARE(f.view().model().index(0, kColumnGoldenFinger).data().toString(),
               QStringLiteral("Can't Support"));
      continue;
    }
    QCOMPARE(opened, 2);
    QVERIFY(!f.view().OpenCheatList(-1));
    QVERIFY(!f.view().OpenCheatList(1));
    // A game already on the cartridge keeps the codes it was written with.
    f.view().list().entries()[0].onCard = true;
    QVERIFY(!f.view().OpenCheatList(0));
  }
}

void CheatDialogsTest::importAndExportRoundTrip() {
  AppFixture f;
  qz_test::ScratchDir dir;
  GoldFingerSet set = SetFrom(dir, "\r\n[Old]\r\nA=10,01\r\n\r\n[GameInfo]\r\nAuthor='First'\r\n");
  const std::filesystem::path own = set.game->filePath;
  GoldFingerListDialog dialog(set, QStringLiteral("game"), f.host());
  QCOMPARE(dialog.ui().author->text(), QStringLiteral("First"));

  const std::filesystem::path imported = dir / "more.txt";
  qz_test::WriteText(imported, kTwoGroups);
  f.host().files = {{Path(imported)}};
  dialog.ui().importButton->click();
  const FileDialogRequest& open = f.host().dialogs.back();
  QVERIFY(!open.save);
  QCOMPARE(open.defaultSuffix, QStringLiteral("txt"));
  QCOMPARE(open.initialPath, QStringLiteral("*.txt"));
  QCOMPARE(open.filter, QStringLiteral("Gold Finger File(*.gff, *.txt)|*.gf;*.txt|All Files (*.*)|*.*||"));
  QCOMPARE(NameFilters(open.filter), (QStringList{"Gold Finger File (*.gf *.txt)", "All Files (*.*)"}));
  QCOMPARE(dialog.model().rowCount(), 4);
  QCOMPARE(dialog.ui().author->text(), QStringLiteral("Someone"));
  QVERIFY(!set.modified);
  QCOMPARE(set.game->filePath, own);

  const std::filesystem::path exported = dir / "out.txt";
  f.host().files = {{Path(exported)}};
  dialog.ui().exportButton->click();
  QVERIFY(f.host().dialogs.back().save);
  QCOMPARE(set.game->filePath, own);
  QCOMPARE(qz_test::ReadText(exported),
           std::string("\r\n[Old]\r\nA=10,01\r\n\r\n[Speed]\r\nFire Ball=12EA0,FF,14\r\nIce=100,01\r\n\r\n"
                       "[Life]\r\nMax=200,63\r\n\r\n[GameInfo]\r\nAuthor='Someone'\r\n"));
  // Read back into an empty game, the export gives the same rows.
  GoldFingerSet again;
  again.game = std::make_unique<GoldFingerGame>();
  again.LoadCheatFile(exported, false);
  const std::vector<CheatRow> before = CheatRows(set);
  const std::vector<CheatRow> after = CheatRows(again);
  QCOMPARE(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    QCOMPARE(after[i].description, before[i].description);
    QCOMPARE(after[i].option, before[i].option);
    QCOMPARE(after[i].address, before[i].address);
    QCOMPARE(after[i].data, before[i].data);
  }

  // A file that cannot be written is said, not passed over.
  const std::size_t boxes = f.host().boxes.size();
  f.host().files = {{Path(dir / "no-such-folder" / "out.txt")}};
  dialog.ui().exportButton->click();
  QCOMPARE(f.host().boxes.size(), boxes + 1);
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Error"));
  // Cancel in the file dialogs changes nothing.
  dialog.ui().importButton->click();
  QCOMPARE(dialog.model().rowCount(), 4);
}

void CheatDialogsTest::writeCarriesTheEnabledCodesAndTheEditsAreWrittenBack() {
  AppFixture f(k32MB, sim::CartridgeModel::kSecond);
  WriteCheatDatabase(f.program());
  QVERIFY(f.view().AddRomFile(MakeCheatGame(f)).ok());
  f.view().list().SetSaveUnits(0, 0);
  WhenShown<GoldFingerListDialog>([](GoldFingerListDialog& dialog) {
    // Life / Max gets new bytes; then every option is switched on.
    dialog.ui().cheatList->selectRow(2);
    WhenShown<GoldFingerEditDialog>([](GoldFingerEditDialog& editor) {
      editor.ui().data->setText(QStringLiteral("AB,CD"));
      editor.ui().okButton->click();
    });
    dialog.ui().editButton->click();
    dialog.ui().enableAllButton->click();
    dialog.ui().okButton->click();
  });
  QVERIFY(f.view().OpenCheatList(0));
  // The edit is in the user's own cheat file at once, not only when the entry goes; the
  // shipped file is never written (an installed program's folder is read-only).
  const std::string edited = "\r\n[Speed]\r\nFire Ball=12EA0,FF,14\r\nIce=100,01\r\n\r\n"
                             "[Life]\r\nMax=200,AB,CD\r\n\r\n[GameInfo]\r\nAuthor='Someone'\r\n";
  const std::filesystem::path own = f.data() / "QZClient" / "QZ_GH" / "0005.txt";
  QCOMPARE(qz_test::ReadText(own), edited);
  QCOMPARE(qz_test::ReadText(f.program() / "QZ_GH" / "0005.txt"), std::string(kTwoGroups));
  QVERIFY(f.host().boxes.empty());
  f.frame().action(kCmdWriteAllGames)->trigger();
  QVERIFY(f.view().list().entries()[0].onCard);
  const std::uint32_t at = f.view().list().entries()[0].flashOffset;
  f.Stop();  // the writer closed, the list and its entries freed

  const Bytes flash = qz_test::ReadBytes(f.writer() / "flash.bin");
  QVERIFY(flash.size() > at + 0x12EA2);
  QCOMPARE(flash[at + 0x12EA0], std::uint8_t{0xFF});
  QCOMPARE(flash[at + 0x12EA1], std::uint8_t{0x14});
  QCOMPARE(flash[at + 0x100], std::uint8_t{0x01});
  QCOMPARE(flash[at + 0x200], std::uint8_t{0xAB});
  QCOMPARE(flash[at + 0x201], std::uint8_t{0xCD});
  QCOMPARE(flash[at + 0x202], std::uint8_t{0x5A});
  QCOMPARE(flash[at + 0xBC], std::uint8_t{3});  // the header's cheat state: all enabled
  // Enable flags are never stored; the next run reads the user's file before the shipped one.
  QCOMPARE(qz_test::ReadText(own), edited);
  QCOMPARE(qz_test::ReadText(f.program() / "QZ_GH" / "0005.txt"), std::string(kTwoGroups));
  f.Start();
  f.view().RebuildListFromCart(kStateNoCart);
  QVERIFY(f.view().AddRomFile(MakeCheatGame(f)).ok());
  const GoldFingerSet& again = f.view().list().entries()[0].cheats;
  QCOMPARE(again.game->filePath, own);
  QCOMPARE(again.game->groups[1]->codes[0]->data, (Bytes{0xAB, 0xCD}));
}

// The user's data folder cannot hold a cheat folder (a file stands in its way): the dialog says
// so once, and the edit stays with the game in the list.
void CheatDialogsTest::anEditThatCannotBeSavedSaysSo() {
  AppFixture f(k32MB, sim::CartridgeModel::kSecond);
  WriteCheatDatabase(f.program());
  // The start made the folder to record the test's writer among the known ones.
  std::filesystem::remove_all(f.data() / "QZClient");
  std::filesystem::create_directories(f.data());
  qz_test::WriteText(f.data() / "QZClient", "not a folder");
  QVERIFY(f.view().AddRomFile(MakeCheatGame(f)).ok());
  WhenShown<GoldFingerListDialog>([](GoldFingerListDialog& dialog) {
    for (int row : {2, 0}) {  // Life / Max, then Speed / Fire Ball: two saves that fail
      dialog.ui().cheatList->selectRow(row);
      dialog.ui().deleteButton->click();
    }
    dialog.ui().okButton->click();
  });
  QVERIFY(f.view().OpenCheatList(0));
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].caption, Text(kStrErrorCaption));
  const QString shown = f.host().boxes[0].text;
  QVERIFY2(shown.startsWith(QStringLiteral("The cheat codes could not be saved")), qPrintable(shown));
  QVERIFY2(shown.contains(QString::fromStdString((f.data() / "QZClient").string())), qPrintable(shown));
  const GoldFingerSet& set = f.view().list().entries()[0].cheats;
  QVERIFY(set.modified);
  QCOMPARE(set.game->groups[0]->liveCount, 1);
  QVERIFY(set.game->groups[1] == nullptr);
  QCOMPARE(qz_test::ReadText(f.program() / "QZ_GH" / "0005.txt"), std::string(kTwoGroups));
}

void CheatDialogsTest::screenshotsOfTheCheatDialogs() {
  AppFixture f(k32MB, sim::CartridgeModel::kSecond);
  QDir().mkpath(QStringLiteral(QZ_SCREENSHOT_DIR));
  const auto grab = [](QDialog& dialog, const QString& name) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.grab().save(QStringLiteral(QZ_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
  };
  qz_test::ScratchDir dir;
  GoldFingerSet set = SetFrom(dir, kTwoGroups);
  EnableAllCodes(set, true);
  FindCode(set, ItemKey(0, 1))->enabled = false;
  GoldFingerListDialog list(set, QStringLiteral("cheatgame"), f.host(), &f.frame());
  grab(list, QStringLiteral("cheat-list"));
  // No cell's text is cut off, also after a long run of data bytes is typed in.
  const auto fits = [&list] {
    const QTableView& table = *list.ui().cheatList;
    const QAbstractItemView& view = table;
    for (int column = 0; column < kCheatColumns; ++column) {
      QVERIFY2(table.columnWidth(column) >= view.sizeHintForColumn(column), qPrintable(QString::number(column)));
    }
  };
  fits();
  list.ui().cheatList->selectRow(0);
  AnswerEditor({"", "Fire Ball", "12EA0", "FF,14,00,11,22,33,44", true}, true);
  list.OnEdit();
  fits();
  GoldFingerEditDialog editor(EditOf(set, ItemKey(0, 0)), false, &list);
  grab(editor, QStringLiteral("cheat-editor"));
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::CheatDialogsTest)
#include "cheat_dialogs_test.moc"
