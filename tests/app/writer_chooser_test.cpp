// The toolbar's writer chooser and the status bar's writer pane: hidden with one writer, both
// virtual writers named with two, a choice reconnects to that writer (its state and its
// cartridge's games), a folder that went is refused, and no switch during a job; grabbed in
// every language into writer-chooser-LANGUAGE.png.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QStatusBar>

#include "app_fixture.h"
#include "qz/resources/strings.h"
#include "qz/sim/virtual_folder.h"
#include "qz/writers/known_writers.h"
#include "qz/writers/writer_names.h"
#include "virtual_writer_menu.h"

namespace qz::app::testing {

using namespace qz::resources;

class WriterChooserTest : public QObject {
  Q_OBJECT

 private slots:
  void oneWriterHidesTheChooser();
  void theWriterPaneGivesWayToAMessage();
  void choosingAWriterReconnectsToIt();
  void aFolderThatWentIsRefused();
  void unwrittenGamesGoOnlyWhenTheUserSays();
  void namesTheWriterInEachLanguage_data();
  void namesTheWriterInEachLanguage();
};

namespace {

// The second writer, with a 16 MB cartridge (the fixture's has 32 MB), made as qz virtual
// create makes one: recorded among the known writers.
std::filesystem::path MakeSecondWriter(AppFixture& f) {
  const std::filesystem::path second = f.files() / "second";
  if (Status made = sim::CreateVirtualFolder(second, k16MB, sim::CartridgeModel::kFirst); !made) {
    qFatal("%s", made.message().c_str());
  }
  if (!RememberVirtualFolder(second)) qFatal("the second writer was not recorded");
  return std::filesystem::canonical(second);
}

QString NameOf(const std::filesystem::path& folder) {
  return QStringLiteral("virtual:") + QString::fromStdString(folder.string());
}

QStringList Choices(MainFrame& frame) {
  QStringList names;
  for (int i = 0; i < frame.writerChooser().count(); ++i) names << frame.writerChooser().itemData(i).toString();
  return names;
}

// As the user picks an entry of the chooser's list.
void Choose(MainFrame& frame, const QString& name) {
  const int index = frame.writerChooser().findData(name);
  QVERIFY2(index >= 0, qPrintable(name));
  frame.writerChooser().setCurrentIndex(index);
  emit frame.writerChooser().activated(index);
}

const char kFound32[] = "Found QZ cart (Size : 256.00MB)";
const char kFound16[] = "Found QZ cart (Size : 128.00MB)";

}  // namespace

void WriterChooserTest::oneWriterHidesTheChooser() {
  AppFixture f;
  QVERIFY(!f.frame().writerChooserShown());
  QVERIFY(f.frame().writerPane().isVisibleTo(&f.frame()));
  QCOMPARE(f.frame().writerPane().toolTip(),
           QStringLiteral("Writer: ") + QString::fromStdString(WriterLabel(NameOf(std::filesystem::canonical(f.writer())).toStdString())));
}

// A button's status tip or a selection hint holds the bar for a while; the status tick that
// comes meanwhile must not draw the writer's name over it.
void WriterChooserTest::theWriterPaneGivesWayToAMessage() {
  AppFixture f;
  QStatusBar& bar = *f.frame().statusBar();
  bar.showMessage(QStringLiteral("Add game files to the list"));
  QVERIFY(!f.frame().writerPane().isVisibleTo(&f.frame()));
  f.Tick();
  QVERIFY(!f.frame().writerPane().isVisibleTo(&f.frame()));
  bar.clearMessage();
  QVERIFY(f.frame().writerPane().isVisibleTo(&f.frame()));
}

void WriterChooserTest::choosingAWriterReconnectsToIt() {
  AppFixture f;
  const QString first = NameOf(std::filesystem::canonical(f.writer()));
  const std::filesystem::path secondFolder = MakeSecondWriter(f);
  const QString second = NameOf(secondFolder);
  f.Tick();
  QVERIFY(f.frame().writerChooserShown());
  QCOMPARE(Choices(f.frame()), QStringList({first, second}));
  QCOMPARE(f.frame().writerChooser().currentData().toString(), first);

  Choose(f.frame(), second);
  QVERIFY2(f.frame().statusPane().text().startsWith(QLatin1String(kFound16)), qPrintable(f.frame().statusPane().text()));
  QCOMPARE(f.frame().writerChooser().currentData().toString(), second);
  QVERIFY(f.frame().writerPane().toolTip().endsWith(QStringLiteral("/second)")));
  // The Virtual Writer menu acts on the writer chosen.
  QCOMPARE(f.frame().virtualWriterMenu()->folder(), secondFolder);

  // A game written on the second writer; meanwhile the chooser is off, a choice is dropped
  // and the progress line has the writer pane's room.
  QVERIFY(f.view().AddRomFile(f.MakeRom("puzzle.gba", "PUZZLE", 0x40000)).ok());
  f.jobs().UpdateCommandStates();
  int pumpsOff = 0, paneShown = 0;
  f.host().onPump = [&] {
    if (f.frame().writerChooser().isEnabled() || !f.jobs().running()) return;
    paneShown += f.frame().writerPane().isVisibleTo(&f.frame()) ? 1 : 0;
    if (++pumpsOff == 1) emit f.frame().writerChooser().activated(0);
  };
  f.frame().action(kCmdWriteAllGames)->trigger();
  f.host().onPump = nullptr;
  QVERIFY(pumpsOff > 0);
  QCOMPARE(paneShown, 0);
  QVERIFY(f.frame().writerChooser().isEnabled());
  QVERIFY(f.frame().writerPane().isVisibleTo(&f.frame()));
  f.Tick();
  QCOMPARE(f.frame().writerChooser().currentData().toString(), second);
  QCOMPARE(f.Directory().games.size(), std::size_t{1});

  // The write's time on a real writer is shown until another writer is chosen: it was this
  // writer's job.
  QVERIFY(f.frame().timeLeft().isVisibleTo(&f.frame()));

  // Back on the first writer its empty cartridge; on the second again its game.
  Choose(f.frame(), first);
  QVERIFY(!f.frame().timeLeft().isVisibleTo(&f.frame()));
  QVERIFY2(f.frame().statusPane().text().startsWith(QLatin1String(kFound32)), qPrintable(f.frame().statusPane().text()));
  QCOMPARE(f.view().list().size(), std::size_t{0});
  Choose(f.frame(), second);
  QCOMPARE(f.view().list().size(), std::size_t{1});
  QVERIFY(f.view().list().entries()[0].onCard);
}

void WriterChooserTest::aFolderThatWentIsRefused() {
  AppFixture f;
  const QString second = NameOf(MakeSecondWriter(f));
  f.Tick();
  std::filesystem::remove_all(second.mid(QStringLiteral("virtual:").size()).toStdString());
  const std::size_t boxes = f.host().boxes.size();
  Choose(f.frame(), second);
  QCOMPARE(f.host().boxes.size(), boxes + 1);
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Error"));
  QVERIFY(f.session().IsOpen());
  QVERIFY(f.frame().statusPane().text().startsWith(QLatin1String(kFound32)));
  // The folder is gone from the list, and with one writer left the chooser goes.
  QVERIFY(!f.frame().writerChooserShown());
}

// Games added and not yet written are the user's work, and the switch empties the list as a
// writer unplugged does: it asks first, and No keeps the writer and the list.
void WriterChooserTest::unwrittenGamesGoOnlyWhenTheUserSays() {
  AppFixture f;
  const QString first = NameOf(std::filesystem::canonical(f.writer()));
  const QString second = NameOf(MakeSecondWriter(f));
  f.Tick();
  QVERIFY(f.view().AddRomFile(f.MakeRom("puzzle.gba", "PUZZLE", 0x40000)).ok());
  const std::size_t boxes = f.host().boxes.size();
  f.host().answers = {Answer::kNo};
  Choose(f.frame(), second);
  QCOMPARE(f.host().boxes.size(), boxes + 1);
  QCOMPARE(f.host().boxes.back().caption, QStringLiteral("Warning"));
  QCOMPARE(f.frame().writerChooser().currentData().toString(), first);
  QCOMPARE(f.view().list().size(), std::size_t{1});

  f.host().answers = {Answer::kYes};
  Choose(f.frame(), second);
  QCOMPARE(f.frame().writerChooser().currentData().toString(), second);
  QCOMPARE(f.view().list().size(), std::size_t{0});
}

void WriterChooserTest::namesTheWriterInEachLanguage_data() {
  QTest::addColumn<std::uint32_t>("code");
  QTest::addColumn<QString>("screenshot");
  QTest::addColumn<QString>("paneStart");
  QTest::newRow("English") << std::uint32_t{kLanguageEnglish} << "writer-chooser-english" << "Writer: virtual (";
  QTest::newRow("French") << std::uint32_t{kLanguageFrench} << "writer-chooser-french" << "Graveur : virtual (";
  QTest::newRow("German") << std::uint32_t{kLanguageGerman} << "writer-chooser-german" << "Writer: virtual (";
  QTest::newRow("Chinese") << std::uint32_t{kLanguageChinese} << "writer-chooser-chinese" << "烧录器：virtual (";
}

// With two writers (in folders with long paths, as the tests' are) and a game listed, then
// written: the chooser fits the toolbar and the pane leaves the state whole, in the language set.
void WriterChooserTest::namesTheWriterInEachLanguage() {
  QFETCH(std::uint32_t, code);
  QFETCH(QString, screenshot);
  QFETCH(QString, paneStart);
  AppFixture f;
  f.Stop();
  for (const char* name : {"LangFRA.qm", "LangGER.qm", "LangChs.qm"}) {
    std::filesystem::copy_file(std::filesystem::path(QZ_LANGUAGE_DIR) / name, f.program() / name);
  }
  MakeSecondWriter(f);
  f.Start();
  QVERIFY(f.view().AddRomFile(f.MakeRom("puzzle-quest.gba", "PUZZLE QUEST", 0x200000)).ok());
  f.frame().SetLanguage(code);
  f.Tick();
  QVERIFY(f.frame().writerChooserShown());
  QVERIFY2(f.frame().writerPane().toolTip().startsWith(paneStart), qPrintable(f.frame().writerPane().toolTip()));
  QCOMPARE(f.frame().writerChooser().toolTip(), QString::fromStdString(Text(kStrWriterChooserTip)));
  // The state is shown whole beside the writer's name, also once a job's time on a real writer
  // takes its place on the right.
  QLabel& state = f.frame().statusPane();
  QVERIFY2(state.fontMetrics().horizontalAdvance(state.text()) <= state.width(), qPrintable(state.text()));
  f.frame().action(kCmdWriteAllGames)->trigger();
  f.Tick();
  QVERIFY(f.frame().timeLeft().isVisibleTo(&f.frame()));
  QVERIFY2(state.fontMetrics().horizontalAdvance(state.text()) <= state.width(), qPrintable(state.text()));
  f.Screenshot(screenshot);
  // On the toolbar itself, not behind its extension button.
  QVERIFY(f.frame().writerChooser().isVisible());
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::WriterChooserTest)
#include "writer_chooser_test.moc"
