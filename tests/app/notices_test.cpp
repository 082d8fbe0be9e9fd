// What the window says after Add and Write All: the reason of each file not added, everything a
// write report holds, in the words qz prints; and the room the status line shows at once after
// a write.
#include <QLabel>
#include <QtTest>

#include <algorithm>

#include "app_fixture.h"
#include "notice_boxes.h"
#include "notice_lines.h"
#include "qz/jobs/layout.h"
#include "qz/jobs/notices.h"
#include "qz/resources/strings.h"
#include "qz_test/gba_image.h"
#include "qz_test/zip_builder.h"

// The tables name only the fields a case sets; the others keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace qz::app::testing {

using namespace qz::resources;

class NoticesTest : public QObject {
  Q_OBJECT

 private slots:
  void eachFileNotAddedIsNamedWithItsReason();
  void droppedFilesNotAddedAreNamedToo();
  void writeAllShowsEverythingTheReportHolds();
  void windowAndQzSayTheSameWords();
  void roomAfterWriteAllIsWhatTheCartridgeHolds();
};

namespace {

QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  qz_test::WriteText(file, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> Noise(std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  std::uint32_t seed = 7;
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  bytes[0xB2] = 0;  // not by chance the fixed byte of a header
  return bytes;
}

// A game whose save library asks for 2 units of save RAM.
std::filesystem::path SramGame(AppFixture& f, const std::string& name) {
  const std::filesystem::path file = f.files() / name;
  qz_test::GbaImage(0x8000, 0x5A).Title("SRAM").Put(0x1000, "SRAM_V113").Write(file);
  return file;
}

// The lines of texts, without the empty ones between notices.
QStringList Lines(const QStringList& texts) {
  QStringList lines;
  for (const QString& text : texts) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      if (!line.isEmpty()) lines << line;
    }
  }
  return lines;
}

}  // namespace

// Random bytes named junk.gba used to be "no room"; every reason AddResult carries is shown in
// qz's words, and only real lack of room keeps the old heading.
void NoticesTest::eachFileNotAddedIsNamedWithItsReason() {
  struct Case {
    const char* name;
    std::function<std::filesystem::path(AppFixture&)> prepare;  // fills the list, makes the file
    QString caption;
    QString text;  // {F} stands for the file
  };
  const Case cases[] = {
      {"Missing", [](AppFixture& f) { return f.files() / "gone.gba"; }, "Error",
       "The file {F} does not exist."},
      {"NotGbaImage",
       [](AppFixture& f) {
         WriteBytes(f.files() / "junk.gba", Noise(64 * 1024));
         return f.files() / "junk.gba";
       },
       "Error",
       "The file {F} is not a GBA image: its header has neither the GBA logo nor the fixed byte "
       "0x96 at 0xB2."},
      {"DamagedArchive",
       [](AppFixture& f) {
         qz_test::ZipMemberRecipe member{.name = "game.gba", .data = Noise(4096)};
         member.crc = 1;
         const auto zip = qz_test::ZipBuilder().Add(member).Build();
         WriteBytes(f.files() / "bad.zip", zip);
         return f.files() / "bad.zip";
       },
       "Error", "The archive {F} is damaged: member game.gba fails its CRC check."},
      {"ArchiveWithoutImage",
       [](AppFixture& f) {
         const auto zip = qz_test::ZipBuilder().Add("readme.txt", {'h', 'i'}).Build();
         WriteBytes(f.files() / "text.zip", zip);
         return f.files() / "text.zip";
       },
       "Error",
       "The archive {F} holds no image: member names are matched with a lower-case \".gba\"; it "
       "holds readme.txt."},
      {"NoRoom", [](AppFixture& f) { return f.MakeRom("big.gba", "BIG", k32MB); }, "Warning",
       "This card has no room to write the following file:\n{F}: with it the games would take "
       "more than the 32 MB of flash a write can use."},
      {"NoSaveRoom",
       [](AppFixture& f) {
         for (int i = 0; i < 8; ++i) {
           if (!f.view().AddRomFile(SramGame(f, "s" + std::to_string(i) + ".gba")).ok()) return std::filesystem::path();
         }
         return SramGame(f, "ninth.gba");
       },
       "Warning",
       "The save RAM has no room for the save area of {F}: its 2 units of 16 KB would end at unit "
       "18, past the 16 units (256 KB) the save RAM holds."},
      {"NoMenuSlot",
       [](AppFixture& f) {
         for (std::size_t i = 0; i < kMaxMenuGames; ++i) {
           const std::string name = "g" + std::to_string(i) + ".gba";
           if (!f.view().AddRomFile(f.MakeRom(name, "G", 0x8000)).ok()) return std::filesystem::path();
         }
         return f.MakeRom("last.gba", "LAST", 0x8000);
       },
       "Warning", "The boot loader menu has no room for {F}: it lists at most 127 games."},
  };
  // Each through the Add command (disabled once the menu is full) and dropped on the window.
  for (const Case& c : cases) {
    for (const bool dropped : {false, true}) {
      AppFixture f;
      const std::filesystem::path file = c.prepare(f);
      QVERIFY2(!file.empty(), c.name);
      f.jobs().UpdateCommandStates();
      if (dropped) {
        f.frame().AddFiles({Path(file)});
      } else if (f.frame().action(kCmdAddGame)->isEnabled()) {
        f.host().files = {{Path(file)}};
        f.frame().action(kCmdAddGame)->trigger();
      } else {
        continue;
      }
      QVERIFY2(f.host().boxes.size() == 1, c.name);
      QCOMPARE(f.host().boxes[0].caption, c.caption);
      QCOMPARE(f.host().boxes[0].text, QString(c.text).replace(QStringLiteral("{F}"), Path(file)));
    }
  }
}

