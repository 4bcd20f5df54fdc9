// The paste special dialog: the author picks which field groups of the copied elements a
// paste takes (the file with its box and font, the effect and timing, the action); the
// other fields of each target cell stay as they are.
#pragma once

#include "workspace/clipboard.h"
#include "ui/dialogbase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace stelvane {

class PasteFieldsDialog : public DialogBase {
    Q_OBJECT
public:
    // The paste goes over `selection`, the grid selection when the dialog was opened.
    PasteFieldsDialog(Workspace& ws, const CellRange& selection, CellProgress* progress = nullptr, QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QCheckBox* CheckBox1; // the file, its box and its font
    QCheckBox* CheckBox2; // the effect, mode, speed, disappearance and integration
    QCheckBox* CheckBox3; // the action
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Pastes with the ticked groups, then closes.
    void OKBtnClick();
    void CancelBtnClick();

private:
    Workspace& ws_;
    CellRange selection_;
    CellProgress* progress_;
};

// The Edit menu's paste special (Collspec1): shows the dialog modally.
void Collspec1Click(Workspace& ws, const CellRange& selection, CellProgress* progress = nullptr);

} // namespace stelvane
