// Files dropped on the main window from a file manager join the list, in the drop's order.
#include <QtTest>

#include <QMimeData>
#include <QUrl>

#include "app_fixture.h"

namespace qz::app::testing {

class DropTest : public QObject {
  Q_OBJECT

 private slots:
  void droppedFilesAreAddedInOrderWithTheLoaderOff();
  void dropsWithoutLocalFilesAreRefused();
};

namespace {

QUrl Local(const std::filesystem::path& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

// Drags `urls` over the main window and drops them; whether the window took the drag.
bool Drop(MainFrame& frame, const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  const QPoint at = frame.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&frame, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&frame, &drop);
  return drop.isAccepted();
}

}  // namespace

// With the boot loader off Add Game would replace the list by one file; a drop appends every
// file, and names the ones that cannot be added with their reasons.
void DropTest::droppedFilesAreAddedInOrderWithTheLoaderOff() {
  AppFixture f;
  f.view().list().SetUseBootLoader(false);
  const auto a = f.MakeRom("a.gba", "ALPHA", 0x100000);
  const auto b = f.MakeRom("b.gba", "BRAVO", 0x80000);
  const auto c = f.MakeRom("c.gba", "CHARLIE", 0x80000);
  QVERIFY(Drop(f.frame(), {Local(a), Local(f.files() / "absent.gba"), Local(b),
                           QUrl(QStringLiteral("https://example.org/d.gba")), Local(c)}));
  QCOMPARE(f.view().list().size(), std::size_t{3});
  QCOMPARE(f.view().model().rowCount(), 3);
  const char* titles[] = {"ALPHA", "BRAVO", "CHARLIE"};
  for (std::size_t i = 0; i < 3; ++i) QCOMPARE(f.view().list().entries()[i].title, std::string(titles[i]));
  QCOMPARE(f.view().model().index(2, 2).data().toString(), QStringLiteral("CHARLIE"));
  QCOMPARE(f.host().boxes.size(), std::size_t{1});
  QCOMPARE(f.host().boxes[0].text, QStringLiteral("The file %1 does not exist.")
                                       .arg(QString::fromStdString((f.files() / "absent.gba").string())));
  QCOMPARE(f.view().list().usage().romBytes, 0x200000u);
  f.Screenshot(QStringLiteral("dropped-files"));
}

void DropTest::dropsWithoutLocalFilesAreRefused() {
  AppFixture f;
  QVERIFY(!Drop(f.frame(), {QUrl(QStringLiteral("https://example.org/game.gba"))}));
  QVERIFY(!Drop(f.frame(), {}));
  QCOMPARE(f.view().list().size(), std::size_t{0});
}

}  // namespace qz::app::testing

QTEST_MAIN(qz::app::testing::DropTest)
#include "drop_test.moc"
