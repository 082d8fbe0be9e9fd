// The ROM list view: adding files, the in-place editors, the typed words and the demo keys.
#include <QtTest>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "app_fixture.h"
#include "qz/jobs/layout.h"
#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "rom_cell_delegates.h"
#include "toolbar_images.h"
#include "typed_word_ring.h"

namespace qz::app::testing {

using namespace qz::resources;

class ListViewTest : public QObject {
  Q_OBJECT

 private slots:
  void addGameAppendsBehindTheLoaderAndReplacesWithoutIt();
  void fileThatFitsOnlyWithoutTheLoaderIsRefused();
  void lastPathFollowsTheFileDialog();
  void writtenDemoGamesShowAsOnTheCartridgeAndAreReadBack();
  void rowsOnTheCartridgeAreNotEditable();
  void writeAllTakesTheEditInProgress();
  void editorsChangeTheRowAndTheCounters();
  void typedWordRing_data();
  void typedWordRing();
  void typedWordsShowTheirBoxOnlyWhileTheListIsEmpty();
  void demoKeyWithAnEmptyDemoFolderReloadsTheCartridge();
};

namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// True when the row image in `decoration` is row image `index`.
bool ShowsRowImage(const QVariant& decoration, int index) {
  return decoration.value<QIcon>().pixmap(16, 16).toImage() == RowImage(index).pixmap(16, 16).toImage();
}

// Clicks a cell; the column of the editor that opened, -1 for none.
int ClickCell(ClientView& view, int row, int column) {
  const QRect cell = view.visualRect(view.model().index(row, column));
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
  return view.cellEditor() != nullptr ? view.editedCell().column() : -1;
}

// A control of the open editor by its resource id (rom_cell_delegates.h); null when no editor
// is open or it has no such control.
template <class Control>
Control* EditorControl(ClientView& view, int id) {
  QWidget* editor = view.cellEditor();
  if (editor == nullptr) return nullptr;
  const QString name = QString::number(id);
  if (editor->objectName() == name) return qobject_cast<Control*>(editor);
  return editor->findChild<Control*>(name);
}

QLineEdit* TitleEdit(ClientView& view) { return EditorControl<QLineEdit>(view, kTitleEditId); }
QLineEdit* FileEdit(ClientView& view) { return EditorControl<QLineEdit>(view, kFileEditId); }
QPushButton* BrowseButton(ClientView& view) { return EditorControl<QPushButton>(view, kBrowseButtonId); }
QComboBox* SaveSizeCombo(ClientView& view) { return EditorControl<QComboBox>(view, kSaveSizeComboId); }

}  // namespace

void ListViewTest::addGameAppendsBehindTheLoaderAndReplacesWithoutIt() {
  AppFixture f;
  const QString a = Path(f.MakeRom("a.gba", "ALPHA", 0x100000));
  const QString b = Path(f.MakeRom("b.gba", "BRAVO", 0x80000));
  f.host().files = {{a, b}};
  f.frame().action(kCmdAddGame)->trigger();
  QVERIFY(f.host().dialogs.back().multiple);
  QCOMPARE(f.host().dialogs.back().defaultSuffix, QStringLiteral("gba"));
  QCOMPARE(f.view().list().size(), std::size_t{2});
  QCOMPARE(f.view().model().data(f.view().model().index(1, kColumnRomName), Qt::DisplayRole).toString(),
           QStringLiteral("BRAVO"));
  QCOMPARE(f.view().model().data(f.view().model().index(0, kColumnRomSize), Qt::DisplayRole).toString(),
           QStringLiteral("8.00M"));
  // The loader's block is counted with the first game.
  QCOMPARE(f.view().list().usage().romBytes, std::uint32_t{0x8000 + 0x100000 + 0x80000});

  // Boot loader off: one file, and it replaces the list.
  f.view().settings().useBootLoader = 0;
  f.view().list().SetUseBootLoader(false);
  f.host().files = {{b}};
  f.frame().action(kCmdAddGame)->trigger();
  QVERIFY(!f.host().dialogs.back().multiple);
  QCOMPARE(f.view().list().size(), std::size_t{1});
  QCOMPARE(f.view().list().entries()[0].title, std::string("BRAVO"));
  QCOMPARE(f.view().list().usage().romBytes, std::uint32_t{0x80000});
  QVERIFY(f.host().boxes.empty());
}

