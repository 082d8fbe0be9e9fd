// The ROM database in the manager: chosen in the options dialog and remembered, the list's
// column of verdicts, and databases that cannot be used.
#include <QtTest>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

#include "app_fixture.h"
#include "options_dialog.h"
#include "qz/dat/checksums.h"
#include "qz/platform/file_registry.h"
#include "qz/resources/strings.h"
#include "qz_test/gba_image.h"
#include "settings.h"
#include "texts.h"
#include "ui_options_dialog.h"

namespace qz::app::testing {

using namespace qz::resources;

class RomDatabaseTest : public QObject {
  Q_OBJECT

 private slots:
  void chosenInTheOptionsMarksKnownFilesAndIsRemembered();
  void aDatabaseThatCannotBeUsedIsSaidAndChangesNothing();
};

namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

// A database in the published shape listing the file `rom` under `name`.
std::filesystem::path WriteDatabase(const std::filesystem::path& file, const std::string& name,
                                    const std::filesystem::path& rom) {
  const dat::Checksums sums = dat::ChecksumsOf(qz_test::ReadBytes(rom));
  qz_test::WriteText(file, "<?xml version=\"1.0\"?>\n<datafile>\n\t<header><name>Set</name></header>\n"
                           "\t<game name=\"" + name + "\">\n\t\t<rom name=\"" + name + ".gba\" size=\"" +
                               std::to_string(sums.size) + "\" crc=\"" + dat::HexText(sums.crc32) +
                               "\" sha1=\"" + dat::HexText(sums.sha1) + "\"/>\n\t</game>\n</datafile>\n");
  return file;
}

// Answers the options dialog: Browse (the host's file dialog answers), then OK.
void BrowseAndAccept() {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    dialog->ui().romDatabaseBrowse->click();
    dialog->ui().okButton->click();
  });
}

std::string StoredDatabase(const std::filesystem::path& settings) {
  FileRegistry registry(settings);
  std::string text = "(absent)";
  ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, kRomDatabaseValue, text);
  return text;
}

}  // namespace

void RomDatabaseTest::chosenInTheOptionsMarksKnownFilesAndIsRemembered() {
  AppFixture f;
  const auto known = f.MakeRom("known.gba", "KNOWN", 0x8000);
  const auto other = f.MakeRom("other.gba", "OTHER", 0x8000);
  const auto database = WriteDatabase(f.files() / "set.dat", "Known Game (USA)", known);
  ClientView& view = f.view();
  f.host().files = {{Path(known), Path(other)}};
  f.frame().action(kCmdAddGame)->trigger();
  QCOMPARE(view.list().size(), std::size_t{2});
  // Without a database the column is not there and says nothing.
  QVERIFY(view.isColumnHidden(kColumnDatabase));
  QVERIFY(view.model().index(0, kColumnDatabase).data().isNull());

  f.host().files = {{Path(database)}};
  BrowseAndAccept();
  f.frame().action(kCmdBasicOptions)->trigger();
  QCOMPARE(f.host().dialogs.back().filter, app::Text(kStrDatFilter));
  QVERIFY(f.host().boxes.empty());
  QVERIFY(!view.isColumnHidden(kColumnDatabase));
  QCOMPARE(view.model().headerData(kColumnDatabase, Qt::Horizontal, Qt::DisplayRole).toString(),
           QStringLiteral("Database"));
  const auto cell = [&](int row, int role) { return view.model().index(row, kColumnDatabase).data(role).toString(); };
  QCOMPARE(cell(0, Qt::DisplayRole), QStringLiteral("Verified"));
  QCOMPARE(cell(0, Qt::ToolTipRole), QStringLiteral("Known dump: Known Game (USA).gba"));
  QCOMPARE(cell(1, Qt::DisplayRole), QStringLiteral("Unknown"));
  QCOMPARE(cell(1, Qt::ToolTipRole), QStringLiteral("Matches no entry of the database"));
  // Remembered at once, as every setting is.
  QCOMPARE(StoredDatabase(f.settings()), database.string());

  // The games on the cartridge carry the writer's stamp: they are not checked.
  f.frame().action(kCmdWriteAllGames)->trigger();
  QVERIFY(view.list().entries()[0].onCard);
  QVERIFY(view.model().index(0, kColumnDatabase).data().isNull());

  // The next run checks the files against it again.
  f.Stop();
  f.Start();
  QVERIFY(!f.view().isColumnHidden(kColumnDatabase));
  f.host().files = {{Path(known)}};
  f.frame().action(kCmdAddGame)->trigger();
  const int last = static_cast<int>(f.view().list().size()) - 1;
  QCOMPARE(f.view().model().index(last, kColumnDatabase).data().toString(), QStringLiteral("Verified"));
  f.Screenshot(QStringLiteral("rom-database"));
}

void RomDatabaseTest::aDatabaseThatCannotBeUsedIsSaidAndChangesNothing() {
  AppFixture f;
  const auto known = f.MakeRom("known.gba", "KNOWN", 0x8000);
  const auto good = WriteDatabase(f.files() / "set.dat", "Known Game (USA)", known);
  const auto hostile = f.files() / "laughs.dat";
  qz_test::WriteText(hostile, "<!DOCTYPE d [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><datafile>&b;</datafile>");
  f.host().files = {{Path(good)}};
  BrowseAndAccept();
  f.frame().action(kCmdBasicOptions)->trigger();
  f.host().files = {{Path(known)}};
  f.frame().action(kCmdAddGame)->trigger();

  // A hostile file chosen later: said in a box, the setting and the database stay.
  f.host().files = {{Path(hostile)}};
  BrowseAndAccept();
  f.frame().action(kCmdBasicOptions)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].text, QStringLiteral("The ROM database %1 cannot be used: it refers to the entity "
                                                  "&a;, which a ROM database never needs.").arg(Path(hostile)));
  QCOMPARE(f.view().settings().romDatabase, good.string());
  QCOMPARE(f.view().model().index(0, kColumnDatabase).data().toString(), QStringLiteral("Verified"));

  // The remembered file broken between two runs: said at start, and no column.
  f.Stop();
  qz_test::WriteText(good, "<datafile>");
  f.Start();
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QVERIFY(f.host().boxes[0].text.startsWith(QStringLiteral("The ROM database %1 cannot be used: it is not well-formed XML").arg(Path(good))));
  QVERIFY(f.view().isColumnHidden(kColumnDatabase));
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::RomDatabaseTest)
#include "rom_database_test.moc"
