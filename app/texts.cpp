#include "texts.h"

#include <string>

#include <QCoreApplication>

#include "qz/resources/strings.h"

namespace qz::app {

namespace {

class QtSource : public resources::TextSource {
 public:
  std::string Translate(std::uint32_t, std::string_view english) const override {
    return QCoreApplication::translate("qz::resources", english.data()).toStdString();
  }
};

}  // namespace

const resources::TextSource& QtTextSource() {
  static const QtSource source;
  return source;
}

QString Text(std::uint32_t id) {
  const std::string_view text = resources::EnglishText(id);
  if (text.empty()) return {};
  return QCoreApplication::translate("qz::resources", text.data());
}

QString CommandText(std::uint32_t commandId, CommandPart part) {
  const QStringList parts = Text(commandId).split(QLatin1Char('\n'));
  const auto index = static_cast<qsizetype>(part);
  return index < parts.size() ? parts[index] : QString();
}

QStringList NameFilters(const QString& filter) {
  const QStringList fields = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < fields.size(); i += 2) {
    QString description = fields[i];
    if (description.isEmpty()) break;  // the closing "||"
    QString patterns = fields[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    if (open > 0 && description.endsWith(QLatin1Char(')'))) description.truncate(open);
    filters << description.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

}  // namespace qz::app
