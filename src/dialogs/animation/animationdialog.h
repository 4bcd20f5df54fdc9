// The animation dialog AnimationDialog: the element of an animation row (26 to 29, and any row
// no other dialog serves), a picture that travels from its start point to its arrival
// point by one of the motion modes (a free path among them), at a speed profile, repeated,
// or that chases the page's character; or the row's disappear marker.
#pragma once

#include "dialogs/common/elementdialog.h"

#include <QSize>

class QCheckBox;
class QLabel;

namespace stelvane {

class PictureView;

class AnimationDialog : public ElementDialog {
    Q_OBJECT
public:
    AnimationDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    void useFile();             // a picture
    void markerChoiceChanged(); // the disappear marker
    void chooseFile();          // the picture chooser
    void appearModeChanged();
    void motionChanged();
    void editPicture();
    void scanPicture();

    QRadioButton *fileRadio, *markerChoice;
    QLineEdit* fileEdit;
    QPushButton* chooseFileButton;
    QWidget* previewPanel;
    PictureView* previewImage; // the preview
    QComboBox *motionCombo, *speedCombo, *appearModeCombo;
    QLineEdit *freePathEdit, *durationEdit, *repeatEdit;
    QCheckBox *hideOnChangeCheck, *inBackgroundCheck;
    QLineEdit *arrivalLeftEdit, *arrivalTopEdit; // arrival left and top
    QLabel *arrivalLeftLabel, *arrivalTopLabel;
    QPushButton *editPictureButton, *scanButton;

    // The stored colour of the appearance mode that takes the preview's bottom-left pixel.
    std::string transparentHex = "#FFFFFF";
    // The natural size of the picture the preview shows (0 by 0 when it did not load).
    QSize pictureSize;

protected:
    int editingCaption() const override { return 435; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    bool namesFile() const override;
    bool movesNextMarker() const override { return true; }
    std::optional<ElementBox> nextMarkerBox(const ElementRecord& record) const override;
    HelpPages helpPages() const override { return {"animation.html", "animation.html"}; }

private:
    std::vector<FieldBinding> bindings();
    void showArrival(bool shown);
    // The motion list stands on the free path, whose points the path edit holds.
    bool freePathChosen() const;
    // Previews the chosen picture with the appearance mode and keeps its natural size.
    void previewPicture();
};

} // namespace stelvane
