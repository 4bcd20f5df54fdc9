// The one life every element dialog shares: made on its subject (the cell's element and
// the mode, looked up by the caller), on showing fill the controls from that element (or
// propose a new one); on OK check and compose it, and give it back with its cell label
// for the caller to store; on the positioning button send it, not yet confirmed, to the
// positioning editor (workspace/editing/celledit) and take the element kept back. Each
// kind derives from ElementDialog and supplies its own controls, binding rows,
// defaults, checks, cell text and help pages; the shared controls (box, action fields,
// buttons) live here.
#pragma once

#include "dialogs/common/dialoghelpers.h"
#include "dialogs/common/fieldbinding.h"
#include "ui/dialogbase.h"
#include "workspace/editing/celledit.h"
#include "workspace/editing/rowpositions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QRect>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace stelvane {

class ElementDialog : public DialogBase {
    Q_OBJECT
public:
    ElementDialog(Workspace& ws, ElementDialogSubject subject, QWidget* parent = nullptr);

    // The dialog edits an element of the page (its subject's, or since the positioning
    // editor kept a new one, that one).
    bool editing() const { return subject_.editing(); }
    // After OK: the element to store, how, and its cell label; nothing before or after Cancel.
    const std::optional<ElementDialogResult>& confirmed() const { return confirmed_; }

    // The activation steps; showing the dialog runs them once, the positioning protocol
    // again after the editor kept a change.
    void activate();
    void acceptElement();
    // The positioning protocol.
    void openPositioningEditor();
    void actionKindChanged();
    void pickActionParam();
    void pickActionParam2();

    // Opens the positioning editor on the play-file record given and returns when it closed,
    // with the box kept or nothing; the launcher installs the real editor, tests a scripted one.
    PositioningEditorRun positioningEditor;

    QPushButton *okButton, *cancelButton, *helpButton, *positionButton;
    QLineEdit *leftEdit, *topEdit, *widthEdit, *heightEdit;      // box left, top, width, height
    QComboBox* actionCombo;                                      // action kind
    QLineEdit *actionParamEdit, *actionParam2Edit;               // its two parameters
    QPushButton *pickActionParamButton, *pickActionParam2Button; // their pick buttons
    QRadioButton *afterClickRadio, *afterAppearRadio;            // after a click / after appearing

protected:
    struct Refusal {
        int text;
        QWidget* control;
        std::string message = {}; // shown in place of interface text `text` when set
    };

    // The interface text of the caption while an element is edited.
    virtual int editingCaption() const = 0;
    // Activation step 2: the kind's choice lists and working values (the action list is
    // filled and the position tables collected before).
    virtual void prepare() = 0;
    // Activation step 3: the controls from the found record (the ready mark is off).
    virtual void fillControls(const ElementRecord& record) = 0;
    // Activation step 4: a new element's defaults.
    virtual void proposeNew() = 0;
    // Activation step 5, beside the action kind's handler, and the kind's last steps.
    virtual void afterFill() {}
    // The kind's checks in order; the first failing one.
    virtual std::optional<Refusal> check() = 0;
    // The kind's fields into the record, whose fields the kind gives no meaning were
    // blanked before (workspace/document/kindfields Unused); Content is set from cellText() afterwards.
    virtual void composeFields(ElementRecord& record) = 0;
    // The element's cell text: the stored content (a path, a label, a marker text).
    virtual std::string cellText() const = 0;
    // The content names a file: the grid shows its name without folder.
    virtual bool namesFile() const { return false; }
    // OK and the unconfirmed write move the row's next disappear marker to the new box.
    virtual bool movesNextMarker() const { return false; }
    // Just before the positioning editor opens, with the element written for it.
    virtual void beforeEditorOpens() {}
    // The box OK gives the row's next disappear marker, when not the element's own.
    virtual std::optional<ElementBox> nextMarkerBox(const ElementRecord&) const { return std::nullopt; }
    // After the editor, when it kept no change (the action file is back on the record).
    virtual void afterEditorKeptNothing() {}
    virtual HelpPages helpPages() const = 0;

    // Shows or hides the box's left and top (leftEdit, topEdit) together with their labels.
    void showBoxPlace(bool shown);
    // The rows of the box edits leftEdit to heightEdit.
    std::vector<FieldBinding> boxBindings();
    // The rows of the shared controls: box and action fields.
    std::vector<FieldBinding> sharedBindings();
    // Shows the refusal's text, keeps the dialog open and focuses the control.
    void refuse(const Refusal& refusal);
    // The working colour of a swatch, changed through the colour dialog; false when the
    // dialog was cancelled.
    bool chooseColour(std::int32_t& colour);

    // The disappear choice made by the user: the box of the row's latest element in a
    // column before this one goes into the box edits (2, 2, 100, 100 when there is none).
    // `lookup` finds that element (the row's tables then hold its box); true when found.
    bool proposeMarkerBox(void (*lookup)(Workspace&, int column, int row) = GetPreviousRowPosition);

    // The record the controls describe, checked and converted; nothing when a check or a
    // conversion failed (after its message).
    std::optional<ElementRecord> composeChecked();
    // The element the dialog gives for `record`: its subject's element holding it when
    // there is one, else a new element.
    Element elementOf(const ElementRecord& record) const;
    // How `record` is stored: in place when editing; the row's next disappear marker
    // moved (to `markerBox`, else the record's own box) when the kind asks for it.
    StoreOptions storeOptions(const ElementRecord& record, std::optional<ElementBox> markerBox) const;
    // Draws the window under the dialog again.
    void redrawWindowBelow();

    void showEvent(QShowEvent* event) override;
    void helpRequested() override;

    Workspace& ws_;
    ElementDialogSubject subject_;
    // What the dialog started from: the found record when editing (fields the kind does not
    // write keep their stored values), a blank one for a new element.
    ElementRecord base_;
    bool ready_ = false;     // the user's choices may now propose a box
    std::optional<ElementDialogResult> confirmed_;

    // Layout places for the kinds.
    QVBoxLayout* body_;      // the kind's controls go here, above the buttons
    QGroupBox* boxGroup;     // leftEdit to heightEdit with their labels
    QLabel* boxLabels_[4];   // the labels of leftEdit to heightEdit
    QWidget* actionPanel;    // the action fields
    QHBoxLayout* buttonRow_; // OK, Cancel, Help, positioning

private:
    bool activated_ = false;
};

// Runs the dialog's activation, then the dialog modally; gives what it confirmed by OK,
// nothing when it was cancelled.
std::optional<ElementDialogResult> RunElementDialog(Prompts& prompts, ElementDialog& form);

} // namespace stelvane
