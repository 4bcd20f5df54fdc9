// The part the sound and video dialogs share: the choice between a media file and the
// row's disappear marker, the read-only file edit with its chooser, the panel and the
// clip of the file (start, end, current position and the player bar), and the cell text
// the choice gives. The kind lays the choice group out and says what choosing does.
#pragma once

#include "dialogs/common/elementdialog.h"
#include "dialogs/common/mediaclip.h"
#include "workspace/document/storedchoice.h"

class QGroupBox;
class QSpinBox;

namespace stelvane {

class MediaElementDialog : public ElementDialog {
    Q_OBJECT
public:
    virtual void chooseFile() = 0; // the file chooser
    virtual void useFile() = 0;    // a file: the chosen one reopened
    virtual void markerChoiceChanged() = 0; // the disappear marker

    QRadioButton *fileRadio, *markerChoice;
    QLineEdit* fileEdit;
    QPushButton* chooseFileButton;
    QWidget* previewPanel;
    MediaClip* clip; // startSpin to positionSpin, markStartButton, markEndButton, playerBar
    QSpinBox *startSpin, *endSpin, *positionSpin;

protected:
    // `marker`: the marker the kind's cell holds in place of a file.
    MediaElementDialog(Workspace& ws, ElementDialogSubject subject, ContentChoice marker, QWidget* parent);

    // The choice group mediaGroup (its title interface text `title`) holding the file and
    // marker choices (texts `fileCaption` and `markerCaption`, the file chosen), the file
    // edit, its chooser button, the panel and the clip's controls, not yet laid out; the
    // choices and the button run the kind's handlers.
    QGroupBox* mediaGroup(Text title, Text fileCaption, Text markerCaption, bool soundOnly);

    // The stored choice: the marker, or the file reopened with its stored clip.
    void fillChoice(const ElementRecord& record);
    // The dialog opens on the element's choice: the file or the marker.
    void focusChoice();
    // The clip to store: the file's, or none (0 to 0) for the marker.
    std::pair<int, int> storedClip() const;

    std::string cellText() const override;
    bool namesFile() const override;

private:
    ContentChoice marker_;
};

} // namespace stelvane
