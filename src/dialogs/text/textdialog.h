// The text dialog TextDialog: the element of a text row (30 to 49), a few lines drawn on
// the page in a chosen font, colour and alignment with an optional drop shadow, an
// effect, an action and a hover colour; or the row's disappear marker. The box's width
// and height are measured from the lines and the font, never typed.
#pragma once

#include "dialogs/common/elementdialog.h"

#include <QFont>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;

namespace stelvane {

class TextDialog : public ElementDialog {
    Q_OBJECT
public:
    explicit TextDialog(Workspace& ws, QWidget* parent = nullptr);

    void RadioButton1Click(); // a text
    void RadioButton2Click(); // the disappear marker
    void Memo1Click();
    void Memo1Exit(); // the measurement
    void EditinterChange();
    void LabfontClick();
    void PaintBox1Click();
    void PaintBox2Click();
    void PaintSurvolClick();
    void ComboBox3Change();
    void ComboSurvolChange();

    QTabWidget* PageControl1;
    QWidget *TabSheet1, *TabSheet2;
    QRadioButton *RadioButton1, *RadioButton2;
    QPlainTextEdit* Memo1;
    QLabel *Labfont, *Labstyle, *Labtaill;
    ColourSwatch *PaintBox1, *PaintBox2, *PaintSurvol;
    QComboBox *ComboBox5, *ComboBox3;
    QLineEdit *Editinter, *EditParcours, *EditDuree, *Edit7;
    QSpinBox *SpinEdit1, *SpinEdit2;
    QCheckBox *CheckBox2, *CheckBox4;
    QWidget* GroupBox4;
    QCheckBox* CheckSurvol;
    QComboBox* ComboSurvol;
    QLineEdit *EditSurvol1, *EditSurvol2;
    QCheckBox* CheckMouseExit;

    // The hover colour, kept while the dialog lives.
    std::int32_t TextHoverColour = 0;

protected:
    int editingCaption() const override { return 433; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    bool movesNextMarker() const override { return true; }
    void afterEditorKeptNothing() override { repaintSwatches(); }
    HelpPages helpPages() const override { return {"texte.html", "text.html"}; }

private:
    std::vector<FieldBinding> bindings();
    std::vector<std::string> memoLines() const;
    // The measurement; a spacing that is not a whole number raises ConversionError.
    void measure();
    void showFont();
    void textChoiceControls();
    void repaintSwatches();
    // Sets the text's font, which also becomes the dialogs' shared font.
    void setTextFont(const QFont& font);
    bool measuring_ = false;
    // The text's own font: the box is measured in it whatever the positioning editor or
    // another window did meanwhile to the shared font.
    QFont font_;
};

} // namespace stelvane
