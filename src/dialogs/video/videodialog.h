// The video dialog VideoDialog: the element of the video row (2), a video file played in a
// box of the page from a clip start to a clip end, or a Flash movie shown at its own frame
// size, with its effect, mode, option, stop and vanish switches and its action; or the
// row's disappear marker, which ends the video shown before it. No Flash player exists
// here: the preview panel names the movie and its frame size.
#pragma once

#include "dialogs/common/mediaelementdialog.h"

class QCheckBox;
class QLabel;

namespace stelvane {

class VideoDialog : public MediaElementDialog {
    Q_OBJECT
public:
    VideoDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    void chooseFile() override;      // the video chooser
    void useFile() override; // a video: the chosen one reopened
    void markerChoiceChanged() override; // the disappear marker
    void effectChanged();
    void viewVideo(); // the video viewer
    void editVideo(); // the video editor

    QLabel* moviePanel; // the movie's panel
    QComboBox *effectCombo, *playerCombo, *waitCombo;
    QLineEdit *durationEdit, *effectPathEdit;
    QCheckBox *hideAtEndCheck, *hideOnChangeCheck;
    QPushButton *viewVideoButton, *editVideoButton;

protected:
    int editingCaption() const override { return 432; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    bool movesNextMarker() const override { return true; }
    void beforeEditorOpens() override;
    void afterEditorKeptNothing() override;
    HelpPages helpPages() const override { return {"video.html", "video.html"}; }

private:
    std::vector<FieldBinding> bindings();
    void showMediaControls(bool shown);
    // The Flash movie's panel (a full path) instead of the media bar and the clip, which
    // go to 0; with `sizeBox` the box takes the movie's own frame size, centred, and stays
    // as it was (after a message) when that cannot be read.
    void showMovie(const std::string& path, bool sizeBox);
    // The box edits take this size, centred on the page.
    void centreBox(QSize size);
};

} // namespace stelvane
