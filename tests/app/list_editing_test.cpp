// The list's in-place editing the model/view way: each editor belongs to its cell, so it stays
// there when the list scrolls or a column is resized; every change of the list is told to the
// views for the rows it touched; the model takes only the values its cells can hold.
#include <fstream>

#include <QtTest>

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app_fixture.h"
#include "qz/resources/strings.h"
#include "qz/rom/list_row.h"
#include "rom_cell_delegates.h"

namespace qz::app::testing {

using namespace qz::resources;

class ListEditingTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs each private slot as a test; a slot ending in _data fills a table, and its
  // namesake runs once per row, reading that row's columns with QFETCH.
  void editorStaysOnItsCell_data();
  void editorStaysOnItsCell();
  void changesAreToldForTheirRowsOnly_data();
  void changesAreToldForTheirRowsOnly();
  void setDataTakesOnlyWhatTheCellHolds_data();
  void setDataTakesOnlyWhatTheCellHolds();
  void editRoleGivesTheTypedValues();
  void keysInAnEditor_data();
  void keysInAnEditor();
};

namespace {

// editorStaysOnItsCell needs the scroll bar's maximum to be at least scrollRows plus 6, which only
// holds when the rows overflow the viewport.
constexpr int kGames = 30;  // more than the window shows at once

// The manager's list with `games` small games, none on the cartridge yet.
ClientView& ListGames(AppFixture& f, int games) {
  // Row i gets the file and title game(100 + i), so row 1 is titled game101, the title the removal
  // and key tests check for.
  for (int i = 0; i < games; ++i) {
    const std::string name = "game" + std::to_string(100 + i);
    // qFatal is used because QVERIFY expands to a plain return, which cannot compile in a function
    // that returns a reference; a failed add stops the whole run.
    if (!f.view().AddRomFile(f.MakeRom(name + ".gba", name, 0x8000)).ok()) qFatal("%s not added", name.c_str());
  }
  return f.view();
}

// Where the editor of `cell` belongs: its cell, less a pixel above and below for the line
// edits.
QRect CellEditorRect(ClientView& view, const QModelIndex& cell) {
  // For a visual rect of (0, 120, 200, 24), a line edit is expected at (0, 121, 200, 22), while
  // the save-size combo takes the full rect unchanged.
  const QRect rect = view.visualRect(cell);
  return cell.column() == kColumnSaverSize ? rect : rect.adjusted(0, 1, 0, -1);
}

// Every change the model tells its views, one line each.
class ChangeLog : public QObject {
 public:
  // Each lambda has this object as its context, so the connections end when the log is destroyed;
  // lines keep the order in which the signals arrived, and tests compare the whole list.
  explicit ChangeLog(QAbstractItemModel& model) {
    connect(&model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { Add("changed", from.row(), to.row()); });
    connect(&model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int from, int to) { Add("inserted", from, to); });
    connect(&model, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int from, int to) { Add("removed", from, to); });
    connect(&model, &QAbstractItemModel::modelReset, this, [this] { lines << QStringLiteral("reset"); });
  }
  QStringList lines;

 private:
  void Add(const char* what, int from, int to) {
    // For example, rowsRemoved for rows 2 to 2 becomes "removed 2-2".
    lines << QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(from).arg(to);
  }
};

// Each value picks one case of the switch in changesAreToldForTheirRowsOnly, which is one way of
// changing a three-game list.
enum class Change { kTitleTyped, kSaveSizeChosen, kFileBrowsed, kFileDropped, kRowsRemoved, kWritten };

}  // namespace

void ListEditingTest::editorStaysOnItsCell_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("scrollRows");     // the list scrolled down by this many rows
  QTest::addColumn<int>("resizedColumn");  // -1: none
  QTest::addColumn<int>("newWidth");
  QTest::addColumn<QString>("screenshot");  // the window grabbed then, when named
  // The edited cell is in row 6, and every scroll amount here is below 6, so the cell is still in
  // the viewport when the test checks that its editor is visible.
  QTest::newRow("title, list scrolled")
      << int(kColumnRomName) << 4 << -1 << 0 << QStringLiteral("editor-on-scrolled-list");
  QTest::newRow("title, file column widened") << int(kColumnRomName) << 0 << int(kColumnFileName) << 420 << QString();
  QTest::newRow("title, its column narrowed") << int(kColumnRomName) << 0 << int(kColumnRomName) << 120 << QString();
  QTest::newRow("file, list scrolled")
      << int(kColumnFileName) << 3 << -1 << 0 << QStringLiteral("file-editor-on-scrolled-list");
  QTest::newRow("file, its column widened") << int(kColumnFileName) << 0 << int(kColumnFileName) << 380 << QString();
  QTest::newRow("save size, list scrolled and title column narrowed")
      << int(kColumnSaverSize) << 2 << int(kColumnRomName) << 90 << QString();
}

