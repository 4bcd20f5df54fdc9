// Help pages, documents and web addresses shown in the desktop's browser, the help pages
// chosen by the interface language, the help menu of the main window and the tutorial.
// There is no Internet Explorer to look for here: the desktop's default browser (through
// Prompts) stands in for every browser the program would have chosen.
#pragma once

#include <string>

namespace stelvane {

class Workspace;

// The product's home page, opened by the help menu.
inline constexpr const char* kProductHomePage = "https://www.stelvane.example/";

// Shows a file (Windows form, optionally followed by "#anchor") or an address in the
// browser. When it cannot be started, interface text 804 goes to the plain message box.
bool OpenInBrowser(Workspace& ws, const std::string& target);
// The same for a generated page. The notice that the expected browser is not used never
// applies here: the default browser is the expected one.
bool OpenPageInBrowser(Workspace& ws, const std::string& target);

// The help folder of the interface language: aide\korrindale for "FRENCH", help\korrindale
// for any other language, in the program folder, without a trailing '\'.
std::string HelpFolder(const Workspace& ws);
// A help page by its name in each folder ("projet.html#externe", "project.html#externe").
std::string HelpPagePath(const Workspace& ws, const std::string& frenchPage,
                         const std::string& otherPage);
bool OpenHelpPage(Workspace& ws, const std::string& frenchPage, const std::string& otherPage);

// The main window's own help pages.
inline constexpr const char* kStartHelpFrench = "demarrage.html";
inline constexpr const char* kStartHelpOther = "start.html";
inline constexpr const char* kQuestionsHelpFrench = "questions.html";
inline constexpr const char* kQuestionsHelpOther = "questions.html";

// The commands of the main window's help menu and help buttons.
enum class HelpCommand {
    StartPage,           // the help page
    Questions,           // the FAQ page
    GeneralInformation,  // readme.txt of the program folder, with its default program
    History,             // history.txt, likewise
    ResellerInformation, // vendor.txt, likewise
    ProductFile,         // pad_file.xml in the browser
    HomePage,
    Tutorial,
};
// Focus handling stays with the main window.
void RunHelpCommand(Workspace& ws, HelpCommand command);

// The tutorial: "\tutor\tutor.exe" looked up under the media roots and started; interface
// text 41 in the OK box when no root holds it. True when it was started.
bool RunTutorial(Workspace& ws);

} // namespace stelvane
