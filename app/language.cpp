#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace qz::app {

namespace {

struct ModuleFile {
  std::uint32_t code;
  const char* file;
  const char* qtLocale;  // the locale of Qt's own translation files
};

constexpr ModuleFile kModules[] = {
    {kLanguageFrench, "LangFRA.qm", "fr"},
    {kLanguageGerman, "LangGER.qm", "de"},
    {kLanguageChinese, "LangChs.qm", "zh_CN"},
};

const ModuleFile* Find(std::uint32_t code) {
  for (const ModuleFile& module : kModules) {
    if (module.code == code) return &module;
  }
  return nullptr;
}

}  // namespace

std::uint32_t LanguageOfLocale(const QLocale& locale) {
  switch (locale.language()) {
    case QLocale::Chinese: return locale.territory() == QLocale::Taiwan ? 5u : std::uint32_t{kLanguageChinese};
    case QLocale::German: return kLanguageGerman;
    case QLocale::French: return kLanguageFrench;
    default: return kLanguageEnglish;
  }
}

const char* LanguageModuleName(std::uint32_t code) {
  const ModuleFile* module = Find(code);
  return module != nullptr ? module->file : "";
}

LanguageModules::LanguageModules(std::filesystem::path folder) : folder_(std::move(folder)) {}

LanguageModules::~LanguageModules() {
  if (applied_ != nullptr) QCoreApplication::removeTranslator(applied_);
  if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
}

QTranslator* LanguageModules::Module(std::uint32_t code) {
  const ModuleFile* module = Find(code);
  if (module == nullptr) return nullptr;
  std::unique_ptr<QTranslator>& slot = modules_[module - kModules];
  if (!slot) {
    auto loaded = std::make_unique<QTranslator>();
    const QString file = QString::fromStdString((folder_ / module->file).string());
    if (loaded->load(file)) slot = std::move(loaded);
  }
  return slot.get();
}

bool LanguageModules::Apply(std::uint32_t code) {
  QTranslator* module = Module(code);
  if (applied_ != nullptr) QCoreApplication::removeTranslator(applied_);
  if (qtTexts_) QCoreApplication::removeTranslator(qtTexts_.get());
  qtTexts_.reset();
  applied_ = module;
  if (module == nullptr) return false;
  auto qtTexts = std::make_unique<QTranslator>();
  if (qtTexts->load(QStringLiteral("qtbase_") + QLatin1String(Find(code)->qtLocale),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    qtTexts_ = std::move(qtTexts);
    QCoreApplication::installTranslator(qtTexts_.get());
  }
  // Installed last, so our own texts win over Qt's.
  QCoreApplication::installTranslator(module);
  return true;
}

}  // namespace qz::app
