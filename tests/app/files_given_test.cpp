// Files handed to the manager as it starts (`qzclient FILE...`, the desktop entry's "Open
// with"): held until the first status tick knows the cartridge, then added; when they cannot
// be, a box names each one with the reason.
#include <QtTest>

#include "app_fixture.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"
#include "texts.h"

namespace qz::app::testing {

using namespace qz::resources;

class FilesGivenTest : public QObject {
  Q_OBJECT

 private slots:
  void filesGivenAtStartAreAddedOnceTheCartridgeIsKnown();
};

namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

void FilesGivenTest::filesGivenAtStartAreAddedOnceTheCartridgeIsKnown() {
  enum class Slot { kCartridge, kEmpty, kUnplugged };
  const struct {
    const char* name;
    Slot slot;
    bool withMissingFile;
    std::vector<std::string> titles;  // listed after the first tick
    std::uint32_t header;             // the box's first line; 0: no box
  } cases[] = {
      {"cartridge", Slot::kCartridge, false, {"ALPHA", "BRAVO"}, 0},
      // Refused by the list: said as Add says it (AddNotices), the file and its reason.
      {"cartridge, one file missing", Slot::kCartridge, true, {"ALPHA", "BRAVO"}, kStrAddMissing},
      {"no cartridge", Slot::kEmpty, false, {}, kStrFilesNotAddedNoCart},
      {"no writer", Slot::kUnplugged, false, {}, kStrFilesNotAddedNoWriter},
  };
  for (const auto& c : cases) {
    AppFixture f;
    const auto a = f.MakeRom("a.gba", "ALPHA", 0x100000);
    const auto b = f.MakeRom("b.gba", "BRAVO", 0x80000);
    const auto missing = f.files() / "missing.gba";
    f.Stop();
    if (c.slot == Slot::kEmpty) QVERIFY(sim::RemoveVirtualCartridge(f.writer()).ok());
    f.Start(/*tick=*/false);
    if (c.slot == Slot::kUnplugged) f.app().context().plug.SetPlugged(false);
    QStringList given = {Path(a)};
    if (c.withMissingFile) given << Path(missing);
    given << Path(b);
    f.frame().AddFiles(given);
    QCOMPARE(f.view().list().size(), std::size_t{0});

    f.Tick();
    QVERIFY2(f.view().list().size() == c.titles.size(), c.name);
    for (std::size_t i = 0; i < c.titles.size(); ++i) {
      QCOMPARE(f.view().list().entries()[i].title, c.titles[i]);
    }
    if (c.header == 0) {
      QVERIFY2(f.host().boxes.empty(), c.name);
      continue;
    }
    QVERIFY2(f.host().boxes.size() == 1, c.name);
    const ShownBox& box = f.host().boxes.front();
    if (c.header == kStrAddMissing) {
      QCOMPARE(box.text, QString::fromStdString(Format(kStrAddMissing, missing.c_str())));
      continue;
    }
    QCOMPARE(box.caption, Text(kStrWarningCaption));
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    QCOMPARE(lines.front(), Text(c.header));
    // One line for each file not added, naming it.
    const QStringList notAdded = c.withMissingFile ? QStringList{Path(missing)} : given;
    QCOMPARE(lines.size(), notAdded.size() + 1);
    for (int i = 0; i < notAdded.size(); ++i) {
      QVERIFY2(lines[i + 1].contains(notAdded[i]), qPrintable(lines[i + 1]));
    }
    // Later ticks add nothing and say nothing more.
    f.Tick();
    QCOMPARE(f.host().boxes.size(), std::size_t{1});
  }
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::FilesGivenTest)
#include "files_given_test.moc"
