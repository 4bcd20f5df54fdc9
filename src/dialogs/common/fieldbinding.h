// The binding rows of an element dialog: each row ties one control to one field of the
// element record with its conversion, so that filling the controls from a record and
// composing a record from the controls walk the same list and cannot drift apart. A row
// names a field that holds a meaning of its element's kind by the kind's view
// (workspace/document/kindfields: `PanoramaFields<>::Passes`).
#pragma once

#include "workspace/document/kindfields.h"

#include <span>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;

namespace stelvane {

struct InterfaceLanguage;

enum class FieldConversion {
    Text,       // line edit <-> text field
    Path,       // line edit in the system's form <-> stored path (rendering/storedpathedit)
    Integer,    // line edit <-> int field, a typing error refused
    Decimal,    // line edit <-> real field, by DecimalFromEdit
    YesNo,      // check box or radio button <-> "oui"/"non" text field
    Flag,       // check box <-> int field 1/0
    ComboText,  // drop-down list <-> a stored choice (dialoghelpers SelectComboText, ComboChoiceText)
    ComboIndex, // drop-down list <-> its item index
};

struct FieldBinding {
    QWidget* control;
    RecordField field;
    FieldConversion conversion;
};

// The appearance rows the picture and text elements share: the effect and its path, the
// duration and the wait, the background and vanish switches.
void AddEffectRows(std::vector<FieldBinding>& rows, QComboBox* effect, QLineEdit* duration,
                   QLineEdit* wait, QLineEdit* path, QCheckBox* inBackground, QCheckBox* autoHide);
// The hover action rows: the action, its two parameters and the restore on leaving.
void AddHoverActionRows(std::vector<FieldBinding>& rows, QComboBox* action, QLineEdit* param1,
                        QLineEdit* param2, QCheckBox* restoreOnExit);

// Controls := the record's fields; a stored choice is selected by the text number it is
// in any shipped language (dialoghelpers SelectComboText).
void FillFromRecord(const InterfaceLanguage& language, std::span<const FieldBinding> rows, const ElementRecord& record);
// The record's fields := the controls, row by row; a number that does not convert raises
// ConversionError with the toolkit's message, and the control keeps the focus.
void ComposeIntoRecord(std::span<const FieldBinding> rows, ElementRecord& record);

} // namespace stelvane
