/*
 * Finds a module's shared object, loads it once and looks up functions in it. The folder set by
 * SetModuleFolder comes first, then the executable's own and the installed one, and the first file
 * that exists is taken, even if it then fails to load.
 */
#include "platform/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

#include <map>
#include <memory>

namespace stelvane {
namespace {

QString& chosenFolder() {
    static QString folder;
    return folder;
}

// The folders a module is looked for in, in order.
QStringList moduleFolders() {
    const QString exeFolder = QCoreApplication::applicationDirPath();
    QStringList folders;
    if (!chosenFolder().isEmpty()) folders << chosenFolder();
    folders << exeFolder << QDir::cleanPath(exeFolder + "/" STELVANE_INSTALLED_MODULES);
    return folders;
}

} // namespace

// Counts only for modules not loaded yet, so it must run before their first ModuleEntry call.
void SetModuleFolder(const std::string& nativeFolder) {
    chosenFolder() = QString::fromStdString(nativeFolder);
}

void* ModuleEntry(const std::string& name, const char* entry, std::string& reason) {
    // Loaded once and never unloaded: objects the module made live until the end.
    static std::map<std::string, std::unique_ptr<QLibrary>> loaded;
    // A new name gets a null entry here; each failure to load erases it again, so a later call
    // searches afresh.
    auto& library = loaded[name];
    if (!library) {
        QString file;
        for (const QString& folder : moduleFolders()) {
            const QString candidate = folder + "/" + QString::fromStdString(name) + ".so";
            if (QFileInfo::exists(candidate)) {
                file = candidate;
                break;
            }
        }
        if (file.isEmpty()) {
            loaded.erase(name);
            reason = "the module " + name + ".so is in none of " + moduleFolders().join(", ").toStdString();
            return nullptr;
        }
        library = std::make_unique<QLibrary>(file);
        if (!library->load()) {
            // The text is taken before the erase, which destroys the library and leaves the
            // reference dangling.
            reason = library->errorString().toStdString();
            loaded.erase(name);
            return nullptr;
        }
    }
    void* address = reinterpret_cast<void*>(library->resolve(entry));
    if (!address) reason = library->errorString().toStdString();
    return address;
}

} // namespace stelvane
