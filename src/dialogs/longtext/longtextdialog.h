// The long text dialog LongTextDialog: the element of grid row 61, a document shown in a box of
// the page, taken from a text, rich text or HTML file or from a web address, with its
// effect, alignment, font and colour for plain text and a scroll arrow; or the row's
// disappear marker. A text or rich text file is previewed in a rich edit, an HTML file or
// an address in a browser that loads nothing but local files and runs no script.
#pragma once

#include "dialogs/common/elementdialog.h"
#include "dialogs/common/fontlabels.h"
#include "workspace/document/longtextfamily.h"

class QCheckBox;
class QLabel;
class QTextEdit;

namespace stelvane {

class PagePreview;

class LongTextDialog : public ElementDialog {
    Q_OBJECT
public:
    LongTextDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    void chooseFile();
    void fileChanged(); // a typed address or page shows its preview
    void chooseFont();
    void chooseTextColour();
    void effectChanged();
    void markerChoiceChanged(); // also the click of htmlCodeCheck
    void editText(); // opens the file in the external text editor

    QCheckBox *markerChoice, *htmlCodeCheck, *scrollArrowsCheck, *hideOnChangeCheck,
        *inBackgroundCheck;
    QLineEdit* fileEdit;
    QPushButton *chooseFileButton, *editTextButton;
    QTextEdit* previewMemo;
    PagePreview* previewBrowser;
    QLabel *fontLabel, *styleLabel, *sizeLabel, *fontHintLabel;
    ColourSwatch* textColourSwatch;
    QComboBox *alignmentCombo, *effectCombo;
    QLineEdit *effectPathEdit, *durationEdit;
    QWidget* longTextGroup;

protected:
    int editingCaption() const override { return 437; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override;
    std::optional<Refusal> check() override;
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    bool namesFile() const override;
    void afterEditorKeptNothing() override { textColourSwatch->showColour(ws_.dialogs.Colour1); }
    HelpPages helpPages() const override { return {"longtexte.html", "longtext.html"}; }

private:
    FontLabels fontLabels_{};
    std::vector<FieldBinding> bindings();
    std::string content() const;
    // The controls of the content's family and its preview; `load` also reads the file.
    void showFamily(LongTextFamily family, bool load);
    void showScrollArrowChoice();
    void showTextFont();
};

} // namespace stelvane
