// Mnemonics (the underlined letter that Alt plus the letter reaches) made distinct within
// a group of texts: one menu, or the labels and buttons of one dialog. The language files
// mark some texts and not others, and a mark may clash with another in the same group.
#pragma once

#include <QStringList>

class QAbstractButton;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace stelvane {

// The texts with one mnemonic each, no two alike (letters compared without case). A mark
// already in a text is kept when its letter is still free; otherwise the text takes the
// first free letter or digit that starts one of its words, else any free one of its
// letters or digits; when none is free, an earlier text moves to another of its letters
// if that frees one, so that as many texts as possible are marked, the earlier ones
// first. A text left with none is without a mark. "&&" stays a literal "&".
QStringList WithDistinctMnemonics(const QStringList& texts);

// The labels of `dialog` that have a field (QLabel::setBuddy) and its buttons, check boxes
// and radio buttons, together; those of a tab page differ from those around the tab widget
// and may repeat those of another page. The shown controls come first, labels before
// buttons; a control hidden until another choice shows it takes what letters are left by
// every shown control it may show with. Each giving starts from the texts as the program
// set them (the language file's marks), not from an earlier giving's letters. When a shown
// control would go without, the buttons reached by a key of their own come after every
// other shown control instead. Those of
// another window it owns are left to that window.
void GiveDialogMnemonics(QWidget& dialog);
// The same now, and again whenever a control of the shown dialog is shown or hidden.
void KeepDialogMnemonics(QWidget& dialog);

// The button's text is a value the dialog reads back (a font's name on a button that
// changes it): the text takes no mnemonic mark.
void ShowsValue(QAbstractButton& button);
bool ShowsItsValue(const QAbstractButton& button);

// The button has a key of its own (Enter, Esc and F1 press a dialog's OK, Cancel and Help):
// when the letters run short it is the one to go without: it then takes a letter after
// every other shown control of its dialog, among those the tab pages leave.
void ReachedByItsOwnKey(QAbstractButton& button);

// A label naming `field`, made beside it (same parent): its mnemonic gives the field the
// focus.
QLabel* FieldLabel(const QString& text, QWidget& field);

// The visible items of the menu (separators aside), and of the menu bar's menus.
void GiveMenuMnemonics(QMenu& menu);
void GiveMenuMnemonics(QMenuBar& bar);

} // namespace stelvane
