// The settings under Software\Nivrel: the four registry operations, and what a run of the
// manager reads and writes.
#include <QtTest>

#include "app_fixture.h"
#include "qz/platform/file_registry.h"
#include "qz/resources/strings.h"
#include "settings.h"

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
};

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
  // Nothing is written while the program runs.
  QVERIFY(!std::filesystem::exists(f.settings()));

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

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::SettingsTest)
#include "settings_test.moc"