void ListViewTest::fileThatFitsOnlyWithoutTheLoaderIsRefused() {
  AppFixture f(k16MB);
  const QString whole = Path(f.MakeRom("whole.gba", "WHOLE", k16MB));
  f.host().files = {{whole}};
  f.frame().action(kCmdAddGame)->trigger();
  QCOMPARE(f.view().list().size(), std::size_t{0});
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].caption, QStringLiteral("Warning"));
  QCOMPARE(f.host().boxes[0].text, QStringLiteral("This card has no room to write the following file:\n") +
                                        whole + ": with it the games would take more than the 16 MB "
                                                "of flash a write can use.");

  f.view().settings().useBootLoader = 0;
  f.view().list().SetUseBootLoader(false);
  f.host().files = {{whole}};
  f.frame().action(kCmdAddGame)->trigger();
  QCOMPARE(f.view().list().size(), std::size_t{1});
}

void ListViewTest::lastPathFollowsTheFileDialog() {
  AppFixture f;
  std::filesystem::create_directories(f.files() / "set");
  const QString one = Path(f.MakeRom("set/one.gba", "ONE", 0x8000));
  const QString two = Path(f.MakeRom("set/two.gba", "TWO", 0x8000));
  f.host().files = {{one}};
  f.frame().action(kCmdAddGame)->trigger();
  QCOMPARE(f.view().settings().lastPath, (f.files() / "set").string() + "/");
  QCOMPARE(f.host().dialogs.back().initialPath, Path(std::filesystem::current_path()) + "/*.gba");
  // Several files: the dialog's path text is their folder, so its parent is offered next.
  f.host().files = {{one, two}};
  f.frame().action(kCmdAddGame)->trigger();
  QCOMPARE(f.view().settings().lastPath, f.files().string() + "/");
  QCOMPARE(f.host().dialogs.back().initialPath, Path(f.files() / "set") + "/*.gba");
}

void ListViewTest::writtenDemoGamesShowAsOnTheCartridgeAndAreReadBack() {
  AppFixture f;
  QStringList demos;
  for (const auto& game : std::filesystem::directory_iterator(QZ_DEMO_GAMES_DIR)) {
    if (game.path().extension() == ".gba") demos << Path(game.path());
  }
  demos.sort();
  QCOMPARE(demos.size(), 3);
  f.host().files = {demos};
  f.frame().action(kCmdAddGame)->trigger();
  RomListModel& model = f.view().model();
  QVERIFY(ShowsRowImage(model.data(model.index(0, kColumnIcon), Qt::DecorationRole), 0));
  f.frame().action(kCmdWriteAllGames)->trigger();
  QStringList titles;
  for (int row = 0; row < 3; ++row) {
    QVERIFY(f.view().list().entries()[static_cast<std::size_t>(row)].onCard);
    QVERIFY(ShowsRowImage(model.data(model.index(row, kColumnIcon), Qt::DecorationRole), 1));
    titles << model.data(model.index(row, kColumnRomName), Qt::DisplayRole).toString();
  }
  QCOMPARE(titles, (QStringList{"DEMO ALPHA", "DEMO BRAVO", "DEMO CHARLIE"}));
  f.view().RebuildListFromCart(kStateCart);
  QCOMPARE(model.rowCount(), 3);
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(model.data(model.index(row, kColumnRomName), Qt::DisplayRole).toString(), titles[row]);
    QCOMPARE(model.data(model.index(row, kColumnGoldenFinger), Qt::DisplayRole).toString(),
             QStringLiteral("Can't Support"));
  }
  // One more game waits to be written behind them.
  QVERIFY(f.view().AddRomFile(f.MakeRom("puzzle-quest.gba", "PUZZLE QUEST", 0x200000)).ok());
  f.Tick();
  f.view().selectRow(1);
  f.Screenshot(QStringLiteral("games-listed"));
}

