// The panorama dialog PanoramaDialog: the element of the panorama row 25, a wide picture that
// scrolls through its box in jumps of some pixels after a delay, a number of times or as
// a full 360-degree tour; or the row's disappear marker. A panorama has no action, and
// its effect is the scrolling direction.
#pragma once

#include "dialogs/common/pictureelementdialog.h"

class QCheckBox;

namespace stelvane {

class PanoramaDialog : public PictureElementDialog {
    Q_OBJECT
public:
    PanoramaDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    QCheckBox* fullTourCheck; // a full 360-degree tour
    QLineEdit *delayEdit, *jumpPixelsEdit, *repeatEdit;
    QComboBox* directionCombo; // the scrolling direction, stored as the effect
    QCheckBox *hideOnChangeCheck, *inBackgroundCheck;

protected:
    int editingCaption() const override { return 438; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    void composeFields(ElementRecord& record) override;
    HelpPages helpPages() const override { return {"panorama.html", "panorama.html"}; }

private:
    std::vector<FieldBinding> bindings();
};

} // namespace stelvane
