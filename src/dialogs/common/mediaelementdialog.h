// The part the sound and video dialogs share: the choice between a media file and the
// row's disappear marker, the read-only file edit with its chooser, the panel and the
// clip of the file (start, end, current position and the player bar), and the cell text
// the choice gives. The kind lays the choice group out and says what choosing does.
#pragma once

#include "dialogs/common/elementdialog.h"
#include "dialogs/common/mediaclip.h"

class QGroupBox;
class QSpinBox;

namespace stelvane {

class MediaElementDialog : public ElementDialog {
    Q_OBJECT
public:
    virtual void BitBtn1Click() = 0;      // the file chooser
    virtual void RadioButton1Click() = 0; // a file: the chosen one reopened
    virtual void RadioButton4Click() = 0; // the disappear marker

    QRadioButton *RadioButton1, *RadioButton4;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QWidget* Panel;
    MediaClip* clip; // SpinEdit1 to SpinEdit3, BitBtn2, BitBtn3, MediaPlayer1
    QSpinBox *SpinEdit1, *SpinEdit2, *SpinEdit3;

protected:
    // `markerText`: the interface text the disappear marker's cell shows.
    MediaElementDialog(Workspace& ws, int markerText, QWidget* parent);

    // The choice group GroupBox1 (its title interface text `title`) holding the file and
    // marker choices (texts `fileChoice` and `markerChoice`, the file chosen), the file
    // edit, its chooser button, the panel and the clip's controls, not yet laid out; the
    // choices and the button run the kind's handlers.
    QGroupBox* mediaGroup(int title, int fileChoice, int markerChoice, bool soundOnly,
                          MediaClipLabels labels);

    // The stored choice: the marker, or the file reopened with its stored clip.
    void fillChoice(const ElementRecord& record);
    // The dialog opens on the element's choice: the file or the marker.
    void focusChoice();

    std::string cellText() const override;
    bool namesFile() const override;

private:
    int markerText_;
};

} // namespace stelvane