void ListViewTest::rowsOnTheCartridgeAreNotEditable() {
  AppFixture f;
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000));
  f.frame().action(kCmdWriteAllGames)->trigger();
  f.view().AddRomFile(f.MakeRom("b.gba", "BRAVO", 0x8000));
  for (const int column : {kColumnFileName, kColumnRomName, kColumnSaverSize}) {
    QCOMPARE(ClickCell(f.view(), 0, column), -1);
    QVERIFY(!f.view().model().flags(f.view().model().index(0, column)).testFlag(Qt::ItemIsEditable));
  }
  QCOMPARE(ClickCell(f.view(), 1, kColumnRomName), int(kColumnRomName));
  QVERIFY(TitleEdit(f.view())->isVisible());
  // A click outside the rows commits and closes the editor.
  QTest::mouseClick(f.view().viewport(), Qt::LeftButton, {}, QPoint(5, f.view().viewport()->height() - 5));
  QVERIFY(f.view().cellEditor() == nullptr);
}

// A title typed into the editor and Write All pressed at once (no Enter): the game is written
// with the title as typed, and no editor stays open over a row now on the cartridge.
void ListViewTest::writeAllTakesTheEditInProgress() {
  AppFixture f;
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000));
  QCOMPARE(ClickCell(f.view(), 0, kColumnRomName), int(kColumnRomName));
  TitleEdit(f.view())->setText(QStringLiteral("ALPHA EDITED"));
  QTest::mouseClick(f.frame().toolButton(kCmdWriteAllGames), Qt::LeftButton);
  QVERIFY(f.view().list().entries()[0].onCard);
  const std::vector<RomEntry> games = f.Directory().games;
  QCOMPARE(games.size(), std::size_t{1});
  QCOMPARE(games.front().title, std::string("ALPHA EDITED"));
  QVERIFY(f.view().cellEditor() == nullptr);
}

void ListViewTest::editorsChangeTheRowAndTheCounters() {
  AppFixture f;
  const std::filesystem::path other = f.MakeRom("other.gba", "OTHER", 0x10000);
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000));
  f.view().list().SetSaveUnits(0, 4);  // 512K
  ClientView& view = f.view();

  // Saver Size 512K -> 0K gives back 65,536 bytes of save RAM.
  const std::uint32_t before = f.view().list().usage().saveBytes;
  QCOMPARE(ClickCell(view, 0, kColumnSaverSize), int(kColumnSaverSize));
  QCOMPARE(SaveSizeCombo(view)->currentText(), QStringLiteral("512K"));
  QCOMPARE(SaveSizeCombo(view)->count(), 9);
  QCOMPARE(SaveSizeCombo(view)->itemText(8), QStringLiteral("1024K"));
  SaveSizeCombo(view)->setCurrentIndex(0);
  QTest::keyClick(&view, Qt::Key_Return);
  QCOMPARE(f.view().list().usage().saveBytes, before - 65536);
  QCOMPARE(view.model().data(view.model().index(0, kColumnSaverSize), Qt::DisplayRole).toString(), QStringLiteral("0K"));

  // A new file keeps the row's save size.
  ClickCell(view, 0, kColumnSaverSize);
  SaveSizeCombo(view)->setCurrentIndex(2);
  QTest::keyClick(&view, Qt::Key_Return);
  QCOMPARE(ClickCell(view, 0, kColumnFileName), int(kColumnFileName));
  QVERIFY(BrowseButton(view)->isVisible());
  QVERIFY(FileEdit(view)->width() < view.columnWidth(kColumnFileName));
  f.host().files = {{Path(other)}};
  QTest::mouseClick(BrowseButton(view), Qt::LeftButton);
  QCOMPARE(FileEdit(view)->text(), Path(other));
  QTest::keyClick(FileEdit(view), Qt::Key_Return);
  QCOMPARE(view.list().entries()[0].title, std::string("OTHER"));
  QCOMPARE(view.list().entries()[0].saveUnits, 2u);
  // A path that names no file leaves the row as it was.
  ClickCell(view, 0, kColumnFileName);
  FileEdit(view)->setText(QStringLiteral("/no/such/file.gba"));
  QTest::keyClick(FileEdit(view), Qt::Key_Return);
  QCOMPARE(view.list().entries()[0].path, other);

  // Titles are cut to 28 characters.
  ClickCell(view, 0, kColumnRomName);
  TitleEdit(view)->setText(QString(40, QLatin1Char('T')));
  QTest::keyClick(TitleEdit(view), Qt::Key_Return);
  QCOMPARE(view.list().entries()[0].title, std::string(28, 'T'));
}