// An editor is opened on row 6, the list is scrolled and a column may be resized, and the editor
// must then be the same widget, still lying over the same cell.
void ListEditingTest::editorStaysOnItsCell() {
  QFETCH(int, column);
  QFETCH(int, scrollRows);
  QFETCH(int, resizedColumn);
  QFETCH(int, newWidth);
  QFETCH(QString, screenshot);
  AppFixture f;
  ClientView& view = ListGames(f, kGames);
  // Without this pass the rows have no layout yet, so the scroll range checked on the next line
  // would not be set.
  QCoreApplication::processEvents();  // the list lays its rows out
  // Precondition for the row's scroll: with 4 rows scrolled, the maximum must reach at least 10.
  QVERIFY(view.verticalScrollBar()->maximum() >= scrollRows + 6);
  const QModelIndex cell = view.model().index(6, column);
  view.BeginEdit(cell.row(), column);
  QWidget* editor = view.cellEditor();
  QVERIFY(editor != nullptr);
  QCOMPARE(editor->geometry(), CellEditorRect(view, cell));

  view.verticalScrollBar()->setValue(scrollRows);
  if (resizedColumn >= 0) view.horizontalHeader()->resizeSection(resizedColumn, newWidth);
  QCoreApplication::processEvents();
  // The pointer must be unchanged, so the editor was moved with its cell rather than closed and
  // opened again.
  QCOMPARE(view.cellEditor(), editor);
  QVERIFY(editor->isVisible());
  QCOMPARE(editor->geometry(), CellEditorRect(view, cell));
  // Mapping the editor's centre back through indexAt ties it to its own cell, not just to a rect
  // of the right size.
  QCOMPARE(view.indexAt(editor->geometry().center()), cell);
  if (!screenshot.isEmpty()) f.Screenshot(screenshot);

  // Scrolled away, the editor goes out of sight with its row; scrolled back, it is there
  // again.
  view.verticalScrollBar()->setValue(cell.row() + 1);
  QCoreApplication::processEvents();
  QCOMPARE(editor->geometry(), CellEditorRect(view, cell));
  // The geometry still follows the cell, which now sits above the viewport, so the editor and the
  // viewport no longer overlap.
  QVERIFY(!view.viewport()->rect().intersects(editor->geometry()));
  view.verticalScrollBar()->setValue(0);
  QCoreApplication::processEvents();
  QCOMPARE(editor->geometry(), CellEditorRect(view, cell));
  QVERIFY(view.viewport()->rect().contains(editor->geometry()));
}

// Each expected list is complete, so any extra signal, such as a reset or a change spanning more
// rows, makes the comparison fail.
void ListEditingTest::changesAreToldForTheirRowsOnly_data() {
  QTest::addColumn<Change>("change");
  QTest::addColumn<QStringList>("told");
  QTest::newRow("title typed") << Change::kTitleTyped << QStringList{"changed 1-1"};
  QTest::newRow("save size chosen") << Change::kSaveSizeChosen << QStringList{"changed 1-1"};
  QTest::newRow("file browsed") << Change::kFileBrowsed << QStringList{"changed 1-1"};
  // The three games fill rows 0 to 2, so the dropped file is appended as row 3.
  QTest::newRow("file dropped") << Change::kFileDropped << QStringList{"inserted 3-3"};
  // Two runs of selected rows: each goes at once, the last first.
  QTest::newRow("rows removed") << Change::kRowsRemoved << QStringList{"removed 2-2", "removed 0-0"};
  // Writing marks all three rows as on the cartridge with a single dataChanged over rows 0 to 2.
  QTest::newRow("written") << Change::kWritten << QStringList{"changed 0-2"};
}

