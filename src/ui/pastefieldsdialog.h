// The paste special dialog: the author picks which field groups of the copied elements a
// paste takes (the file with its box and font, the effect and timing, the action); the
// other fields of each target cell stay as they are.
#pragma once

#include "workspace/editing/clipboard.h"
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

    QGroupBox* fieldsGroup;
    QLabel* pasteOnlyLabel;
    QCheckBox* fileCheck;   // the file, its box and its font
    QCheckBox* effectCheck; // the effect, mode, speed, disappearance and integration
    QCheckBox* actionCheck; // the action
    QPushButton* okButton;
    QPushButton* cancelButton;

    // Pastes with the ticked groups, then closes.
    void acceptChosenFields();
    void cancelPaste();

private:
    Workspace& ws_;
    CellRange selection_;
    CellProgress* progress_;
};

// The Edit menu's paste special: shows the dialog modally.
void ShowPasteFieldsDialog(Workspace& ws, const CellRange& selection,
                           CellProgress* progress = nullptr);

} // namespace stelvane
