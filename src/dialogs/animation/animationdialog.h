// The animation dialog AnimationDialog: the element of an animation row (26 to 29, and any row
// no other dialog serves), a picture that travels from its start point to its arrival
// point by one of the motion modes (a free path among them), at a speed profile, repeated,
// or that chases the page's character; or the row's disappear marker.
#pragma once

#include "dialogs/common/elementdialog.h"

class QCheckBox;
class QLabel;

namespace stelvane {

class PictureView;

class AnimationDialog : public ElementDialog {
    Q_OBJECT
public:
    explicit AnimationDialog(Workspace& ws, QWidget* parent = nullptr);

    void RadioButton1Click(); // a picture
    void RadioButton4Click(); // the disappear marker
    void BitBtn1Click();      // the picture chooser
    void ComboBox5Change();
    void ComboBox3Change();
    void BRetouchClick();
    void BitBtn5Click();

    QRadioButton *RadioButton1, *RadioButton4;
    QLineEdit* Edit1;
    QPushButton* BitBtn1;
    QWidget* Panel;
    PictureView* Image1; // the preview
    QComboBox *ComboBox3, *ComboAccelerer, *ComboBox5;
    QLineEdit *EditParcours, *EditDuree, *EditRepeter;
    QCheckBox *CheckBox2, *CheckBox4;
    QLineEdit *Edit7, *Edit8; // arrival left and top
    QLabel *Label5, *Label11;
    QPushButton *BRetouch, *BitBtn5;

    // The stored colour of the appearance mode that takes the preview's bottom-left pixel.
    std::string AnimTransparentHex = "#FFFFFF";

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
    // Previews the chosen picture with the appearance mode; its natural size is then the
    // workspace's (0 by 0 when it did not load).
    void previewPicture();
};

} // namespace stelvane