void ListEditingTest::changesAreToldForTheirRowsOnly() {
  QFETCH(Change, change);
  QFETCH(QStringList, told);
  AppFixture f;
  ClientView& view = ListGames(f, 3);
  // The tester checks the model's consistency on every signal and reports through QtTest, so a
  // malformed change fails even when the log matches.
  QAbstractItemModelTester tester(&view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
  // The log is attached after ListGames, so the inserts made during setup are not recorded.
  ChangeLog log(view.model());
  switch (change) {
    case Change::kTitleTyped:
      view.BeginEdit(1, kColumnRomName);
      qobject_cast<QLineEdit*>(view.cellEditor())->setText(QStringLiteral("RENAMED"));
      QTest::keyClick(view.cellEditor(), Qt::Key_Return);
      QCOMPARE(view.list().entries()[1].title, std::string("RENAMED"));
      break;
    case Change::kSaveSizeChosen: {
      view.BeginEdit(1, kColumnSaverSize);
      auto* combo = qobject_cast<QComboBox*>(view.cellEditor());
      // Starting from index 2, the Down key moves the combo to index 3, and that choice commits 3
      // save units.
      combo->setCurrentIndex(2);
      QTest::keyClick(combo, Qt::Key_Down);  // a choice commits
      QCOMPARE(view.list().entries()[1].saveUnits, 3u);
      break;
    }
    case Change::kFileBrowsed: {
      // The browse button's dialog hands back this file; its title OTHER then replaces the row's
      // title.
      f.host().files = {{QString::fromStdString(f.MakeRom("other.gba", "OTHER", 0x10000).string())}};
      view.BeginEdit(1, kColumnFileName);
      auto& editor = *qobject_cast<FileNameEditor*>(view.cellEditor());
      editor.browseButton().click();
      QTest::keyClick(&editor.edit(), Qt::Key_Return);
      QCOMPARE(view.list().entries()[1].title, std::string("OTHER"));
      break;
    }
    case Change::kFileDropped:
      f.frame().AddFiles({QString::fromStdString(f.MakeRom("dropped.gba", "DROPPED", 0x8000).string())});
      QCOMPARE(view.list().size(), std::size_t{4});
      break;
    case Change::kRowsRemoved:
      // Rows 0 and 2 are not adjacent, so they form two runs; removing row 2 first leaves row 0's
      // number valid, which gives the log order "removed 2-2" then "removed 0-0".
      view.selectionModel()->select(view.model().index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
      view.selectionModel()->select(view.model().index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
      f.frame().action(kCmdRemoveGame)->trigger();
      QCOMPARE(view.list().size(), std::size_t{1});
      // Only the middle game, game101, remains.
      QCOMPARE(view.list().entries()[0].title, std::string("game101"));
      break;
    case Change::kWritten:
      f.frame().action(kCmdWriteAllGames)->trigger();
      QVERIFY(view.list().entries()[2].onCard);
      break;
  }
  QCOMPARE(log.lines, told);
}

void ListEditingTest::setDataTakesOnlyWhatTheCellHolds_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<int>("role");
  QTest::addColumn<bool>("onCard");
  QTest::addColumn<bool>("taken");
  const int edit = Qt::EditRole;
  // Save units 0 to 8 are the combo's nine choices, so 8 is the last one taken and 9 is refused.
  QTest::newRow("save units of a choice") << int(kColumnSaverSize) << QVariant(8u) << edit << false << true;
  QTest::newRow("save units past the choices") << int(kColumnSaverSize) << QVariant(9u) << edit << false << false;
  QTest::newRow("negative save units") << int(kColumnSaverSize) << QVariant(-1) << edit << false << false;
  // The cell shows sizes such as "256K", but setData takes only a count of units, not that text.
  QTest::newRow("save size as the cell shows it")
      << int(kColumnSaverSize) << QVariant(QStringLiteral("256K")) << edit << false << false;
  QTest::newRow("no save size") << int(kColumnSaverSize) << QVariant() << edit << false << false;
  QTest::newRow("title") << int(kColumnRomName) << QVariant(QStringLiteral("NEW TITLE")) << edit << false << true;
  QTest::newRow("title that is no text") << int(kColumnRomName) << QVariant(42) << edit << false << false;
  // Only the edit role writes; the same title given in the display role is refused.
  QTest::newRow("title in the display role")
      << int(kColumnRomName) << QVariant(QStringLiteral("NEW TITLE")) << int(Qt::DisplayRole) << false << false;
  QTest::newRow("title of a game on the cartridge")
      << int(kColumnRomName) << QVariant(QStringLiteral("NEW TITLE")) << edit << true << false;
  QTest::newRow("file that does not exist")
      << int(kColumnFileName) << QVariant(QStringLiteral("/no/such/file.gba")) << edit << false << false;
  // EMPTY is a marker that the test replaces with the path of a zero-byte file in the fixture's
  // folder.
  QTest::newRow("empty file") << int(kColumnFileName) << QVariant(QStringLiteral("EMPTY")) << edit << false << false;
  // The ROM size column is not editable, so any value is refused.
  QTest::newRow("ROM size") << int(kColumnRomSize) << QVariant(QStringLiteral("1.00M")) << edit << false << false;
}

void ListEditingTest::setDataTakesOnlyWhatTheCellHolds() {
  QFETCH(int, column);
  QFETCH(QVariant, value);
  QFETCH(int, role);
  QFETCH(bool, onCard);
  QFETCH(bool, taken);
  AppFixture f;
  ListGames(f, 1);
  if (value == QVariant(QStringLiteral("EMPTY"))) {
    const std::filesystem::path empty = f.files() / "empty.gba";
    // The temporary stream creates the empty file and closes it at the end of the statement.
    std::ofstream{empty};
    value = QString::fromStdString(empty.string());
  }
  RomListModel& model = f.view().model();
  f.view().list().entries()[0].onCard = onCard;
  // entry is a reference, so the comparisons after a refusal read the row as it is then, against
  // the copies taken here.
  const RomEntry& entry = f.view().list().entries()[0];
  const std::string title = entry.title;
  const std::filesystem::path path = entry.path;
  const std::uint32_t saveUnits = entry.saveUnits;
  const std::uint32_t saveUsed = f.view().list().usage().saveBytes;
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const QModelIndex cell = model.index(0, column);
  const bool editableColumn = column == kColumnFileName || column == kColumnRomName || column == kColumnSaverSize;
  // A cell is editable only in the file, title and save-size columns, and only while the game is
  // not on the cartridge.
  QCOMPARE(model.flags(cell).testFlag(Qt::ItemIsEditable), editableColumn && !onCard);
  QCOMPARE(model.setData(cell, value, role), taken);
  // An accepted value sends exactly one dataChanged signal; a refused value sends none.
  QCOMPARE(changed.size(), taken ? 1 : 0);
  if (taken) {
    QCOMPARE(model.data(cell, Qt::EditRole), value);
    return;
  }
  QCOMPARE(entry.title, title);
  QCOMPARE(entry.path, path);
  QCOMPARE(entry.saveUnits, saveUnits);
  // A refused save size must also leave the list's save-byte usage unchanged.
  QCOMPARE(f.view().list().usage().saveBytes, saveUsed);
}

// The edit role returns typed values, such as save units as an unsigned integer, while the display
// role returns the text the cell shows.
void ListEditingTest::editRoleGivesTheTypedValues() {
  AppFixture f;
  const std::filesystem::path file = f.MakeRom("alpha.gba", "ALPHA", 0x8000);
  QVERIFY(f.view().AddRomFile(file).ok());
  // Two units are shown as "256K" and match combo index 2.
  f.view().list().SetSaveUnits(0, 2);
  RomListModel& model = f.view().model();
  const QVariant units = model.data(model.index(0, kColumnSaverSize), Qt::EditRole);
  QCOMPARE(units.typeId(), int(QMetaType::UInt));
  QCOMPARE(units.toUInt(), 2u);
  QCOMPARE(model.data(model.index(0, kColumnSaverSize), Qt::DisplayRole).toString(), QStringLiteral("256K"));
  QCOMPARE(model.data(model.index(0, kColumnRomName), Qt::EditRole).toString(), QStringLiteral("ALPHA"));
  QCOMPARE(model.data(model.index(0, kColumnFileName), Qt::EditRole).toString(), QString::fromStdString(file.string()));
  // The combo is set from the units, not from the text the cell shows.
  f.view().BeginEdit(0, kColumnSaverSize);
  QCOMPARE(qobject_cast<QComboBox*>(f.view().cellEditor())->currentIndex(), 2);
}

void ListEditingTest::keysInAnEditor_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("committed");
  // Return and keypad Enter both commit; Escape leaves the stored title unchanged.
  QTest::newRow("Enter") << int(Qt::Key_Return) << true;
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
}

// What is typed goes after the text the editor opens with; Enter commits at once and leaves
// the editor open; Escape does nothing.
void ListEditingTest::keysInAnEditor() {
  QFETCH(int, key);
  QFETCH(bool, committed);
  AppFixture f;
  ClientView& view = ListGames(f, 2);
  view.BeginEdit(1, kColumnRomName);
  auto* edit = qobject_cast<QLineEdit*>(view.cellEditor());
  QVERIFY(edit != nullptr);
  QTest::keyClicks(edit, QStringLiteral(" II"));
  QCOMPARE(edit->text(), QStringLiteral("game101 II"));
  QTest::keyClick(edit, static_cast<Qt::Key>(key));
  // The stored title matches the typed text only in the rows that commit.
  QCOMPARE(view.list().entries()[1].title == "game101 II", committed);
  // The same editor stays open after every key, Escape included.
  QCOMPARE(view.cellEditor(), edit);
  QVERIFY(edit->isVisible());
  QCOMPARE(edit->text(), QStringLiteral("game101 II"));
  // A click elsewhere takes what was typed.
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model().index(0, kColumnRomSize)).center());
  // Even after Escape, clicking another cell commits the text and closes the editor.
  QCOMPARE(view.list().entries()[1].title, std::string("game101 II"));
  QVERIFY(view.cellEditor() == nullptr);
}

}  // namespace qz::app::testing

// QTEST_MAIN supplies main, which creates the application and runs every slot; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(qz::app::testing::ListEditingTest)
#include "list_editing_test.moc"
