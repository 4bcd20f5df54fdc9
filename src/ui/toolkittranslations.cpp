#include "ui/toolkittranslations.h"

#include "platform/paths.h"

#include <memory>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace stelvane {

std::string ToolkitLanguageOf(const std::string& languageName) {
    return upperCase(languageName) == "FRENCH" ? "fr" : "";
}

bool InstallToolkitTranslations(const std::string& languageName) {
    static std::unique_ptr<QTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    const std::string language = ToolkitLanguageOf(languageName);
    if (language.empty()) return false;
    auto translator = std::make_unique<QTranslator>();
    // qt_<lang> gathers the toolkit's modules (base, multimedia ...).
    if (!translator->load(QString::fromStdString("qt_" + language),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace stelvane
