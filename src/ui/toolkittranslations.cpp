#include "ui/toolkittranslations.h"

#include "platform/paths.h"

#include <cstring>
#include <memory>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace stelvane {

namespace {

// The system's translations of the toolkit, with the texts its version moved to a context
// of their own before the translations followed (the file types of the file dialog, "Folder"
// and "Drive", left Qt 5's file dialog for the icon provider): such a text is looked up
// where it was.
class ToolkitTranslator : public QTranslator {
public:
    bool load(const QString& language) {
        return translations_.load("qt_" + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        QString text = translations_.translate(context, source, disambiguation, n);
        if (text.isEmpty() && context && std::strcmp(context, "QAbstractFileIconProvider") == 0) {
            text = translations_.translate("QFileDialog", source, disambiguation, n);
            if (text.isEmpty()) text = translations_.translate("QFileDialog", source, nullptr, n);
        }
        return text;
    }
    bool isEmpty() const override { return translations_.isEmpty(); }

private:
    QTranslator translations_;
};

} // namespace

std::string ToolkitLanguageOf(const std::string& languageName) {
    return upperCase(languageName) == "FRENCH" ? "fr" : "";
}

bool InstallToolkitTranslations(const std::string& languageName) {
    static std::unique_ptr<ToolkitTranslator> installed;
    if (installed) QCoreApplication::removeTranslator(installed.get());
    installed.reset();
    const std::string language = ToolkitLanguageOf(languageName);
    // The toolkit's other words in the interface language too, whatever the desktop's
    // locale: the file types the file dialog lists (the shared MIME database's comments)
    // and the names of days and months.
    QLocale::setDefault(language.empty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(QString::fromStdString(language)));
    if (language.empty()) return false;
    auto translator = std::make_unique<ToolkitTranslator>();
    // qt_<lang> gathers the toolkit's modules (base, multimedia ...).
    if (!translator->load(QString::fromStdString(language))) return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace stelvane
