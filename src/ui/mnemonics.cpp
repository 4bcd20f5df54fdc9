/*
 * Gives the texts of one group distinct Alt letters and writes them back to the menu or dialog
 * they came from. The collecting functions gather the texts in a list, pass it to
 * WithDistinctMnemonics and apply each result by its index, so the list of texts and the list of
 * targets must stay in step.
 */
#include "ui/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <set>
#include <vector>

namespace stelvane {

namespace {

// A character Alt can reach on any keyboard layout: a plain letter or digit.
bool reachable(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

// The position of the text's single "&" mark (the character after it), or -1.
qsizetype markAt(const QString& text) {
    // A "&&" pair is stepped over as a whole, so "A && &B" gives 6, the position of the B. A "&"
    // at the very end has no character after it and is not a mark.
    for (qsizetype k = 0; k + 1 < text.size(); ++k) {
        if (text[k] != QLatin1Char('&')) continue;
        if (text[k + 1] == QLatin1Char('&')) {
            ++k;
            continue;
        }
        return k + 1;
    }
    return -1;
}

// `mark` is the position of the letter, so the "&" to drop sits one before it: "&File" has mark 1
// and becomes "File".
QString withoutMark(const QString& text, qsizetype mark) {
    return mark < 0 ? text : text.left(mark - 1) + text.mid(mark);
}

// Where a free character of the plain text (no mark) is: a word's first one, else any.
qsizetype freeCharacter(const QString& plain, const std::set<QChar>& taken) {
    // The first pass accepts only word starts, the second any position. With "s" taken, "Save As"
    // gives the A at 5; with "a" taken too, the second pass gives the v at 2.
    for (int pass = 0; pass < 2; ++pass) {
        for (qsizetype k = 0; k < plain.size(); ++k) {
            const bool wordStart = k == 0 || !plain[k - 1].isLetterOrNumber();
            if ((pass == 0 && !wordStart) || !reachable(plain[k])) continue;
            if (k > 0 && plain[k - 1] == QLatin1Char('&')) continue; // an "&&" literal
            if (!taken.count(plain[k].toLower())) return k;
        }
    }
    return -1;
}

} // namespace

// All existing marks are reserved before any new one is given out, so an unmarked text cannot take
// a letter that a later text brings. "Open" and "&Options" become "O&pen" and "&Options".
QStringList WithDistinctMnemonics(const QStringList& texts) {
    QStringList result = texts;
    std::set<QChar> taken;
    std::vector<qsizetype> marks(texts.size(), -1);
    // The marks the texts bring keep their letters, first come first served.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const qsizetype mark = markAt(texts[i]);
        if (mark >= 0 && reachable(texts[i][mark]) && taken.insert(texts[i][mark].toLower()).second)
            marks[i] = mark;
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (marks[i] >= 0) continue;
        // A mark that clashed or cannot be reached is removed first, and the position found below
        // counts in this plain text.
        const QString plain = withoutMark(texts[i], markAt(texts[i]));
        const qsizetype k = freeCharacter(plain, taken);
        if (k < 0) {
            result[i] = plain;
            continue;
        }
        taken.insert(plain[k].toLower());
        result[i] = plain.left(k) + QLatin1Char('&') + plain.mid(k);
    }
    return result;
}

namespace {

// Hidden items are left out, so their letters stay free for the visible ones.
void giveMnemonics(const QList<QAction*>& actions) {
    QList<QAction*> items;
    QStringList texts;
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty()) {
            items << a;
            texts << a->text();
        }
    const QStringList marked = WithDistinctMnemonics(texts);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items[i]->text() != marked[i]) items[i]->setText(marked[i]);
}

} // namespace

void GiveMenuMnemonics(QMenu& menu) { giveMnemonics(menu.actions()); }

// Labels and buttons share no common text setter, so each gets a small function stored at the same
// index as its text. A label without a buddy is skipped, since its letter would have no field to
// reach.
void GiveDialogMnemonics(QWidget& dialog) {
    std::vector<std::function<void(const QString&)>> setters;
    QStringList texts;
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && !label->text().isEmpty()) {
            texts << label->text();
            setters.push_back([label](const QString& t) { label->setText(t); });
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            texts << button->text();
            setters.push_back([button](const QString& t) { button->setText(t); });
        }
    }
    const QStringList marked = WithDistinctMnemonics(texts);
    for (qsizetype i = 0; i < marked.size(); ++i) setters[size_t(i)](marked[i]);
}

// The bar and each of its menus are separate groups, so one letter may recur in two menus.
void GiveMenuMnemonics(QMenuBar& bar) {
    giveMnemonics(bar.actions());
    for (QAction* top : bar.actions())
        if (QMenu* menu = top->menu()) GiveMenuMnemonics(*menu);
}

} // namespace stelvane
