/*
 * Opens help pages, documents, web addresses and the tutorial through the workspace's prompts. The
 * help menu's commands branch in RunHelpCommand; most end in OpenInBrowser, which prepares the
 * target and reports a failed start to the user. Help page paths are built from the interface
 * language, which selects both the folder and the page name.
 */
#include "workspace/services/browser.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/storage/mediaroots.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QUrl>

namespace stelvane {
namespace {

// A file path cannot carry an anchor: a help page with one ("projet.html#externe") goes
// to the browser as a file address. Everything else is passed on as it is.
std::string browserTarget(const std::string& target) {
    const auto hash = target.find('#');
    // A file whose own name contains '#' is found whole here and is not split.
    if (hash == std::string::npos || fileExists(target)) return target;
    const std::string file = target.substr(0, hash);
    // A web address with a fragment leaves here unchanged, as the part before '#' is no file.
    if (!fileExists(file)) return target;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(toNativePath(file).string()));
    // For a path ending in "projet.html#externe", the file address is made from the part up to
    // "projet.html" and "externe" becomes the fragment. Set this way, the '#' stays a separator
    // instead of being encoded as part of the file name.
    url.setFragment(fromCp1252(target.substr(hash + 1)));
    return toCp1252(url.toString(QUrl::FullyEncoded));
}

} // namespace

bool OpenInBrowser(Workspace& ws, const std::string& target) {
    if (ws.prompts.openInBrowser(browserTarget(target))) return true;
    ws.prompts.plainMessage(ws.language.text(Text::BrowserNotOpened));
    return false;
}

bool OpenPageInBrowser(Workspace& ws, const std::string& target) {
    return OpenInBrowser(ws, target);
}

std::string HelpFolder(const Workspace& ws) {
    // Only the exact name "FRENCH" selects the French folder. HelpPagePath makes the same
    // comparison, and the two must agree or the page name would not belong to the folder.
    return ws.folders.ProgramFolder +
           (ws.language.Name == "FRENCH" ? "\\aide\\korrindale" : "\\help\\korrindale");
}

std::string HelpPagePath(const Workspace& ws, const std::string& frenchPage,
                         const std::string& otherPage) {
    return HelpFolder(ws) + "\\" + (ws.language.Name == "FRENCH" ? frenchPage : otherPage);
}

bool OpenHelpPage(Workspace& ws, const std::string& frenchPage, const std::string& otherPage) {
    return OpenInBrowser(ws, HelpPagePath(ws, frenchPage, otherPage));
}

bool RunTutorial(Workspace& ws) {
    // The lookup also moves the current media root: to the drive that holds the tutorial, or to
    // "C:" when none does.
    const std::string tutor = LocateMediaFile(ws.folders, "\\tutor\\tutor.exe");
    if (tutor.empty()) {
        ws.prompts.ShowMessageOk(ws.language.text(Text::TutorialNotFound));
        return false;
    }
    // A failed start is told only by the result; the message above covers just a tutorial that was
    // not found.
    return ws.prompts.startProgram(tutor, {});
}

namespace {
// The program folder's documents open with their default program, which reports nothing
// on failure.
void openDocument(Workspace& ws, const char* document) {
    // The result is dropped and the path goes out without browserTarget, so unlike OpenInBrowser
    // no message follows a failure.
    ws.prompts.openInBrowser(ws.folders.ProgramFolder + "\\" + document);
}
} // namespace

// Results are not passed on: where a failure is reported, the called function has already shown
// the message.
void RunHelpCommand(Workspace& ws, HelpCommand command) {
    switch (command) {
    case HelpCommand::StartPage: OpenHelpPage(ws, kStartHelpFrench, kStartHelpOther); break;
    case HelpCommand::Questions: OpenHelpPage(ws, kQuestionsHelpFrench, kQuestionsHelpOther); break;
    case HelpCommand::GeneralInformation: openDocument(ws, "readme.txt"); break;
    case HelpCommand::History: openDocument(ws, "history.txt"); break;
    case HelpCommand::ResellerInformation: openDocument(ws, "vendor.txt"); break;
    case HelpCommand::ProductFile: OpenInBrowser(ws, ws.folders.ProgramFolder + "\\pad_file.xml"); break;
    case HelpCommand::HomePage: OpenInBrowser(ws, kProductHomePage); break;
    case HelpCommand::Tutorial: RunTutorial(ws); break;
    }
}

} // namespace stelvane
