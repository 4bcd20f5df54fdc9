// Mnemonics (the underlined letter that Alt plus the letter reaches) made distinct within
// a group of texts: one menu, or the labels and buttons of one dialog. The language files
// mark some texts and not others, and a mark may clash with another in the same group.
#pragma once

#include <QStringList>

class QMenu;
class QMenuBar;
class QWidget;

namespace stelvane {

// The texts with one mnemonic each, no two alike (letters compared without case). A mark
// already in a text is kept when its letter is still free; otherwise the text takes the
// first free letter or digit that starts one of its words, else any free one of its
// letters or digits. A text that has none free is left without a mark. "&&" stays a
// literal "&".
QStringList WithDistinctMnemonics(const QStringList& texts);

// The labels of `dialog` that have a field (QLabel::setBuddy) and its buttons and check
// boxes, together.
void GiveDialogMnemonics(QWidget& dialog);

// The visible items of the menu (separators aside), and of the menu bar's menus.
void GiveMenuMnemonics(QMenu& menu);
void GiveMenuMnemonics(QMenuBar& bar);

} // namespace stelvane
