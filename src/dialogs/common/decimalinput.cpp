/*
 * Reads numbers out of line edits and writes decimals for them, in the format of the system
 * locale. A reader that cannot convert the text focuses the edit and then throws with the edit's
 * text, so callers get either a valid number or an exception.
 */
#include "dialogs/common/decimalinput.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "workspace/storage/pagetable.h"
#include "workspace/document/textformats.h"

#include <QLineEdit>
#include <QLocale>

namespace stelvane {
namespace {

std::optional<double> localeDecimal(const QString& text) {
    bool ok = false;
    QLocale locale = QLocale::system();
    // Otherwise a locale that groups with "," would read "1,234" as 1234; this way it fails.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    const double value = locale.toDouble(text.trimmed(), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

[[noreturn]] void refuse(QLineEdit& edit, Fault fault, const std::string& typed) {
    edit.setFocus();
    throw ConversionError(fault, typed);
}

} // namespace

double DecimalFromEdit(QLineEdit& edit) {
    if (auto value = localeDecimal(edit.text())) return *value;
    const QString comma = fromCp1252(CommaDecimalText(toCp1252(edit.text())));
    edit.setText(comma);
    if (auto value = localeDecimal(comma)) return *value;
    refuse(edit, Fault::DecimalValue, toCp1252(comma));
}

int IntegerFromEdit(QLineEdit& edit) {
    const std::string typed = toCp1252(edit.text());
    if (auto value = IntegerFromText(typed)) return *value;
    refuse(edit, Fault::IntegerValue, typed);
}

std::string DecimalText(double value) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits show 0.1 as 0.1, without the binary rounding noise of more
    // digits.
    return toCp1252(locale.toString(value, 'g', 15));
}

} // namespace stelvane
