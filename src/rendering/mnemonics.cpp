#include "rendering/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace stelvane {

namespace {

// A character Alt can reach on any keyboard layout: a plain letter or digit.
bool reachable(QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); }

// The position of the text's single "&" mark (the character after it), or -1.
qsizetype markAt(const QString& text) {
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

QString withoutMark(const QString& text, qsizetype mark) {
    return mark < 0 ? text : text.left(mark - 1) + text.mid(mark);
}

// Whether the plain text's character k may carry a mark: a reachable one that does not
// follow an "&&" literal.
bool markable(const QString& plain, qsizetype k) {
    return reachable(plain[k]) && (k == 0 || plain[k - 1] != QLatin1Char('&'));
}

bool startsWord(const QString& plain, qsizetype k) { return k == 0 || !plain[k - 1].isLetterOrNumber(); }

// The letters the plain text may take, the first letters of its words first.
std::vector<QChar> candidateLetters(const QString& plain) {
    std::vector<QChar> letters;
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype k = 0; k < plain.size(); ++k) {
            if (!markable(plain, k) || (pass == 0 && !startsWord(plain, k))) continue;
            const QChar c = plain[k].toLower();
            if (std::find(letters.begin(), letters.end(), c) == letters.end()) letters.push_back(c);
        }
    return letters;
}

// Where the letter is marked in the plain text: where it starts a word, else its first place.
qsizetype placeOf(const QString& plain, QChar letter) {
    for (int pass = 0; pass < 2; ++pass)
        for (qsizetype k = 0; k < plain.size(); ++k)
            if (markable(plain, k) && plain[k].toLower() == letter && (pass == 1 || startsWord(plain, k)))
                return k;
    return -1;
}

// The letters given out: which text holds each, and which each text holds.
struct Assignment {
    std::vector<std::vector<QChar>> candidates;
    std::vector<bool> kept; // the text's own mark, never moved
    std::vector<std::optional<QChar>> letter;
    std::map<QChar, qsizetype> holder;

    void give(qsizetype i, QChar c) {
        letter[size_t(i)] = c;
        holder[c] = i;
    }
    // A free letter for text i, possibly by moving another text to another of its letters
    // (an augmenting path), so that as many texts as possible get one.
    bool reassign(qsizetype i, std::set<qsizetype>& visited) {
        for (QChar c : candidates[size_t(i)]) {
            const auto at = holder.find(c);
            if (at == holder.end()) {
                give(i, c);
                return true;
            }
            const qsizetype j = at->second;
            if (kept[size_t(j)] || !visited.insert(j).second) continue;
            if (reassign(j, visited)) {
                give(i, c);
                return true;
            }
        }
        return false;
    }
};

} // namespace

namespace {
const char* const kShowsValue = "showsValue";
}

void ShowsValue(QAbstractButton& button) { button.setProperty(kShowsValue, true); }

QLabel* FieldLabel(const QString& text, QWidget& field) {
    auto* label = new QLabel(text, field.parentWidget());
    label->setBuddy(&field);
    return label;
}

