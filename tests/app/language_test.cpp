// The interface languages: each module switches the menus, the toolbar, the column titles, the
// status line and the core's boxes, and English comes back; "Default" follows the desktop's
// locale; a module missing from the program folder disables its item and leaves English; every
// switch builds a fresh menu bar; the choice is stored. The modules are the .qm files the build
// put beside the program, copied into the test's own program folder.
#include <QtTest>

#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QMenuBar>
#include <QStatusBar>
#include <QPointer>
#include <QToolButton>
#include <QTranslator>

#include "app_fixture.h"
#include "gold_finger_edit_dialog.h"
#include "gold_finger_list_dialog.h"
#include "language.h"
#include "qz/cheats/cheat_edit.h"
#include "qz/resources/strings.h"
#include "rom_list_model.h"
#include "settings.h"
#include "texts.h"
#include "qz_test/gba_image.h"
#include "qz_test/scratch_dir.h"

namespace qz::app::testing {

using namespace qz::resources;

namespace {

// Every module file this test may install; UseModules removes each of them before copying the
// chosen ones, so no module left from an earlier start stays behind.
const char* const kAllModules[] = {"LangFRA.qm", "LangGER.qm", "LangChs.qm"};

// Restarts the manager with only `modules` in its program folder.
void UseModules(AppFixture& f, std::initializer_list<const char*> modules) {
  // The manager is stopped before the folder changes and started again afterwards, so it sees only
  // the modules present at the new start.
  f.Stop();
  // Removing all modules first is also needed because std::filesystem::copy_file with default
  // options fails when the target already exists.
  for (const char* name : kAllModules) std::filesystem::remove(f.program() / name);
  for (const char* name : modules) {
    std::filesystem::copy_file(std::filesystem::path(QZ_LANGUAGE_DIR) / name, f.program() / name);
  }
  f.Start();
}

// The cheat list and editor in the language now set, grabbed into build/screenshots/
// cheat-list-LANGUAGE.png and cheat-editor-LANGUAGE.png; no label may be cut off.
void GrabCheatDialogs(AppFixture& f, const QString& language) {
  qz_test::ScratchDir dir;
  const std::filesystem::path file = dir / "cheats.txt";
  // The cheat text uses CRLF line ends and holds three sections; the first two give cheats for the
  // list, and GameInfo gives the author line.
  qz_test::WriteText(file, "\r\n[Speed]\r\nFire Ball=12EA0,FF,14\r\nIce=100,01\r\n\r\n"
                           "[Life]\r\nMax=200,63\r\n\r\n[GameInfo]\r\nAuthor='Someone'\r\n");
  GoldFingerSet set;
  set.game = std::make_unique<GoldFingerGame>();
  set.LoadCheatFile(file, true);
  EnableAllCodes(set, true);
  const auto grab = [&language](QDialog& dialog, const QString& name) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The file name is the screenshot folder, then the dialog name, a dash and the language; for
    // example, cheat-list and french give cheat-list-french.png.
    QVERIFY(dialog.grab().save(QStringLiteral(QZ_SCREENSHOT_DIR "/") + name + QLatin1Char('-') +
                               language + QStringLiteral(".png")));
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      // Hidden labels and labels without text are skipped, since their width says nothing about
      // cut-off text.
      if (!label->isVisible() || label->text().isEmpty()) continue;
      // A label narrower than its size hint cannot show its whole text, so the failure names that
      // text.
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
  };
  GoldFingerListDialog list(set, QStringLiteral("puzzle-quest"), f.host(), &f.frame());
  grab(list, QStringLiteral("cheat-list"));
  // The editor is a child of the list dialog, so it opens over the list just as it would in use.
  GoldFingerEditDialog editor(EditOf(set, ItemKey(0, 0)), false, &list);
  grab(editor, QStringLiteral("cheat-editor"));
}

// The menu titles are joined with '|' into one string, so a single compare checks the whole bar in
// order; in English this gives "&Rom Operation|&SRam Operation|...|&Help".
QString MenuTitles(MainFrame& frame) {
  QStringList titles;
  for (QAction* menu : frame.menuBar()->actions()) titles << menu->text();
  return titles.join(QLatin1Char('|'));
}

QString ColumnTitle(AppFixture& f, int column) {
  return f.view().model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool Enabled(AppFixture& f, std::uint32_t id) { return f.frame().action(id)->isEnabled(); }
bool Checked(AppFixture& f, std::uint32_t id) { return f.frame().action(id)->isChecked(); }

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void switchesToEachLanguageAndBack_data();
  void switchesToEachLanguageAndBack();
  void everyModuleTranslatesEveryTableTextWithItsArguments();
  void noticeBoxesAndTheWritersTimeInEachLanguage_data();
  void noticeBoxesAndTheWritersTimeInEachLanguage();
  void missingModuleDisablesItsItemAndLeavesEnglish();
  void switchingTwiceToTheSameLanguageBuildsAFreshMenu();
  void choiceIsStoredAndAppliedAtTheNextStart();
  void selectionHintsFitTheStatusBarInEachLanguage();
  void defaultUnderAGermanLocaleWithTheGermanModule();
  void defaultUnderAFrenchLocaleWithoutTheFrenchModule();
  void localeRule_data();
  void localeRule();
};

void LanguageTest::switchesToEachLanguageAndBack_data() {
  // Each row gives one language's code and the texts expected once it is chosen; the screenshot
  // name also supplies the language suffix for the cheat dialogs.
  QTest::addColumn<std::uint32_t>("code");
  QTest::addColumn<QString>("screenshot");
  QTest::addColumn<QString>("menus");
  QTest::addColumn<QString>("fileNameColumn");
  QTest::addColumn<QString>("statusStart");
  QTest::addColumn<QString>("addLabel");
  QTest::addColumn<QString>("confirmText");
  QTest::addColumn<QString>("confirmCaption");
  QTest::addColumn<QString>("cheatState");
  QTest::newRow("French") << std::uint32_t{kLanguageFrench} << "language-french"
      << "Opérations &ROM|Opérations &SRAM|&Options|&Langue|Graveur &virtuel|&Aide"
      << "Nom de fichier" << "Cartouche QZ trouvée (taille : 256.00 Mb)" << "Ajouter"
      << "Cette opération efface toutes les ROM. Voulez-vous continuer ?" << "Avertissement"
      << "Incompatible";
  QTest::newRow("German") << std::uint32_t{kLanguageGerman} << "language-german"
      << "&ROM-Operationen|&SRAM-Operationen|&Optionen|&Sprache|&Virtueller Writer|&Hilfe"
      << "Dateiname" << "QZ-Karte gefunden (Größe: 256.00 MBit)" << "Hinzufügen"
      << "Dieser Vorgang löscht alle ROMs. Möchten Sie fortfahren?" << "Warnung"
      << "Nicht möglich";
  QTest::newRow("Chinese") << std::uint32_t{kLanguageChinese} << "language-chinese"
      << "ROM 操作(&R)|SRAM 操作(&S)|选项(&O)|语言(&L)|虚拟烧录器(&V)|帮助(&H)"
      << "文件名" << "找到 QZ 卡（容量：256.00MB）" << "添加"
      << "此操作将清除所有 ROM，是否继续？" << "警告" << "不支持";
  QTest::newRow("English") << std::uint32_t{kLanguageEnglish} << "language-english"
      << "&Rom Operation|&SRam Operation|&Options|&Language|&Virtual Writer|&Help"
      << "File Name" << "Found QZ cart (Size : 256.00MB)" << "Add"
      << "This operation will destroy all roms, do you want to continue?" << "Warning"
      << "Can't Support";
}

void LanguageTest::switchesToEachLanguageAndBack() {
  QFETCH(std::uint32_t, code);
  QFETCH(QString, screenshot);
  QFETCH(QString, menus);
  QFETCH(QString, fileNameColumn);
  QFETCH(QString, statusStart);
  QFETCH(QString, addLabel);
  QFETCH(QString, confirmText);
  QFETCH(QString, confirmCaption);
  QFETCH(QString, cheatState);
  AppFixture f;
  UseModules(f, {"LangFRA.qm", "LangGER.qm", "LangChs.qm"});
  QVERIFY(f.view().AddRomFile(f.MakeRom("puzzle-quest.gba", "PUZZLE QUEST", 0x200000)).ok());

  // The command for a language is found by offset from the English command; this assumes the
  // language commands are numbered in the same order as the language codes. For English the offset
  // is 0, so the command is kCmdLanguageEnglish itself.
  f.frame().action(kCmdLanguageEnglish + (code - kLanguageEnglish))->trigger();
  QCOMPARE(f.frame().language(), code);
  QCOMPARE(MenuTitles(f.frame()), menus);
  QCOMPARE(ColumnTitle(f, 1), fileNameColumn);
  // Only the start of the status text is compared, because the cartridge details follow it.
  QVERIFY2(f.frame().statusPane().text().startsWith(statusStart), qPrintable(f.frame().statusPane().text()));
  QCOMPARE(f.frame().toolButton(kCmdAddGame)->text(), addLabel);
  // Row 0 is the one game added above; column 5 holds its cheat state, which must also be
  // translated.
  QCOMPARE(f.view().model().index(0, 5).data().toString(), cheatState);
  QVERIFY(Checked(f, kCmdLanguageEnglish + (code - kLanguageEnglish)));
  f.Screenshot(screenshot);
  // mid() drops the "language-" prefix, so "language-french" gives the suffix "french".
  GrabCheatDialogs(f, screenshot.mid(QStringLiteral("language-").size()));

  // A box of the core: the format command's confirmation, declined.
  f.host().answers.push_back(Answer::kNo);
  f.frame().action(kCmdFormat)->trigger();
  QVERIFY(!f.host().boxes.empty());
  QCOMPARE(f.host().boxes.back().text, confirmText);
  QCOMPARE(f.host().boxes.back().caption, confirmCaption);

  // And back to English.
  f.frame().action(kCmdLanguageEnglish)->trigger();
  // After switching back, the column, status, menu item and tool button must all show English
  // again; no translated text may remain.
  QCOMPARE(ColumnTitle(f, 1), QStringLiteral("File Name"));
  QVERIFY(f.frame().statusPane().text().startsWith(QStringLiteral("Found QZ cart")));
  QCOMPARE(f.frame().action(kCmdFormat)->text(), QStringLiteral("&Format"));
  QCOMPARE(f.frame().toolButton(kCmdAddGame)->text(), QStringLiteral("Add"));
}

void LanguageTest::everyModuleTranslatesEveryTableTextWithItsArguments() {
  for (const char* name : kAllModules) {
    QTranslator module;
    // Each module is loaded straight from the build's language folder, apart from the manager, so
    // every module is checked even if it is never installed.
    QVERIFY(module.load(QStringLiteral(QZ_LANGUAGE_DIR "/") + QLatin1String(name)));
    for (const std::uint32_t id : TextIds()) {
      const std::string english(EnglishText(id));
      // find_first_not_of(' ') returns npos for an empty or all-space text, so ids with nothing to
      // translate are skipped, and so is the main title.
      if (english.find_first_not_of(' ') == std::string::npos || id == kStrMainTitle) continue;
      // The lookup uses the English text as its key under the "qz::resources" context, so an
      // English text changed without a new translation shows up here as a missing translation.
      const QString translated = module.translate("qz::resources", english.c_str());
      QVERIFY2(!translated.isEmpty(), qPrintable(QStringLiteral("%1 lacks %2").arg(QLatin1String(name)).arg(id)));
      // The translation must give the same result from Conversions as the English text, so a
      // translation that changes the text's arguments fails and names the module, the id and the
      // translated text.
      QVERIFY2(Conversions(translated.toStdString()) == Conversions(english),
               qPrintable(QStringLiteral("%1, %2: %3").arg(QLatin1String(name)).arg(id).arg(translated)));
    }
  }
}

void LanguageTest::noticeBoxesAndTheWritersTimeInEachLanguage_data() {
  QTest::addColumn<std::uint32_t>("code");
  QTest::addColumn<QString>("language");
  QTest::newRow("English") << std::uint32_t{kLanguageEnglish} << "english";
  QTest::newRow("French") << std::uint32_t{kLanguageFrench} << "french";
  QTest::newRow("German") << std::uint32_t{kLanguageGerman} << "german";
  QTest::newRow("Chinese") << std::uint32_t{kLanguageChinese} << "chinese";
}

// A file of random bytes and one too large for the cartridge added, then a game whose header
// lacks the logo written: an error, a warning and an information box, each grabbed into
// build/screenshots/notice-SEVERITY-LANGUAGE.png; every box and the time a writer takes are in
// the language chosen (no English left in another language), and no text is cut off.
void LanguageTest::noticeBoxesAndTheWritersTimeInEachLanguage() {
  QFETCH(std::uint32_t, code);
  QFETCH(QString, language);
  AppFixture f;
  UseModules(f, {"LangFRA.qm", "LangGER.qm", "LangChs.qm"});
  // The language is set directly rather than through its menu command, so the Default row needs no
  // command of its own.
  f.frame().SetLanguage(code);
  std::vector<std::uint8_t> noise(0x8000);
  std::uint32_t seed = 3;
  // A fixed seed makes the random bytes the same on every run, so the screenshots stay comparable;
  // each step keeps bits 16 and up of the new state.
  for (auto& byte : noise) byte = static_cast<std::uint8_t>((seed = seed * 1103515245 + 12345) >> 16);
  noise[0xB2] = 0;
  qz_test::WriteText(f.files() / "junk.gba", std::string(noise.begin(), noise.end()));
  const std::filesystem::path big = f.MakeRom("big.gba", "BIG", 0x2000000);
  f.host().files = {{QString::fromStdString((f.files() / "junk.gba").string()),
                     QString::fromStdString(big.string())}};
  f.frame().action(kCmdAddGame)->trigger();
  const std::filesystem::path homebrew = f.files() / "homebrew.gba";
  qz_test::GbaImage(0x40000, 0).Fill(0x04, 156, 0).Title("HOMEBREW").Write(homebrew);
  QVERIFY(f.view().AddRomFile(homebrew).ok());
  f.frame().action(kCmdWriteAllGames)->trigger();
  // Exactly three boxes are expected, and they are checked in the order of the table below: error,
  // warning, then information.
  QCOMPARE(f.host().boxes.size(), std::size_t{3});

  const struct {
    const char* severity;
    Icon icon;
    QMessageBox::Icon shown;
    std::uint32_t caption;
    const char* english;  // a part of the English text
  } expected[] = {
      {"error", Icon::kError, QMessageBox::Critical, kStrErrorCaption, "is not a GBA image"},
      {"warning", Icon::kWarning, QMessageBox::Warning, kStrWarningCaption,
       "with it the games would take more than"},
      {"information", Icon::kInformation, QMessageBox::Information, kStrInformationCaption,
       "which was put in place"},
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const ShownBox& box = f.host().boxes[i];
    QCOMPARE(box.icon, expected[i].icon);
    QCOMPARE(box.caption, QString::fromStdString(resources::Text(expected[i].caption)));
    // The English fragment must appear exactly when English is chosen; in any other language its
    // presence would mean the text was left untranslated.
    QCOMPARE(box.text.contains(QLatin1String(expected[i].english)), code == kLanguageEnglish);
    // The host only records boxes, so a real QMessageBox is built from the recorded caption and
    // text to grab how the box would look on screen.
    QMessageBox shown(expected[i].shown, box.caption, box.text, QMessageBox::Ok, &f.frame());
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    // The folder is made first because saving a pixmap does not create missing folders.
    QDir().mkpath(QStringLiteral(QZ_SCREENSHOT_DIR));
    QVERIFY(shown.grab().save(QStringLiteral(QZ_SCREENSHOT_DIR "/notice-%1-%2.png")
                                  .arg(QLatin1String(expected[i].severity), language)));
  }
  // The time the write takes on a real writer, in the language too, and in the next one chosen.
  const QString time = f.frame().timeLeft().text();
  QVERIFY2(time.startsWith(QStringLiteral("On a writer")) == (code == kLanguageEnglish), qPrintable(time));
  // The next language always differs from the current one: German after English, English after any
  // other.
  const std::uint32_t next = code == kLanguageEnglish ? kLanguageGerman : kLanguageEnglish;
  f.frame().SetLanguage(next);
  const QString switched = f.frame().timeLeft().text();
  QVERIFY2(switched.startsWith(QStringLiteral("On a writer")) == (next == kLanguageEnglish),
           qPrintable(switched));
  // The last space-separated word of the switched text must also end the first text, so the figure
  // shown keeps its value across the switch while the words around it are translated.
  QVERIFY2(time.endsWith(switched.section(QLatin1Char(' '), -1)), qPrintable(time + " / " + switched));
}

void LanguageTest::missingModuleDisablesItsItemAndLeavesEnglish() {
  AppFixture f;
  UseModules(f, {"LangGER.qm"});
  // The items are updated after the restart, so their enabled state matches the modules present
  // now.
  f.frame().UpdateLanguageItems();
  QVERIFY(Enabled(f, kCmdLanguageEnglish));
  QVERIFY(Enabled(f, kCmdLanguageGerman));
  QVERIFY(!Enabled(f, kCmdLanguageFrench));
  QVERIFY(!Enabled(f, kCmdLanguageChinese));
  QVERIFY(!Enabled(f, kCmdLanguageDefault));  // "Default" needs the Chinese module

  // A stored choice of the missing French module: English texts, the choice kept.
  f.frame().SetLanguage(kLanguageFrench);
  // The stored choice stays French even though the module is missing, so the texts fall back to
  // English while the French item remains checked.
  QCOMPARE(f.frame().language(), std::uint32_t{kLanguageFrench});
  QCOMPARE(ColumnTitle(f, 1), QStringLiteral("File Name"));
  QCOMPARE(MenuTitles(f.frame()).section(QLatin1Char('|'), 0, 0), QStringLiteral("&Rom Operation"));
  QVERIFY(Checked(f, kCmdLanguageFrench));

  // The module put beside the program later is found when the menu is shown again.
  std::filesystem::copy_file(std::filesystem::path(QZ_LANGUAGE_DIR) / "LangChs.qm", f.program() / "LangChs.qm");
  // A module copied in while the manager runs is only noticed when the items are updated again,
  // which is what showing the menu does.
  f.frame().UpdateLanguageItems();
  QVERIFY(Enabled(f, kCmdLanguageChinese));
  QVERIFY(Enabled(f, kCmdLanguageDefault));
}

void LanguageTest::switchingTwiceToTheSameLanguageBuildsAFreshMenu() {
  AppFixture f;
  UseModules(f, {"LangGER.qm"});
  for (const std::uint32_t code : {kLanguageGerman, kLanguageGerman, kLanguageEnglish, kLanguageEnglish}) {
    // QPointer becomes null once its menu bar is deleted; processing the DeferredDelete events
    // runs any pending deleteLater, so a null pointer shows that the old bar is gone, even when
    // the language did not change.
    QPointer<QMenuBar> before = f.frame().menuBar();
    f.frame().SetLanguage(code);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(before.isNull());
    QCOMPARE(f.frame().menuBar()->actions().size(), 6);  // with the Virtual Writer menu
    // The items of the fresh menu still run their commands and keep their accelerators.
    QCOMPARE(f.frame().action(kCmdAddGame)->shortcut(), QKeySequence(Qt::Key_Insert));
  }
  // After four rebuilds the status pane still begins with the cartridge message, so rebuilding the
  // menu keeps the status.
  QCOMPARE(f.frame().statusPane().text().left(5), QStringLiteral("Found"));
}

// Why the commands on a game are off, in the status bar beside "On a writer": in each language
// the hint follows the switch and fits whole; grabbed into selection-hint-LANGUAGE.png.
void LanguageTest::selectionHintsFitTheStatusBarInEachLanguage() {
  AppFixture f;
  UseModules(f, {"LangFRA.qm", "LangGER.qm", "LangChs.qm"});
  f.CopyDemoGames();
  // F11 on the list brings up the time pane; its width is subtracted from the free room below.
  QTest::keyClick(&f.view(), Qt::Key_F11);
  QVERIFY(f.frame().timeLeft().isVisibleTo(&f.frame()));
  QVERIFY(f.view().AddRomFile(f.MakeRom("puzzle-quest.gba", "PUZZLE QUEST", 0x200000)).ok());
  f.view().selectRow(3);
  const std::pair<std::uint32_t, const char*> languages[] = {{kLanguageEnglish, "english"},
                                                              {kLanguageFrench, "french"},
                                                              {kLanguageGerman, "german"},
                                                              {kLanguageChinese, "chinese"}};
  for (const auto& [code, name] : languages) {
    f.frame().SetLanguage(code);
    QStatusBar& bar = *f.frame().statusBar();
    QCOMPARE(bar.currentMessage(), app::Text(kStrSelectionNotOnCartridge));
    // The room is the bar's width minus the time pane and a 24-pixel margin; for example, an
    // 800-pixel bar with a 200-pixel pane leaves 576 pixels.
    const int room = bar.width() - f.frame().timeLeft().width() - 24;
    // Both hints are measured in every language, not just the one on show, so either could be
    // shown without being cut off.
    for (const std::uint32_t hint : {kStrSelectionNotOnCartridge, kStrSelectionDamaged}) {
      QVERIFY2(bar.fontMetrics().horizontalAdvance(app::Text(hint)) <= room, qPrintable(app::Text(hint)));
    }
    f.Screenshot(QStringLiteral("selection-hint-") + QLatin1String(name));
  }
}

void LanguageTest::choiceIsStoredAndAppliedAtTheNextStart() {
  AppFixture f;
  UseModules(f, {"LangChs.qm"});
  f.frame().action(kCmdLanguageChinese)->trigger();
  f.Stop();
  {
    // The registry is opened in its own scope, so it is gone before the manager starts again on
    // the same settings.
    FileRegistry registry(f.settings());
    QCOMPARE(ReadLanguage(registry), std::uint32_t{kLanguageChinese});
  }
  f.Start();
  QCOMPARE(f.frame().language(), std::uint32_t{kLanguageChinese});
  // A translated column title right after the restart shows that the stored choice was applied at
  // start, not just saved.
  QCOMPARE(ColumnTitle(f, 2), QStringLiteral("ROM 名称"));
  QVERIFY(Checked(f, kCmdLanguageChinese));
}

// Run by CTest a second time under LC_ALL=de_DE.UTF-8 (the desktop's locale is read once).
void LanguageTest::defaultUnderAGermanLocaleWithTheGermanModule() {
  // Under any other locale the test is skipped, so the plain run still passes.
  if (QLocale::system().language() != QLocale::German) QSKIP("needs LC_ALL=de_DE.UTF-8");
  AppFixture f;
  UseModules(f, {"LangGER.qm", "LangChs.qm"});
  f.frame().SetLanguage(kLanguageDefault);
  QCOMPARE(f.frame().language(), std::uint32_t{kLanguageDefault});
  // Default follows the German locale to the German module.
  QCOMPARE(ColumnTitle(f, 1), QStringLiteral("Dateiname"));
  f.frame().UpdateLanguageItems();
  QVERIFY(Checked(f, kCmdLanguageDefault));
  // Default, not German, is the checked item, even though German texts are shown.
  QVERIFY(!Checked(f, kCmdLanguageGerman));
}

// Run by CTest a third time under LC_ALL=fr_FR.UTF-8.
void LanguageTest::defaultUnderAFrenchLocaleWithoutTheFrenchModule() {
  if (QLocale::system().language() != QLocale::French) QSKIP("needs LC_ALL=fr_FR.UTF-8");
  AppFixture f;
  UseModules(f, {"LangGER.qm", "LangChs.qm"});
  f.frame().SetLanguage(kLanguageDefault);
  // With no French module present, Default under a French locale falls back to English texts while
  // the Default item stays checked.
  QCOMPARE(ColumnTitle(f, 1), QStringLiteral("File Name"));
  QVERIFY(f.frame().statusPane().text().startsWith(QStringLiteral("Found QZ cart")));
  QVERIFY(Checked(f, kCmdLanguageDefault));
}

void LanguageTest::localeRule_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<std::uint32_t>("code");
  QTest::newRow("mainland Chinese") << "zh_CN" << std::uint32_t{kLanguageChinese};
  QTest::newRow("Singapore Chinese") << "zh_SG" << std::uint32_t{kLanguageChinese};
  QTest::newRow("Taiwan Chinese: no module, English") << "zh_TW" << 5u;
  QTest::newRow("Austrian German") << "de_AT" << std::uint32_t{kLanguageGerman};
  QTest::newRow("Canadian French") << "fr_CA" << std::uint32_t{kLanguageFrench};
  QTest::newRow("Spanish") << "es_ES" << std::uint32_t{kLanguageEnglish};
  QTest::newRow("C") << "C" << std::uint32_t{kLanguageEnglish};
}

void LanguageTest::localeRule() {
  QFETCH(QString, locale);
  QFETCH(std::uint32_t, code);
  // The rule maps a locale straight to a language code; it is checked here without starting the
  // manager or installing any module.
  QCOMPARE(LanguageOfLocale(QLocale(locale)), code);
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::LanguageTest)
#include "language_test.moc"
