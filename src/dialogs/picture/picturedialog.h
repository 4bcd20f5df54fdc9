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
    explicit PictureDialog(Workspace& ws, QWidget* parent = nullptr);

    void RadioButton1Click(); // picture
    void RadioButton2Click(); // gradient
    void RadioButton3Click(); // plain colour
    void RadioButton4Click(); // disappear marker
    void BitBtn1Click();      // the picture chooser
    void PaintBox2Click(ColourSwatch* swatch);
    void ComboBox5Change();
    void ComboBox3Change();
    void ComboSurvolChange();
    void BitBtnSurvolClick();
    void BitBtn3Click();
    void BRetouchClick();
    void BitBtn2Click();

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QWidget* Panel;
    PictureView* Image1; // the preview
    ColourSwatch *PaintBox1, *PaintBox2, *PaintBox3;
    QComboBox *ComboBox6, *ComboBox5, *ComboBox3;
    QLineEdit *EditParcours, *EditDuree, *Edit7;
    QCheckBox *CheckBox2, *CheckBox4;
    QWidget* GroupBox4;
    QLineEdit* EditSurvol;
    QPushButton *BitBtnSurvol, *BitBtn3;
    QWidget* PanelSurvol;
    PictureView* ImageSurvol;
    QComboBox* ComboSurvol;
    QLineEdit *EditSurvol1, *EditSurvol2;
    QCheckBox* CheckMouseExit;
    QPushButton *BRetouch, *BitBtn2;

    // The proposed box and the transparency colour text of the appearance mode 203.
    QRect PictureDefaultBox;
    std::string PictureTransparentHex = "#FFFFFF";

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
    void TailleDefaut();
    void dessin3paintbox();
    void clearPreview();
    // Previews the chosen picture with the appearance mode; its natural size is then the
    // workspace's (0 by 0 when it did not load).
    void previewPicture();
    void previewColours(std::int32_t first, std::int32_t second);
};

} // namespace stelvane
