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
    TextDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    void useText();      // a text
    void markerChoiceChanged(); // the disappear marker
    void editText();     // a click in the memo chooses the text
    void fitBoxToText(); // the measurement, its error shown
    void lineSpacingChanged();
    void chooseFont();
    void chooseTextColour();
    void chooseShadowColour();
    void chooseHoverColour();
    void effectChanged();
    void hoverActionChanged();

    QTabWidget* tabs;
    QWidget *elementTab, *actionTab;
    QRadioButton *textRadio, *markerChoice;
    QPlainTextEdit* textMemo;
    QLabel *fontLabel, *styleLabel, *sizeLabel;
    ColourSwatch *textColourSwatch, *shadowColourSwatch, *hoverColourSwatch;
    QComboBox *alignmentCombo, *effectCombo;
    QLineEdit *lineSpacingEdit, *effectPathEdit, *durationEdit, *waitEdit;
    QSpinBox *shadowDxSpin, *shadowDySpin;
    QCheckBox *hideOnChangeCheck, *inBackgroundCheck;
    QWidget* hoverGroup;
    QCheckBox* hoverColourCheck;
    QComboBox* hoverActionCombo;
    QLineEdit *hoverActionParamEdit, *hoverActionParam2Edit;
    QCheckBox* restoreOnExitCheck;

    // The hover colour, kept while the dialog lives.
    std::int32_t hoverColour = 0;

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
