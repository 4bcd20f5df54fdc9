// The click zone dialog ClickZoneDialog: the element of a click zone row (50 to 59), an
// invisible rectangle of the page that runs an action when clicked or as soon as it
// appears and can go to a page on hover, or the row's disappear marker. A zone has no
// file, effect, timing or colour of its own.
#pragma once

#include "dialogs/common/elementdialog.h"

class QCheckBox;

namespace stelvane {

class ClickZoneDialog : public ElementDialog {
    Q_OBJECT
public:
    ClickZoneDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    void markerChoiceChanged();
    void hoverActionChanged();

    QCheckBox *markerChoice, *hideOnChangeCheck, *inBackgroundCheck;
    QWidget* hoverGroup;
    QComboBox* hoverActionCombo;
    QLineEdit *hoverActionParamEdit, *hoverActionParam2Edit;

protected:
    int editingCaption() const override { return 439; }
    void prepare() override;
    void fillControls(const ElementRecord& record) override;
    void proposeNew() override;
    std::optional<Refusal> check() override { return std::nullopt; }
    void composeFields(ElementRecord& record) override;
    std::string cellText() const override;
    HelpPages helpPages() const override;

private:
    std::vector<FieldBinding> bindings();
};

} // namespace stelvane
