// The character dialog CharacterDialog: the element of the character row 24, the one picture
// of a page that the viewer moves with the arrow keys or drags with the mouse from its
// start towards its arrival point, at a speed in pixels, with the action run on arrival;
// or the row's disappear marker. The start is the element's box; the arrival point is
// kept beside it as two texts, edited here or in the positioning editor's arrival mode.
#pragma once

#include "dialogs/common/pictureelementdialog.h"

class QCheckBox;

namespace stelvane {

class CharacterDialog : public PictureElementDialog {
    Q_OBJECT
public:
    CharacterDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    QCheckBox *arrowKeysCheck, *mouseDragCheck;
    QLineEdit* speedEdit; // in pixels
    QCheckBox *hideOnChangeCheck, *inBackgroundCheck;
    QLineEdit *arrivalLeftEdit, *arrivalTopEdit;

    void done(int result) override;

protected:
    int editingCaption() const override { return 434; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void composeFields(ElementRecord& record) override;
    void pictureChosen() override;
    void afterEditorKeptNothing() override;
    HelpPages helpPages() const override { return {"personnage.html", "character.html"}; }

private:
    std::vector<FieldBinding> bindings();
};

} // namespace stelvane
