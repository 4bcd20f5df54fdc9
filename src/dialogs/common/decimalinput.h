// Numbers typed in the element dialogs: integers as decimal integers, decimals with the
// user's decimal separator and, when that fails, once more after every "." became ","
// (the edit then shows that text). A second failure raises ConversionError
// (Fault::IntegerValue or DecimalValue).
#pragma once

#include <string>

class QLineEdit;

namespace stelvane {

double DecimalFromEdit(QLineEdit& edit);
int IntegerFromEdit(QLineEdit& edit);
// A real as the user reads it back in an edit, with the user's decimal separator.
std::string DecimalText(double value);

} // namespace stelvane
