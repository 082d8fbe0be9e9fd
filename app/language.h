// The interface languages: the codes of the Language menu, the language modules beside the
// program (Qt translation files, loaded by file name on first use and kept), and the language
// "Default" stands for on the desktop's locale.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include <QLocale>
#include <QTranslator>

namespace qz::app {

// The values of the setting "Language". Any other code shows the program's own English.
enum LanguageCode : std::uint32_t {
  kLanguageDefault = 0,
  kLanguageEnglish = 1,
  kLanguageFrench = 2,
  kLanguageGerman = 3,
  kLanguageChinese = 4,
};

// The code "Default" stands for on a desktop with `locale`: Chinese 4 (but Taiwan's Chinese 5,
// which has no module and so shows English), German 3, French 2, anything else 1.
std::uint32_t LanguageOfLocale(const QLocale& locale);

// The module's file name of `code` ("LangFRA.qm", "LangGER.qm", "LangChs.qm"); empty for the
// codes without one.
const char* LanguageModuleName(std::uint32_t code);

class LanguageModules {
 public:
  explicit LanguageModules(std::filesystem::path folder);
  ~LanguageModules();

  // The module of `code` from the folder, loaded on first use and kept; null when the code
  // has none or the file cannot be loaded (it is tried again next time).
  QTranslator* Module(std::uint32_t code);
  // Makes the module of `code` the source of every text from now on, with Qt's own texts of
  // that language (standard buttons and dialogs) where Qt has them; a code without a module
  // that loads gives the program's own English. Returns whether the module was used.
  bool Apply(std::uint32_t code);

 private:
  std::filesystem::path folder_;
  std::unique_ptr<QTranslator> modules_[3];  // French, German, Chinese
  std::unique_ptr<QTranslator> qtTexts_;     // Qt's own texts of the applied language
  QTranslator* applied_ = nullptr;
};

}  // namespace qz::app
