// The reference project: six pages on which the element kinds meet, every element made as
// an author makes it, through its dialog's store path with scripted answers, and the
// media made here. The site checks publish and preview it.
#pragma once

#include "support/fixtures.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QDialog;

namespace stelvane {
class ElementDialogForm;
}

namespace stelvane::testing {

// An external address the project links to on purpose.
inline constexpr const char* kReferenceWebAddress = "https://www.example.org/visite";

class ReferenceProject {
public:
    // An empty project on `f`'s program folder, with the shipped resources and settings.
    explicit ReferenceProject(WorkspaceFixture& f);

    // Makes the media and the six pages and stores every element through its dialog.
    void build();

    // The folder of the project's media (Windows form).
    const std::string& mediaFolder() const { return media_; }
    std::vector<int> pageNumbers() const;

    // Publishes every page into `siteFolder` (created, with its four media folders).
    void publish(const std::string& siteFolder);
    // Generates every page into the work folder as the preview does.
    void preview();

private:
    // Runs the cell's dialog on page `page`, cell (column, row), driven by `drive`; the
    // element must be stored.
    template <typename Form> void author(int page, int column, int row, const std::function<void(Form&)>& drive);
    void store(int page, int column, int row, ElementDialogForm& form, const std::function<void(QDialog&)>& drive);
    void openPage(int page);

    void makeMedia();
    void makePages();
    void homePage();
    void appearancePage();
    void effectsPage();
    void actionsPage();
    void textsPage();
    void lastPage();

    // Authoring helpers of the kinds.
    void picture(int page, int column, int row, const std::string& file, int appearMode = -1, int effect = -1);
    void pictureMarker(int page, int column, int row);
    void colourBackground(int page, int column, std::int32_t colour);
    void gradientBackground(int page, int column, std::int32_t from, std::int32_t to);
    void text(int page, int column, int row, const std::string& words, int effect = -1);
    void textMarker(int page, int column, int row);
    void zone(int page, int column, int row, int actionKind, const std::string& p1, const std::string& p2,
              int left, int top);
    void zoneMarker(int page, int column, int row);
    void keywordIndex(int page, int column);
    void animation(int page, int column, int row, int pathKind, int option, const std::string& freePath = {});
    void animationMarker(int page, int column, int row);
    void longText(int page, int column, const std::string& document);
    void variables(int page, int column);

    std::string mediaFile(const std::string& name) const; // the stored form of a media file

    WorkspaceFixture& f_;
    Workspace& ws_;
    std::string media_;
    int openPage_ = 0;
};

} // namespace stelvane::testing
