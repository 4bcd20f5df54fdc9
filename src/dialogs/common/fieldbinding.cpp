/*
 * Moves values between the widgets of a dialog and the fields of an ElementRecord, driven by a
 * list of rows instead of code per dialog. The Add functions append ready-made groups of rows to a
 * list the caller owns. FillFromRecord and ComposeIntoRecord then walk that list in opposite
 * directions, switching on the row's conversion to decide which widget class to cast to and which
 * field type to read or write. A new conversion therefore needs a case in both switches, with the
 * same widget class and field type in each.
 */
#include "dialogs/common/fieldbinding.h"
#include "workspace/workspace.h"

#include "dialogs/common/decimalinput.h"
#include "dialogs/common/dialoghelpers.h"
#include "platform/codepage.h"
#include "rendering/storedpathedit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace stelvane {
namespace {

// The pointer to member is picked out of the row's field by its type, so T has to be the exact
// type of the record field the row was built with. A row whose conversion does not fit its field
// fails in std::get instead of reading the field as another type.
template <typename T> T& member(ElementRecord& record, const RecordField& field) {
    return record.*std::get<T ElementRecord::*>(field);
}
template <typename T> const T& member(const ElementRecord& record, const RecordField& field) {
    return record.*std::get<T ElementRecord::*>(field);
}

} // namespace

// The rows go after those already in the list and keep raw pointers to the controls, so the
// controls must outlive the list. The last two rows are text fields holding a yes or no, unlike
// the integer switch in the hover rows.
void AddEffectRows(std::vector<FieldBinding>& rows, QComboBox* effect, QLineEdit* duration,
                   QLineEdit* wait, QLineEdit* path, QCheckBox* inBackground, QCheckBox* autoHide) {
    rows.insert(rows.end(),
                {
                    {effect, &ElementRecord::Effect, FieldConversion::ComboText},
                    {duration, &ElementRecord::Duration, FieldConversion::Decimal},
                    {wait, &ElementRecord::Wait, FieldConversion::Decimal},
                    {path, kEffectPathField, FieldConversion::Text},
                    {inBackground, &ElementRecord::InBackground, FieldConversion::YesNo},
                    {autoHide, &ElementRecord::AutoHide, FieldConversion::YesNo},
                });
}

void AddHoverActionRows(std::vector<FieldBinding>& rows, QComboBox* action, QLineEdit* param1,
                        QLineEdit* param2, QCheckBox* restoreOnExit) {
    rows.insert(rows.end(),
                {
                    {action, &ElementRecord::HoverAction, FieldConversion::ComboIndex},
                    {param1, &ElementRecord::HoverParam1, FieldConversion::Integer},
                    {param2, &ElementRecord::HoverParam2, FieldConversion::Integer},
                    {restoreOnExit, &ElementRecord::RestoreOnExit, FieldConversion::Flag},
                });
}

// The casts from QWidget are unchecked: a row pairing a conversion with the wrong kind of control
// compiles and is undefined behaviour here. Setting a value can also emit the control's change
// signals, so handlers already connected run while later rows are still unfilled.
void FillFromRecord(const InterfaceLanguage& language, std::span<const FieldBinding> rows, const ElementRecord& record) {
    for (const FieldBinding& row : rows) {
        switch (row.conversion) {
        case FieldConversion::Text:
            static_cast<QLineEdit*>(row.control)
                ->setText(fromCp1252(member<std::string>(record, row.field)));
            break;
        case FieldConversion::Path:
            ShowStoredPath(*static_cast<QLineEdit*>(row.control),
                           member<std::string>(record, row.field));
            break;
        case FieldConversion::Integer:
            static_cast<QLineEdit*>(row.control)
                ->setText(QString::number(member<std::int32_t>(record, row.field)));
            break;
        // DecimalText gives text in the stored code page, hence the conversion before it reaches
        // the edit.
        case FieldConversion::Decimal:
            static_cast<QLineEdit*>(row.control)
                ->setText(fromCp1252(DecimalText(member<double>(record, row.field))));
            break;
        // The cast goes to QAbstractButton, the common base of check boxes and radio buttons, so
        // one case serves both.
        case FieldConversion::YesNo:
            static_cast<QAbstractButton*>(row.control)
                ->setChecked(isYes(member<std::string>(record, row.field)));
            break;
        case FieldConversion::Flag:
            // A field value of 1 is what checks the button. A stored 2 shows as unchecked, and
            // composing afterwards writes 0.
            static_cast<QAbstractButton*>(row.control)
                ->setChecked(member<std::int32_t>(record, row.field) == 1);
            break;
        case FieldConversion::ComboText:
            SelectComboText(language, *static_cast<QComboBox*>(row.control),
                            member<std::string>(record, row.field));
            break;
        case FieldConversion::ComboIndex: {
            auto* combo = static_cast<QComboBox*>(row.control);
            const int item = member<std::int32_t>(record, row.field);
            // An index outside the list clears the selection instead of picking a wrong item: with
            // 5 items, 4 selects the last one, while 5 or -2 gives -1.
            combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
            break;
        }
        }
    }
}

// Fields are written as the rows are reached. When a number in the third row does not convert, the
// exception leaves the first two fields already changed and the later ones as they were.
void ComposeIntoRecord(std::span<const FieldBinding> rows, ElementRecord& record) {
    for (const FieldBinding& row : rows) {
        switch (row.conversion) {
        case FieldConversion::Text:
            member<std::string>(record, row.field) =
                toCp1252(static_cast<QLineEdit*>(row.control)->text());
            break;
        case FieldConversion::Path:
            member<std::string>(record, row.field) =
                StoredPath(*static_cast<QLineEdit*>(row.control));
            break;
        case FieldConversion::Integer:
            member<std::int32_t>(record, row.field) =
                IntegerFromEdit(*static_cast<QLineEdit*>(row.control));
            break;
        case FieldConversion::Decimal:
            member<double>(record, row.field) =
                DecimalFromEdit(*static_cast<QLineEdit*>(row.control));
            break;
        case FieldConversion::YesNo:
            member<std::string>(record, row.field) =
                yesNo(static_cast<QAbstractButton*>(row.control)->isChecked());
            break;
        case FieldConversion::Flag:
            member<std::int32_t>(record, row.field) =
                static_cast<QAbstractButton*>(row.control)->isChecked() ? 1 : 0;
            break;
        case FieldConversion::ComboText:
            member<std::string>(record, row.field) =
                ComboChoiceText(*static_cast<QComboBox*>(row.control));
            break;
        case FieldConversion::ComboIndex:
            // With nothing selected currentIndex is -1, and that is what the record receives.
            member<std::int32_t>(record, row.field) =
                static_cast<QComboBox*>(row.control)->currentIndex();
            break;
        }
    }
}

} // namespace stelvane
