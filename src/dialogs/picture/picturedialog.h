// The picture and background dialog PictureDialog: the element of a picture row (4 to 23) or
// of the page background row (3), one of a picture file, a gradient, a plain colour or
// the row's disappear marker, with its appearance, box, action and hover behaviour.
#pragma once

#include "dialogs/common/elementdialog.h"

#include <QRect>

class QCheckBox;
class QTabWidget;

namespace stelvane {

class PictureView;

class PictureDialog : public ElementDialog {
    Q_OBJECT
public:
    PictureDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    // The element's kind: a picture file, a gradient, a plain colour, the disappear marker.
    void useFile();
    void useGradient();
    void usePlainColour();
    void markerChoiceChanged();
    void chooseFile();
    // The colour of one of the three swatches, through the colour dialog.
    void chooseSwatchColour(ColourSwatch* swatch);
    void appearModeChanged();
    void effectChanged();
    void hoverActionChanged();
    void chooseHoverPicture();
    void clearHoverPicture();
    void editPicture();
    void scanPicture();

    QTabWidget* tabs;
    QWidget *elementTab, *actionTab;
    QRadioButton *fileRadio, *gradientRadio, *plainColourRadio, *markerChoice;
    QLineEdit* fileEdit;
    QPushButton* chooseFileButton;
    QWidget* previewPanel;
    PictureView* previewImage;
    ColourSwatch *plainColourSwatch, *gradientStartColourSwatch, *gradientEndColourSwatch;
    QComboBox *gradientKindCombo, *appearModeCombo, *effectCombo;
    QLineEdit *effectPathEdit, *durationEdit, *waitEdit;
    QCheckBox *hideOnChangeCheck, *inBackgroundCheck;
    QWidget* hoverGroup;
    QLineEdit* hoverPictureEdit;
    QPushButton *chooseHoverPictureButton, *clearHoverPictureButton;
    QWidget* hoverPreviewPanel;
    PictureView* hoverPreviewImage;
    QComboBox* hoverActionCombo;
    QLineEdit *hoverActionParamEdit, *hoverActionParam2Edit;
    QCheckBox* restoreOnExitCheck;
    QPushButton *editPictureButton, *scanButton;

    // The proposed box, the transparency colour text of the appearance mode 203 and the
    // natural size of the picture the preview shows (0 by 0 when it did not load).
    QRect defaultBox;
    std::string transparentHex = "#FFFFFF";
    QSize pictureSize;

protected:
    int editingCaption() const override { return 430; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    bool namesFile() const override;
    void afterEditorKeptNothing() override;
    HelpPages helpPages() const override;

private:
    bool onBackgroundRow() const;
    std::vector<FieldBinding> bindings();
    // Enables what every choice but the disappear marker enables; the box edits and the
    // Actions tab only off the background row.
    void enableForChoice(QRadioButton* choice, bool appearanceEditable, bool hoverEditable);
    void showBox(const QRect& box);
    // A colour element without a proposed box gets the preview's.
    void proposeColourBox();
    void showSwatchColours();
    void clearPreview();
    // Previews the chosen picture with the appearance mode and keeps its natural size.
    void previewPicture();
    void previewColours(std::int32_t first, std::int32_t second);
};

} // namespace stelvane
