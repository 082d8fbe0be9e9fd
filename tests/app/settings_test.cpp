// The settings under Software\Nivrel: the four registry operations, and what a run of the
// manager reads and writes.
#include <QtTest>

#include <sys/stat.h>

#include "app_fixture.h"
#include "options_dialog.h"
#include "qz/platform/file_registry.h"
#include "qz/resources/strings.h"
#include "qz_test/gba_image.h"
#include "settings.h"
#include "texts.h"
#include "ui_options_dialog.h"

namespace qz::app::testing {

class SettingsTest : public QObject {
  Q_OBJECT

 private slots:
  void dwordIsComposedFromTheBytesStored_data();
  void dwordIsComposedFromTheBytesStored();
  void stringsAreWrittenWithoutNulAndReadToTheirFirstNul();
  void writesCreateTheKeyOnlyWhenAsked();
  void cutToCharactersNeverSplitsACharacter();
  void firstRunUsesTheDefaultsAndWritesEveryValueAtExit();
  void laterRunReadsTheValuesButAlwaysStartsWithTheCompleteCheck();
  void eachSettingIsWrittenAsSoonAsItChanges();
  void aDamagedSettingsFileIsSetAsideAndSaidOnce();
  void settingsThatCannotBeSavedAreSaidOnce();
};

namespace {

// The settings as another program (or the next run) reads them now, the window still open.
std::uint32_t StoredDword(const std::filesystem::path& folder, const char* name) {
  FileRegistry registry(folder);
  std::uint32_t value = 0xFFFFFFFF;
  return ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, name, value) == kRegSuccess ? value
                                                                                          : 0xFFFFFFFF;
}

std::string StoredString(const std::filesystem::path& folder, const char* name) {
  FileRegistry registry(folder);
  std::string text = "(absent)";
  ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, name, text);
  return text;
}

// Answers the options dialog: the boot loader off, the partial check, OK.
void AnswerOptions() {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog != nullptr);
    dialog->ui().useBootLoader->setChecked(false);
    dialog->ui().partCheck->setChecked(true);
    dialog->ui().okButton->click();
  });
}

}  // namespace

void SettingsTest::dwordIsComposedFromTheBytesStored_data() {
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<uint>("status");
  QTest::addColumn<uint>("value");
  QTest::newRow("four bytes, least significant first") << QByteArray("\x01\x02\x03\x04", 4) << 0u << 0x04030201u;
  QTest::newRow("two bytes") << QByteArray("\x34\x12", 2) << 0u << 0x1234u;
  // Longer than the 4-byte buffer: counts as absent, the value is left as it was (7).
  QTest::newRow("eight bytes") << QByteArray(8, '\x01') << uint(kRegMoreData) << 7u;
}

void SettingsTest::dwordIsComposedFromTheBytesStored() {
  QFETCH(QByteArray, stored);
  QFETCH(uint, status);
  QFETCH(uint, value);
  qz_test::ScratchDir dir;
  FileRegistry registry(dir.path());
  RegKey key = 0;
  QCOMPARE(registry.CreateKey(kHkeyCurrentUser, kSettingsKey, key), kRegSuccess);
  registry.SetValue(key, "Value", kRegDword, reinterpret_cast<const std::uint8_t*>(stored.data()),
                    static_cast<std::uint32_t>(stored.size()));
  registry.CloseKey(key);
  std::uint32_t read = 7;
  QCOMPARE(ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, "Value", read), status);
  QCOMPARE(read, value);
  // A value that is not there: its status, and the out value becomes 0.
  QCOMPARE(ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, "Missing", read), kRegNotFound);
  QCOMPARE(read, 0u);
}

void SettingsTest::stringsAreWrittenWithoutNulAndReadToTheirFirstNul() {
  qz_test::ScratchDir dir;
  FileRegistry registry(dir.path());
  QCOMPARE(WriteRegString(registry, kHkeyCurrentUser, kSettingsKey, "Text", "/home/ann/", true), kRegSuccess);
  RegKey key = 0;
  QCOMPARE(registry.OpenKey(kHkeyCurrentUser, kSettingsKey, key), kRegSuccess);
  std::uint32_t size = 0;
  registry.QueryValue(key, "Text", nullptr, nullptr, &size);
  QCOMPARE(size, 10u);
  registry.SetValue(key, "Nul", kRegSz, reinterpret_cast<const std::uint8_t*>("ab\0cd"), 5);
  registry.CloseKey(key);
  std::string text = "untouched";
  QCOMPARE(ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, "Text", text), kRegSuccess);
  QCOMPARE(text, std::string("/home/ann/"));
  QCOMPARE(ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, "Nul", text), kRegSuccess);
  QCOMPARE(text, std::string("ab"));
  text = "untouched";
  QCOMPARE(ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, "Missing", text), kRegNotFound);
  QCOMPARE(text, std::string("untouched"));
}

