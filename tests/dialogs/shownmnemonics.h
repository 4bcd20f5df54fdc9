// What a shown form's mnemonics must give its user, checked by the interface walk and by
// the tests of a form reopened or showing other controls after a choice.
#pragma once

#include <string>

class QWidget;

namespace stelvane::testing {

// Among the controls `form` shows: each label that names a field has it as its buddy and a
// mnemonic; the mnemonics of its labels, buttons, check boxes and radio buttons differ; and
// a captioned button (a push button, check box or radio button) is without one only when
// every plain letter and digit of its text is another control's (for a button around a tab
// widget, another control's on this page or on any other page it shows with).
void ExpectMnemonicsShown(QWidget& form, const std::string& where);

} // namespace stelvane::testing
