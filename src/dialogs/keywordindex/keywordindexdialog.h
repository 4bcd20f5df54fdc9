// The keyword index dialog KeywordIndexDialog: the element of grid row 60, a drop-down list on the
// page offering every keyword of the project's keyword list, or the row's disappear
// marker. The element stores no keyword: only its label, box, font and two colours; the
// keywords come from the keyword list when the page is made. The preview shows them in
// the element's font and colours, and a button opens the keyword list to add some.
#pragma once

#include "dialogs/common/elementdialog.h"
#include "workspace/document/elementchoices.h"

#include <QFont>

class QCheckBox;
class QLabel;

namespace stelvane {

// The style the list shows for a font: the style of its faces; faces with no style name
// of their own drop strike-out, then underline.
FontStyle NearestFontStyle(const QFont& font);

class KeywordIndexDialog : public ElementDialog {
    Q_OBJECT
public:
    KeywordIndexDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    void openKeywordList(); // then the preview shows the list's keywords
    void chooseFont();      // the three font labels
    void chooseTextColour();
    void chooseBackgroundColour();
    void widthChanged();
    void markerChoiceChanged();

    QCheckBox *markerChoice, *hideOnChangeCheck, *inBackgroundCheck;
    QComboBox* previewCombo;
    QPushButton* newKeywordButton;
    QLabel* fontHintLabel;
    QPushButton *fontLabel, *styleLabel, *sizeLabel;
    ColourSwatch *textColourSwatch, *backgroundColourSwatch;
    QWidget* indexGroup;

protected:
    int editingCaption() const override { return 436; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void afterFill() override { paintSwatches(); }
    std::optional<Refusal> check() override { return std::nullopt; }
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    void afterEditorKeptNothing() override { paintSwatches(); }
    HelpPages helpPages() const override { return {"motcle.html", "keyword.html"}; }

private:
    // The keywords of the list into the preview, sorted as the list box sorts.
    void loadKeywords();
    // CurrentFont and the working colours onto the preview and the font labels; the box
    // height follows the preview.
    void showFontInPreview();
    void paintSwatches();
};

} // namespace stelvane