void NoticesTest::droppedFilesNotAddedAreNamedToo() {
  AppFixture f;
  WriteBytes(f.files() / "junk.gba", Noise(4096));
  const std::filesystem::path game = f.MakeRom("game.gba", "GAME", 0x8000);
  f.frame().AddFiles({Path(f.files() / "junk.gba"), Path(game), Path(f.files() / "gone.gba")});
  QCOMPARE(f.view().list().size(), std::size_t{1});
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].caption, QStringLiteral("Error"));
  QCOMPARE(f.host().boxes[0].text,
           QStringLiteral("The file %1 is not a GBA image: its header has neither the GBA logo nor "
                          "the fixed byte 0x96 at 0xB2.\n\nThe file %2 does not exist.")
               .arg(Path(f.files() / "junk.gba"), Path(f.files() / "gone.gba")));
}

// A file gone and a file changed into random bytes after they were added, and a header without
// the logo: the window used to show none of it.
void NoticesTest::writeAllShowsEverythingTheReportHolds() {
  AppFixture f;
  const std::filesystem::path gone = f.MakeRom("gone.gba", "GONE", 0x8000);
  const std::filesystem::path junk = f.MakeRom("junk.gba", "JUNK", 0x8000);
  const std::filesystem::path homebrew = f.files() / "homebrew.gba";
  qz_test::GbaImage(0x8000, 0).Fill(0x04, 156, 0).Title("HOMEBREW").Write(homebrew);
  for (const auto& file : {gone, junk, homebrew}) QVERIFY(f.view().AddRomFile(file).ok());
  std::filesystem::remove(gone);
  WriteBytes(junk, Noise(0x8000));

  f.frame().action(kCmdWriteAllGames)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{2});
  QCOMPARE(f.host().boxes[0].caption, QStringLiteral("Error"));
  QCOMPARE(f.host().boxes[0].text,
           QStringLiteral("Can't open file %1, GetLastError() return 00000002.\n\n%2 is not a GBA "
                          "image (its header has neither the GBA logo nor the fixed byte 0x96 at "
                          "0xB2); it was not written.")
               .arg(Path(gone), Path(junk)));
  QCOMPARE(f.host().boxes[1].caption, QStringLiteral("Information"));
  QCOMPARE(f.host().boxes[1].text,
           QStringLiteral("%1: the header lacked the GBA logo, which was put in place (the menu "
                          "finds games by it).")
               .arg(Path(homebrew)));
}

// The same report through both front ends: qz's lines and the window's boxes hold the same
// lines of text.
void NoticesTest::windowAndQzSayTheSameWords() {
  std::vector<RomEntry> list(3);
  list[0].path = "/games/a.gba";
  list[0].onCard = true;
  list[1].path = "/games/b.gba";
  list[2].path = "/games/c.gba";
  const WriteReport reports[] = {
      {.outcome = WriteOutcome::kNoLoaderOnCart},
      {.outcome = WriteOutcome::kRecoveryBlocked, .recovery = RecoveryTrouble::kNotKept,
       .message = "Cannot write /state/r: Read-only file system"},
      {.written = {0}, .unreadable = {{"/games/b.gba", 13}}, .notGbaImage = {2}, .logoPut = {0}},
      {.written = {0}, .noRoom = {1, 2}, .recovery = RecoveryTrouble::kNotRemoved,
       .message = "Cannot remove /state/r: Permission denied"},
      {.writerLost = true, .undoPending = true},
      {.written = {0}, .mismatch = VerifyMismatch{0, 0x8010}},
  };
  for (const WriteReport& report : reports) {
    const std::vector<Notice> notices = WriteNotices(report, list);
    QVERIFY(!notices.empty());
    QStringList boxTexts;
    for (const NoticeBox& box : NoticeBoxes(notices)) boxTexts << QString::fromStdString(box.text);
    QStringList qz = Lines({QString::fromStdString(cli::NoticeLines(notices))});
    for (QString& line : qz) {
      QVERIFY(line.startsWith(QStringLiteral("qz: ")));
      line.remove(0, 4);
    }
    QStringList window = Lines(boxTexts);
    std::sort(qz.begin(), qz.end());
    std::sort(window.begin(), window.end());
    QCOMPARE(window, qz);
  }
}

// The demo games on the cartridge and a 4 MB game written behind them: the status line shows
// the room the cartridge has left at the first tick after Write All, as it does once the
// writer is plugged in again.
void NoticesTest::roomAfterWriteAllIsWhatTheCartridgeHolds() {
  AppFixture f;
  f.CopyDemoGames();
  f.view().DemoSet(Qt::Key_F11);
  f.Tick();
  const QString withDemos = f.frame().statusPane().text();
  QVERIFY(f.view().AddRomFile(f.MakeRom("four.gba", "FOUR", 4 * 1024 * 1024)).ok());
  f.frame().action(kCmdWriteAllGames)->trigger();
  QVERIFY(f.host().boxes.empty());
  f.Tick();
  const QString afterWrite = f.frame().statusPane().text();
  f.Stop();
  f.Start();
  QCOMPARE(afterWrite, f.frame().statusPane().text());
  QVERIFY2(afterWrite != withDemos, qPrintable(afterWrite));
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::NoticesTest)
#include "notices_test.moc"