void SettingsTest::writesCreateTheKeyOnlyWhenAsked() {
  qz_test::ScratchDir dir;
  FileRegistry registry(dir.path());
  QCOMPARE(WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, "A", 1, false), kRegNotFound);
  QCOMPARE(WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, "A", 1, true), kRegSuccess);
  std::uint32_t value = 0;
  QCOMPARE(ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, "A", value), kRegSuccess);
  QCOMPARE(value, 1u);
}

void SettingsTest::cutToCharactersNeverSplitsACharacter() {
  QCOMPARE(CutToCharacters(std::string(260, 'a'), 259), std::string(259, 'a'));
  QCOMPARE(CutToCharacters("ab\xC3\xA9" "cd", 3), std::string("ab\xC3\xA9"));
  QCOMPARE(CutToCharacters("short", 259), std::string("short"));
}

void SettingsTest::firstRunUsesTheDefaultsAndWritesEveryValueAtExit() {
  AppFixture f;
  QCOMPARE(f.view().settings().useBootLoader, 1u);
  QCOMPARE(f.view().settings().romCheckMode, 1u);
  QCOMPARE(f.view().settings().verifyAfterWrite, 1u);
  QVERIFY(f.frame().action(resources::kCmdVerifyAfterWrite)->isChecked());
  QCOMPARE(f.view().settings().lastPath, std::filesystem::current_path().string() + "/");
  QCOMPARE(f.frame().language(), 0u);
  // Nothing is written while nothing changes.
  f.Tick();
  QVERIFY(!std::filesystem::exists(f.settings()));
  QVERIFY(f.host().boxes.empty());

  f.view().settings().lastPath = "/" + std::string(259, 'p');  // 260 characters
  f.Stop();
  FileRegistry registry(f.settings());
  std::string lastPath;
  QCOMPARE(ReadRegString(registry, kHkeyCurrentUser, kSettingsKey, kLastPathValue, lastPath), kRegSuccess);
  QCOMPARE(lastPath.size(), std::size_t{259});
  std::uint32_t value = 9;
  QCOMPARE(ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, kUseBootLoaderValue, value), kRegSuccess);
  QCOMPARE(value, 1u);
  QCOMPARE(ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, kRomCheckModeValue, value), kRegSuccess);
  QCOMPARE(value, 1u);
  QCOMPARE(ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, kLanguageValue, value), kRegSuccess);
  QCOMPARE(value, 0u);
  QCOMPARE(ReadRegDword(registry, kHkeyCurrentUser, kSettingsKey, kVerifyAfterWriteValue, value), kRegSuccess);
  QCOMPARE(value, 1u);
}

void SettingsTest::laterRunReadsTheValuesButAlwaysStartsWithTheCompleteCheck() {
  AppFixture f;
  f.Stop();
  {
    FileRegistry registry(f.settings());
    WriteRegString(registry, kHkeyCurrentUser, kSettingsKey, kLastPathValue, "/games/", true);
    WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kUseBootLoaderValue, 0, true);
    WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kRomCheckModeValue, 0, true);
    WriteRegDword(registry, kHkeyCurrentUser, kSettingsKey, kLanguageValue, 1, true);
  }
  f.Start();
  QCOMPARE(f.view().settings().lastPath, std::string("/games/"));
  QCOMPARE(f.view().settings().useBootLoader, 0u);
  QCOMPARE(f.view().settings().romCheckMode, 1u);
  QCOMPARE(f.frame().language(), 1u);
  QVERIFY(f.frame().action(resources::kCmdLanguageEnglish)->isChecked());

  // Verify After Write, switched off from the menu, stays off in the next run.
  QVERIFY(f.frame().action(resources::kCmdVerifyAfterWrite)->isChecked());
  f.frame().action(resources::kCmdVerifyAfterWrite)->trigger();
  QCOMPARE(f.view().settings().verifyAfterWrite, 0u);
  f.Stop();
  f.Start();
  QCOMPARE(f.view().settings().verifyAfterWrite, 0u);
  QVERIFY(!f.frame().action(resources::kCmdVerifyAfterWrite)->isChecked());
}