void ListViewTest::typedWordRing_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("found");  // index of kTypedWords, -1 for none
  QTest::newRow("version word") << "PeekRelease" << 2;
  QTest::newRow("inside other typing") << "xxPeekReleasexx" << 2;
  QTest::newRow("first word") << "ReraZiza" << 1;
  QTest::newRow("credit word") << "Skylarken" << 0;
  QTest::newRow("company word") << "NivrelCartridgeWorks" << 3;
  QTest::newRow("letter case counts") << "peekrelease" << -1;
  QTest::newRow("interrupted") << "PeekReXlease" << -1;
  // The mismatching letter is not compared again with the first one: "RR" breaks the word.
  QTest::newRow("repeated first letter") << "RReraZiza" << -1;
  // The word wraps round the end of the ring and is still found.
  QTest::newRow("across the wrap") << QString(35, QLatin1Char('x')) + "PeekRelease" << 2;
}

void ListViewTest::typedWordRing() {
  QFETCH(QString, typed);
  QFETCH(int, found);
  TypedWordRing ring;
  int result = -1;
  for (const QChar c : typed) {
    if (const std::optional<std::size_t> word = ring.Type(c.toLatin1(), true)) result = static_cast<int>(*word);
  }
  QCOMPARE(result, found);
}

void ListViewTest::typedWordsShowTheirBoxOnlyWhileTheListIsEmpty() {
  AppFixture f;
  QTest::keyClicks(&f.view(), QStringLiteral("PeekRelease"));
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].text, QStringLiteral("REZ2 Version 2.12"));
  QCOMPARE(f.host().boxes[0].caption, QStringLiteral("Version"));
  // The ring was cleared: one more letter finds nothing.
  QTest::keyClicks(&f.view(), QStringLiteral("e"));
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000));
  QTest::keyClicks(&f.view(), QStringLiteral("PeekRelease"));
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
}

void ListViewTest::demoKeyWithAnEmptyDemoFolderReloadsTheCartridge() {
  AppFixture f;
  f.view().AddRomFile(f.MakeRom("a.gba", "ALPHA", 0x8000));
  f.frame().action(kCmdWriteAllGames)->trigger();
  std::filesystem::create_directories(f.program() / "Demo1");
  const int pumps = f.host().pumps;
  QTest::keyClick(&f.view(), Qt::Key_F11);
  QVERIFY(f.host().pumps - pumps < 10);  // no write: only the directory was read
  QCOMPARE(f.view().list().size(), std::size_t{1});
  QVERIFY(f.view().list().entries()[0].onCard);
  QCOMPARE(f.view().list().entries()[0].title, std::string("ALPHA"));
  // With a new file in the list the keys do nothing.
  f.view().AddRomFile(f.MakeRom("b.gba", "BRAVO", 0x8000));
  QTest::keyClick(&f.view(), Qt::Key_F11);
  QCOMPARE(f.view().list().size(), std::size_t{2});
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::ListViewTest)
#include "list_view_test.moc"
