// The dialogs as their forms define them: the options dialog with its hidden and disabled
// controls, and the about box.
#include <QtTest>

#include <QLabel>

#include "about_dialog.h"
#include "app_fixture.h"
#include "options_dialog.h"
#include "qz/resources/strings.h"
#include "texts.h"
#include "ui_about_dialog.h"
#include "ui_options_dialog.h"

namespace qz::app::testing {

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void optionsDialogShowsItsControlsAsTheFormHasThem_data();
  void optionsDialogShowsItsControlsAsTheFormHasThem();
  void optionsDialogCarriesTheValuesThrough();
  void aboutBoxShowsTheVersion();
  void fileDialogFiltersKeepTheirPatterns();
  void screenshotsOfTheDialogs();
};

void DialogsTest::optionsDialogShowsItsControlsAsTheFormHasThem_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("id");  // the resource id, 0 for controls without one
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("visible");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("boot loader group") << "bootLoaderGroup" << 0 << "Boot Loader" << true << true;
  QTest::newRow("use boot loader") << "useBootLoader" << 1001 << "Use Boot Loader" << true << true;
  QTest::newRow("notice") << "notice" << 0
                          << QString::fromUtf8("Notice：You can only write one game to the card when you not use boot loader.")
                          << true << true;
  QTest::newRow("saver group") << "saverGroup" << 0 << "Saver Option" << true << true;
  QTest::newRow("force save size") << "forceSaveSize" << 1003 << "Force Save Size" << true << true;
  QTest::newRow("force size label") << "forceSizeLabel" << 0 << "Force Size" << true << true;
  QTest::newRow("force size") << "forceSize" << 1004 << "" << true << false;
  QTest::newRow("kb") << "kbLabel" << 0 << "KB" << true << true;
  QTest::newRow("check group") << "checkGroup" << 0 << "Check Option" << false << false;
  QTest::newRow("rom label") << "romLabel" << 0 << "ROM" << false << false;
  QTest::newRow("part check") << "partCheck" << 1005 << "Part Check (Faster)" << false << false;
  QTest::newRow("complete check") << "completeCheck" << 1006 << "Complete Check (Slower)" << false << false;
  QTest::newRow("file label") << "fileLabel" << 0 << "File:" << false << false;
  QTest::newRow("save rom check file") << "saveRomCheckFile" << 1008 << "Save ROM Check File" << false << false;
  QTest::newRow("save sram check file") << "saveSramCheckFile" << 1009 << "Save Sram Check File" << false << false;
  QTest::newRow("ok") << "okButton" << 1 << "OK" << true << true;
  QTest::newRow("cancel") << "cancelButton" << 2 << "Cancel" << true << true;
}

void DialogsTest::optionsDialogShowsItsControlsAsTheFormHasThem() {
  QFETCH(QString, name);
  QFETCH(int, id);
  QFETCH(QString, text);
  QFETCH(bool, visible);
  QFETCH(bool, enabled);
  OptionsDialog dialog(1, 1);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
  QCOMPARE(dialog.property("resourceId").toInt(), 138);
  auto* widget = dialog.findChild<QWidget*>(name);
  QVERIFY(widget != nullptr);
  if (id != 0) QCOMPARE(widget->property("resourceId").toInt(), id);
  const QString shown = widget->property("text").isValid() ? widget->property("text").toString()
                                                           : widget->property("title").toString();
  QCOMPARE(shown, text);
  QCOMPARE(widget->isVisible(), visible);
  QCOMPARE(widget->isEnabled(), enabled);
}

void DialogsTest::optionsDialogCarriesTheValuesThrough() {
  OptionsDialog dialog(0, 1);
  QVERIFY(!dialog.ui().useBootLoader->isChecked());
  QVERIFY(dialog.ui().completeCheck->isChecked());
  dialog.ui().useBootLoader->setChecked(true);
  QCOMPARE(dialog.useBootLoader(), 1);
  QCOMPARE(dialog.checkMode(), 1);
  QCOMPARE(OptionsDialog(1, 0).checkMode(), 0);
}

void DialogsTest::aboutBoxShowsTheVersion() {
  AboutDialog about;
  QCOMPARE(about.windowTitle(), QStringLiteral("About QZClient"));
  QCOMPARE(about.property("resourceId").toInt(), 100);
  QCOMPARE(about.ui().version->text(), QStringLiteral("QZClient V2.12N3"));
  QVERIFY(!about.ui().copyright->text().isEmpty());
  QVERIFY(!about.ui().icon->pixmap().isNull());
}

void DialogsTest::fileDialogFiltersKeepTheirPatterns() {
  QCOMPARE(NameFilters(Text(resources::kStrRomFilter)),
           (QStringList{"GBA ROM (*.gba)", "GBA BIN (*.bin)", "Zip Files (*.zip)",
                        "All Supported  Files (*.gba *.bin *.zip)", "All Files (*.*)"}));
  QCOMPARE(NameFilters(Text(resources::kStrSaveFilter)),
           (QStringList{"QZ Save File (*.qzf)", "MV Save File (*.mvf)", "Emulator Save File (*.sav)",
                        "All Supported  Files (*.qzf *.mvf *.sav)", "All Files (*.*)"}));
}

void DialogsTest::screenshotsOfTheDialogs() {
  AppFixture f;
  QVERIFY(f.frame().windowTitle() == QStringLiteral("RO Vaviv Edevezo"));
  const auto grab = [&](QDialog& dialog, const QString& name) {
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QDir().mkpath(QStringLiteral(QZ_SCREENSHOT_DIR));
    QVERIFY(dialog.grab().save(QStringLiteral(QZ_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
    // Nothing is cut off: every label gets the room its text needs.
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
      QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
  };
  OptionsDialog options(1, 1, &f.frame());
  grab(options, QStringLiteral("options"));
  AboutDialog about(&f.frame());
  grab(about, QStringLiteral("about"));
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::DialogsTest)
#include "dialogs_test.moc"