// A manager that is killed keeps what the user set: every setting is in the file as soon as it
// changed, with the window still open.
void SettingsTest::eachSettingIsWrittenAsSoonAsItChanges() {
  AppFixture f;
  f.frame().action(resources::kCmdLanguageEnglish)->trigger();
  QCOMPARE(StoredDword(f.settings(), kLanguageValue), 1u);

  f.frame().action(resources::kCmdVerifyAfterWrite)->trigger();
  QCOMPARE(StoredDword(f.settings(), kVerifyAfterWriteValue), 0u);

  AnswerOptions();
  f.frame().action(resources::kCmdBasicOptions)->trigger();
  QCOMPARE(StoredDword(f.settings(), kUseBootLoaderValue), 0u);
  QCOMPARE(f.view().settings().romCheckMode, 0u);
  QCOMPARE(StoredDword(f.settings(), kRomCheckModeValue), 0u);

  std::filesystem::create_directories(f.files() / "roms");
  const auto game = f.MakeRom("roms/game.gba", "GAME", 0x8000);
  f.host().files = {{QString::fromStdString(game.string())}};
  f.frame().action(resources::kCmdAddGame)->trigger();
  QCOMPARE(f.view().list().size(), std::size_t{1});
  QCOMPARE(StoredString(f.settings(), kLastPathValue), (f.files() / "roms").string() + "/");
  QVERIFY(f.host().boxes.empty());
}

// A settings file that is no settings file is moved aside (its bytes kept) at start, the user
// is told once, and the run starts from the defaults and saves into a fresh file.
void SettingsTest::aDamagedSettingsFileIsSetAsideAndSaidOnce() {
  const struct {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  } cases[] = {
      {"unparsable",
       [](const std::filesystem::path& file) {
         qz_test::WriteText(file, "QZREG 1\n[Software\\Nivrel]\n\"Language\"=dword:0000000");
       },
       "line 3"},
      {"1 GB",
       [](const std::filesystem::path& file) {
         qz_test::WriteText(file, "QZREG 1\n");
         std::filesystem::resize_file(file, std::uintmax_t{1} << 30);  // sparse
       },
       "larger than"},
      {"FIFO", [](const std::filesystem::path& file) { QCOMPARE(::mkfifo(file.c_str(), 0600), 0); },
       "not a regular file"},
      {"folder", [](const std::filesystem::path& file) { std::filesystem::create_directories(file); },
       "a folder"},
  };
  for (const auto& c : cases) {
    AppFixture f;
    f.frame().action(resources::kCmdLanguageEnglish)->trigger();
    f.Stop();
    const std::filesystem::path file = f.settings() / "current-user.reg";
    std::filesystem::remove(file);
    c.make(file);
    f.Start();

    QVERIFY2(f.host().boxes.size() == 1, c.name);
    const ShownBox& box = f.host().boxes.front();
    QCOMPARE(box.caption, Text(resources::kStrWarningCaption));
    QVERIFY2(box.text.contains(QString::fromStdString(file.string())), qPrintable(box.text));
    QVERIFY2(box.text.contains(QLatin1String(c.reason)), qPrintable(box.text));
    QVERIFY2(box.text.contains(QStringLiteral("default settings")), qPrintable(box.text));
    // The defaults, and the damaged file kept beside under the name the box gives.
    QCOMPARE(f.frame().language(), 0u);
    QCOMPARE(f.view().settings().useBootLoader, 1u);
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(f.settings())) {
      if (entry.path().filename().string().starts_with("current-user.reg.damaged-")) kept.push_back(entry.path());
    }
    QCOMPARE(kept.size(), std::size_t{1});
    QVERIFY2(box.text.contains(QString::fromStdString(kept[0].string())), qPrintable(box.text));
    QVERIFY(!std::filesystem::exists(file));

    // The next change goes into a fresh file, without another word.
    f.frame().action(resources::kCmdLanguageEnglish)->trigger();
    QCOMPARE(StoredDword(f.settings(), kLanguageValue), 1u);
    f.Stop();
    f.Start();
    QVERIFY2(f.host().boxes.empty(), c.name);
    QCOMPARE(f.frame().language(), 1u);
  }
}

// The settings folder cannot be made (a file stands in its way): the first change says so,
// the later ones say nothing more, and the window goes on.
void SettingsTest::settingsThatCannotBeSavedAreSaidOnce() {
  AppFixture f;
  qz_test::WriteText(f.settings(), "a file where the settings folder should be");
  f.frame().action(resources::kCmdLanguageEnglish)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].caption, Text(resources::kStrErrorCaption));
  QVERIFY2(f.host().boxes[0].text.contains(QString::fromStdString(f.settings().string())),
           qPrintable(f.host().boxes[0].text));
  f.frame().action(resources::kCmdVerifyAfterWrite)->trigger();
  f.frame().action(resources::kCmdLanguageDefault)->trigger();
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.view().settings().verifyAfterWrite, 0u);
  f.Stop();
  QCOMPARE(qz_test::ReadText(f.settings()), std::string("a file where the settings folder should be"));
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::SettingsTest)
#include "settings_test.moc"
