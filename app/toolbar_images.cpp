#include "toolbar_images.h"

#include <array>

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>

// The images are compiled into this static library; its resources must be registered by hand
// (Q_INIT_RESOURCE works outside namespaces only).
static void RegisterImages() { Q_INIT_RESOURCE(images); }

namespace qz::app {

namespace {

QIcon Render(const QString& file, int size) {
  static const bool registered = (RegisterImages(), true);
  (void)registered;
  QSvgRenderer renderer(QStringLiteral(":/images/") + file);
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap pixmap(size * scale, size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(scale);
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon ToolbarImage(int index) {
  static const std::array<const char*, kToolbarImageCount> kFiles = {
      "state_no_cart.svg", "state_cart.svg", "state_busy.svg", "state_no_writer.svg",
      "status.svg",        "add.svg",        "remove.svg",     "write_all.svg"};
  if (index < 0 || index >= kToolbarImageCount) return {};
  return Render(QString::fromLatin1(kFiles[static_cast<std::size_t>(index)]), 32);
}

QIcon RowImage(int index) {
  return Render(index != 0 ? QStringLiteral("row_on_cart.svg") : QStringLiteral("row_file.svg"), 16);
}

QIcon ProgramIcon() { return Render(QStringLiteral("app_icon.svg"), 32); }

}  // namespace qz::app
