// The life shared by the dialogs whose element is one picture file or the row's
// disappear marker (the character and the panorama): the two choices, the read-only
// picture edit with its chooser, the preview panel, the image editor and scanner
// buttons, the check that a picture was chosen and the cell text. A chosen picture gets a
// box of its natural size centred on the page; the kind adds what follows from it.
#pragma once

#include "dialogs/common/elementdialog.h"

#include <QSize>

namespace stelvane {

class PictureView;

class PictureElementDialog : public ElementDialog {
    Q_OBJECT
public:
    void useFile();             // the picture
    void markerChoiceChanged(); // the disappear marker
    void chooseFile();          // the picture chooser
    void editPicture();   // the image editor
    void scanPicture();   // the scanner

    QWidget* previewPanel;
    PictureView* previewImage;
    QRadioButton *fileRadio, *markerChoice;
    QLineEdit* fileEdit;
    QPushButton* chooseFileButton;
    QPushButton *editPictureButton, *scanButton;

protected:
    // `frames`: the preview composes an animated GIF's frames.
    PictureElementDialog(Workspace& ws, ElementDialogSubject subject, bool frames, QWidget* parent);

    // The picture group (its title the interface text `title`) with the two choices.
    QWidget* pictureGroup(Text title);
    // The image editor and scanner buttons in a row.
    QLayout* toolRow();

    // After a picture was chosen and its centred box shown.
    virtual void pictureChosen() {}

    // The picture choice: previews the chosen picture (or opens the chooser when there is
    // none); the picture's natural size when it was shown.
    std::optional<QSize> pictureChoice();
    // The natural size of the picture last shown here.
    QSize naturalSize_;

    // The dialog opens on the element's choice: the picture or the marker.
    void afterFill() override;
    std::optional<Refusal> check() override;
    std::string cellText() const override;
    bool namesFile() const override;
    bool movesNextMarker() const override { return true; }

private:
    bool frames_;
};

} // namespace stelvane