QStringList WithDistinctMnemonics(const QStringList& texts) {
    const size_t n = size_t(texts.size());
    Assignment a{std::vector<std::vector<QChar>>(n), std::vector<bool>(n, false),
                 std::vector<std::optional<QChar>>(n), {}};
    // The marks the texts bring keep their letters, first come first served.
    for (size_t i = 0; i < n; ++i) {
        const qsizetype mark = markAt(texts[qsizetype(i)]);
        if (mark < 0 || !reachable(texts[qsizetype(i)][mark])) continue;
        const QChar c = texts[qsizetype(i)][mark].toLower();
        if (a.holder.count(c)) continue;
        a.kept[i] = true;
        a.give(qsizetype(i), c);
    }
    QStringList plains;
    for (size_t i = 0; i < n; ++i) {
        const QString& text = texts[qsizetype(i)];
        plains << (a.kept[i] ? text : withoutMark(text, markAt(text)));
        if (!a.kept[i]) a.candidates[i] = candidateLetters(plains.back());
    }
    // Each text takes its first free letter; one that finds none takes a letter another
    // text can do without.
    for (size_t i = 0; i < n; ++i) {
        if (a.kept[i]) continue;
        const auto free = std::find_if(a.candidates[i].begin(), a.candidates[i].end(),
                                       [&](QChar c) { return !a.holder.count(c); });
        if (free != a.candidates[i].end()) {
            a.give(qsizetype(i), *free);
            continue;
        }
        std::set<qsizetype> visited;
        a.reassign(qsizetype(i), visited);
    }
    QStringList result;
    for (size_t i = 0; i < n; ++i) {
        const QString& plain = plains[qsizetype(i)];
        if (a.kept[i] || !a.letter[i]) {
            result << plain;
            continue;
        }
        const qsizetype k = placeOf(plain, *a.letter[i]);
        result << plain.left(k) + QLatin1Char('&') + plain.mid(k);
    }
    return result;
}

namespace {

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

namespace {

// A text of the dialog that takes a mnemonic, and how it takes its new text.
struct Marked {
    QString text;
    std::function<void(const QString&)> set;
    bool shown = true; // shown in its scope now, not hidden until some choice shows it
};

// The labels with fields and the buttons under `parent`, outside the pages of its tab
// widgets, which are gathered in `pages`; another window (a box the dialog opens beside
// it) has mnemonics of its own.
void collect(QWidget& scope, QWidget& parent, std::vector<Marked>& labels, std::vector<Marked>& buttons,
             std::vector<QWidget*>& pages) {
    for (QObject* child : parent.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const bool shown = w->isVisibleTo(&scope);
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && !label->text().isEmpty())
            labels.push_back({label->text(), [label](const QString& t) { label->setText(t); }, shown});
        else if (auto* button = qobject_cast<QAbstractButton*>(w);
                 button && !button->text().isEmpty() && !button->property(kShowsValue).toBool())
            buttons.push_back({button->text(), [button](const QString& t) { button->setText(t); }, shown});
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int k = 0; k < tabs->count(); ++k) pages.push_back(tabs->widget(k));
            continue;
        }
        collect(scope, *w, labels, buttons, pages);
    }
}

// Marks the texts under `scope` distinct from each other and from `around` (the texts of
// the enclosing scopes, already marked); then each tab page in turn, as only one page
// shows at a time.
void giveScope(QWidget& scope, QStringList around) {
    // The labels first: when the letters run short, a field keeps its way in and a button
    // (which a click or the keyboard focus still reaches) goes without.
    std::vector<Marked> texts, buttons;
    std::vector<QWidget*> pages;
    collect(scope, scope, texts, buttons, pages);
    texts.insert(texts.end(), buttons.begin(), buttons.end());
    // What shows now comes first: a control that only another choice shows (the other
    // mode's fields) takes what letters the shown ones leave.
    std::stable_partition(texts.begin(), texts.end(), [](const Marked& m) { return m.shown; });
    QStringList group = around;
    for (const Marked& m : texts) group << m.text;
    const QStringList marked = WithDistinctMnemonics(group);
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString& text = marked[around.size() + qsizetype(i)];
        if (text != texts[i].text) texts[i].set(text);
    }
    // A page's texts have to avoid the letters taken around it; a text there that found
    // none takes nothing from them.
    QStringList taken;
    for (const QString& text : marked)
        if (markAt(text) >= 0) taken << text;
    for (QWidget* page : pages) giveScope(*page, taken);
}

} // namespace

void GiveDialogMnemonics(QWidget& dialog) { giveScope(dialog, {}); }

void GiveMenuMnemonics(QMenuBar& bar) {
    giveMnemonics(bar.actions());
    for (QAction* top : bar.actions())
        if (QMenu* menu = top->menu()) GiveMenuMnemonics(*menu);
}

} // namespace stelvane
