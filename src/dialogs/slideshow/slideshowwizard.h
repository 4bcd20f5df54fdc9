// The slideshow wizard SlideshowWizard: the author names the slideshow, picks the folder of
// its pictures and videos, a background colour, when to pass to the next picture, the
// transition and four options; OK leaves them in `options` for the builder.
// RunSlideshowWizard shows the wizard and, when it was confirmed, the building form.
#pragma once

#include "ui/dialogbase.h"
#include "workspace/editing/slideshowbuilder.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QFileSystemModel;
class QModelIndex;
class QRadioButton;
class QTreeView;

namespace stelvane {

class ColourSwatch;
class Workspace;

class SlideshowWizard : public DialogBase {
    Q_OBJECT
public:
    explicit SlideshowWizard(Workspace& ws, QWidget* parent = nullptr);

    // The first showing's defaults and effect list; later calls do nothing.
    void prepareOptions();
    // OK: with a title and both numbers readable, the choices into `options`.
    void acceptOptions();
    void chooseBackgroundColour();
    void fitToProjectChanged();
    void openHelp();

    // The folder the folder tree shows chosen and that OK stores (Windows form).
    const std::string& folder() const { return folder_; }
    void setFolder(const std::string& folder);

    SlideshowOptions options;

    QLineEdit* titleEdit;
    // The folders of the file system from its root, the chosen one current.
    QTreeView* folderTree;
    ColourSwatch* backgroundColourSwatch;
    QRadioButton *onClickRadio, *waitRadio;
    QLineEdit* waitEdit;
    QComboBox* effectCombo;
    QLineEdit* durationEdit;
    QCheckBox *optimiseForWebCheck, *loopCheck, *fitToProjectCheck, *wholePictureCheck;
    QWidget *okButton, *cancelButton, *helpButton;

protected:
    void helpRequested() override { openHelp(); }
    void showEvent(QShowEvent* event) override;

private:
    void folderChanged(const QModelIndex& current);
    // The chosen folder scrolled into the middle of the tree.
    void revealFolder();

    Workspace& ws_;
    QFileSystemModel* folders_;
    std::int32_t colour_ = 0;
    std::string folder_;
    bool activated_ = false;
};

// The wizard, then the building form when the wizard was confirmed; the last modal result.
int RunSlideshowWizard(Workspace& ws);

} // namespace stelvane
