// The reference project: six pages on which the element kinds meet, every element made as
// an author makes it, through its dialog's store path with scripted answers, and the
// media made here, and a seventh page left empty. The site checks publish and preview it.
#pragma once

#include "support/fixtures.h"
#include "workspace/editing/celledit.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDialog;

namespace stelvane {
class ElementDialog;
}

namespace stelvane::testing {

// An external address the project links to on purpose.
inline constexpr const char* kReferenceWebAddress = "https://www.example.org/visite";

// An action of an element: its kind (an interface text number) and parameters.
struct ElementAction {
    int kind;
    std::string p1, p2;
};

class ReferenceProject {
public:
    // An empty project on `f`'s program folder, with the shipped resources and settings.
    explicit ReferenceProject(WorkspaceFixture& f);

    // Makes the media and the pages and stores every element through its dialog.
    void build();

    // The folder of the project's media (Windows form).
    const std::string& mediaFolder() const { return media_; }
    std::vector<int> pageNumbers() const;

    // Publishes every page as the publish dialog's OK and run do (no upload); the site
    // folder made for it.
    std::string publish();
    // Generates every page into the work folder as the preview does.
    void preview();
    // Opens the dialog of every element of every page and presses OK, changing nothing,
    // as an author looking the project over does.
    void confirmEveryElement();

private:
    // Runs the cell's dialog on page `page`, cell (column, row), driven by `drive`; the
    // element must be stored.
    template <typename Form>
    void author(int page, int column, int row, const std::function<void(Form&)>& drive);
    // What the main window gives the dialog of page `page`, cell (column, row): the page
    // opened, the cell current, its element looked up when the grid shows one.
    ElementDialogSubject cellSubject(int page, int column, int row);
    void store(int page, int column, int row, ElementDialog& form,
               const std::function<void(QDialog&)>& drive);
    void openPage(int page);

    void makeMedia();
    void makePages();
    void homePage();
    void appearancePage();
    void effectsPage();
    void actionsPage();
    void textsPage();
    void lastPage();

    // Authoring helpers of the kinds. An end action runs once the element has appeared (a
    // sound, a video or an animation: once it has ended).
    void picture(int page, int column, int row, const std::string& file, int appearMode = -1,
                 int effect = -1, const std::optional<ElementAction>& endAction = {});
    void pictureMarker(int page, int column, int row); // on row 3, the background's marker
    void colourBackground(int page, int column, std::int32_t colour);
    void pictureBackground(int page, int column, const std::string& file);
    void gradientBackground(int page, int column, std::int32_t from, std::int32_t to);
    void text(int page, int column, int row, const std::string& words, int effect = -1,
              const std::optional<ElementAction>& endAction = {});
    void textMarker(int page, int column, int row);
    // A click zone whose action runs on a click, or on its appearance when `afterClick` is
    // false.
    void zone(int page, int column, int row, const ElementAction& action, int left, int top,
              bool afterClick = true);
    void zoneMarker(int page, int column, int row);
    void keywordIndex(int page, int column);
    void keywordIndexMarker(int page, int column);
    void animation(int page, int column, int row, int pathKind, int option,
                   const std::string& freePath = {},
                   const std::optional<ElementAction>& endAction = {});
    void animationMarker(int page, int column, int row);
    void longText(int page, int column, const std::string& document);
    void longTextMarker(int page, int column);
    // The variables element with the form's input boxes for the first two variables.
    void variables(int page, int column);
    // Sets the first variable to 5 and the second to a French text with quotes, an & and
    // brackets, then goes to page `toPage` carrying them when the first is at least 5.
    void variablesJump(int page, int column, int toPage);
    void variablesMarker(int page, int column);
    void sound(int page, int column, const std::string& file,
               const std::optional<ElementAction>& endAction = {});
    void video(int page, int column, const std::string& file,
               const std::optional<ElementAction>& endAction = {});
    void videoMarker(int page, int column);
    void character(int page, int column, const std::string& file);
    void panorama(int page, int column, const std::string& file);
    // The disappear marker of the character (24) or panorama (25) row.
    void pictureKindMarker(int page, int column, int row);

    std::string mediaFile(const std::string& name) const; // the stored form of a media file

    WorkspaceFixture& f_;
    Workspace& ws_;
    std::string media_;
    int openPage_ = 0;
};

} // namespace stelvane::testing
