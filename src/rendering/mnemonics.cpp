#include "rendering/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>
#include <functional>
#include <iterator>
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

// The letter a marked text holds, in lower case.
std::optional<QChar> markedLetter(const QString& text) {
    const qsizetype mark = markAt(text);
    if (mark < 0 || !reachable(text[mark])) return std::nullopt;
    return text[mark].toLower();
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
const char* const kReachedByItsOwnKey = "reachedByItsOwnKey";
}

void ShowsValue(QAbstractButton& button) { button.setProperty(kShowsValue, true); }

bool ShowsItsValue(const QAbstractButton& button) { return button.property(kShowsValue).toBool(); }

void ReachedByItsOwnKey(QAbstractButton& button) { button.setProperty(kReachedByItsOwnKey, true); }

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
        const std::optional<QChar> c = markedLetter(texts[qsizetype(i)]);
        if (!c || a.holder.count(*c)) continue;
        a.kept[i] = true;
        a.give(qsizetype(i), *c);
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

// A text that takes a mnemonic, as it came before any was given here: each giving starts
// from the language file's marks, never from the letters an earlier giving chose, so
// the result does not depend on how often or with what shown it ran before.
struct Marked {
    QString text;
    std::function<void(const QString&)> set;
};

// The text the holder (a label, a button, an action) had before a giving here changed it,
// unless the program has set another one since; setting a text keeps both.
const char* const kOwnText = "mnemonicOwnText";
const char* const kGivenText = "mnemonicGivenText";

template <typename Holder> Marked markedText(Holder* holder) {
    const QString now = holder->text();
    const QVariant given = holder->property(kGivenText);
    const QString own = given.isValid() && given.toString() == now ? holder->property(kOwnText).toString() : now;
    return {own, [holder, own](const QString& text) {
                holder->setProperty(kOwnText, own);
                holder->setProperty(kGivenText, text);
                if (holder->text() != text) holder->setText(text);
            }};
}

// Marks the texts distinct from each other and from the letters `taken`, the earlier texts
// first; the letters they took join `taken`. Whether every text that has a letter to take
// got one.
bool markAvoiding(const std::vector<Marked>& texts, std::set<QChar>& taken) {
    QStringList group;
    for (QChar c : taken) group << QString(QLatin1Char('&')) + c;
    const qsizetype around = group.size();
    for (const Marked& m : texts) group << m.text;
    const QStringList marked = WithDistinctMnemonics(group);
    bool everyOneMarked = true;
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString& text = marked[around + qsizetype(i)];
        texts[i].set(text);
        if (const auto letter = markedLetter(text)) taken.insert(*letter);
        else if (!candidateLetters(text).empty()) everyOneMarked = false;
    }
    return everyOneMarked;
}

void giveMnemonics(const QList<QAction*>& actions) {
    std::vector<Marked> items;
    for (QAction* a : actions)
        if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty()) items.push_back(markedText(a));
    std::set<QChar> taken;
    markAvoiding(items, taken);
}

// The texts of one scope of a dialog: those outside its tab widgets' pages, each page a
// scope of its own (only one page shows at a time). Within a scope the labels come first:
// when the letters run short, a field keeps its way in and a button (which a click or the
// keyboard focus still reaches) goes without. The texts shown now come before those only
// another choice shows (the other mode's fields), which take what letters the shown ones
// of every scope they may show with leave. When that leaves a shown control without a
// letter, the shown buttons that a key of their own reaches come last of all, after the
// pages too: they are the ones to go without.
struct Scope {
    std::vector<Marked> shownLabels, shownButtons, hiddenLabels, hiddenButtons;
    std::vector<bool> ownKey; // for each of shownButtons
    std::vector<Scope> pages;
    std::set<QChar> shownLetters;      // what the shown texts of this scope hold
    std::set<QChar> shownLettersBelow; // the same with those of its pages, and theirs

    // The shown texts, those with a key of their own among them or apart.
    std::vector<Marked> shown(bool withOwnKey) const { return joined(shownLabels, buttons(!withOwnKey, false)); }
    std::vector<Marked> shownWithOwnKey() const { return buttons(true, true); }
    std::vector<Marked> hidden() const { return joined(hiddenLabels, hiddenButtons); }
    static std::vector<Marked> joined(std::vector<Marked> first, const std::vector<Marked>& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    }
    // The shown buttons, those with a key of their own left out or kept alone.
    std::vector<Marked> buttons(bool sortingOut, bool withOwnKey) const {
        std::vector<Marked> chosen;
        for (size_t i = 0; i < shownButtons.size(); ++i)
            if (!sortingOut || ownKey[i] == withOwnKey) chosen.push_back(shownButtons[i]);
        return chosen;
    }
};

// The labels with fields and the buttons under `parent` into `scope`, which `root` is;
// another window (a box the dialog opens beside it) has mnemonics of its own.
void gather(QWidget& root, QWidget& parent, Scope& scope) {
    for (QObject* child : parent.children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow()) continue;
        const bool shown = w->isVisibleTo(&root);
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy() && !label->text().isEmpty())
            (shown ? scope.shownLabels : scope.hiddenLabels).push_back(markedText(label));
        else if (auto* button = qobject_cast<QAbstractButton*>(w);
                 button && !button->text().isEmpty() && !ShowsItsValue(*button)) {
            if (!shown) {
                scope.hiddenButtons.push_back(markedText(button));
            } else {
                scope.shownButtons.push_back(markedText(button));
                scope.ownKey.push_back(button->property(kReachedByItsOwnKey).toBool());
            }
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int k = 0; k < tabs->count(); ++k) {
                scope.pages.emplace_back();
                gather(*tabs->widget(k), *tabs->widget(k), scope.pages.back());
            }
            continue;
        }
        gather(root, *w, scope);
    }
}

// The shown texts of the scope avoid `taken` (those of the scopes around it), then the
// shown texts of each page avoid those too; with `ownKeyLast`, the buttons with a key of
// their own then avoid all of them. Whether every shown text that has a letter to take
// got one.
bool giveShown(Scope& scope, std::set<QChar> taken, bool ownKeyLast) {
    const std::set<QChar> around = taken;
    bool everyOneMarked = markAvoiding(scope.shown(!ownKeyLast), taken);
    std::set_difference(taken.begin(), taken.end(), around.begin(), around.end(),
                        std::inserter(scope.shownLetters, scope.shownLetters.end()));
    scope.shownLettersBelow = scope.shownLetters;
    for (Scope& page : scope.pages) {
        everyOneMarked = giveShown(page, taken, ownKeyLast) && everyOneMarked;
        scope.shownLettersBelow.insert(page.shownLettersBelow.begin(), page.shownLettersBelow.end());
    }
    if (!ownKeyLast) return everyOneMarked;
    std::set<QChar> last = around;
    last.insert(scope.shownLettersBelow.begin(), scope.shownLettersBelow.end());
    const std::set<QChar> beforeLast = last;
    markAvoiding(scope.shownWithOwnKey(), last);
    for (QChar c : last)
        if (!beforeLast.count(c)) {
            scope.shownLetters.insert(c);
            scope.shownLettersBelow.insert(c);
        }
    return everyOneMarked;
}

// The hidden texts of the scope avoid `taken` (every text of the scopes around it) and the
// shown ones of the scope and of its pages; then each page's hidden texts avoid every text
// of this scope.
void giveHidden(Scope& scope, std::set<QChar> taken) {
    std::set<QChar> avoided = taken;
    avoided.insert(scope.shownLettersBelow.begin(), scope.shownLettersBelow.end());
    const std::set<QChar> before = avoided;
    markAvoiding(scope.hidden(), avoided);
    taken.insert(scope.shownLetters.begin(), scope.shownLetters.end());
    std::set_difference(avoided.begin(), avoided.end(), before.begin(), before.end(),
                        std::inserter(taken, taken.end()));
    for (Scope& page : scope.pages) giveHidden(page, taken);
}

} // namespace

void GiveMenuMnemonics(QMenu& menu) { giveMnemonics(menu.actions()); }

void GiveDialogMnemonics(QWidget& dialog) {
    Scope scope;
    gather(dialog, dialog, scope);
    if (!giveShown(scope, {}, false)) {
        scope = {};
        gather(dialog, dialog, scope);
        giveShown(scope, {}, true);
    }
    giveHidden(scope, {});
}

namespace {

// Gives its dialog's mnemonics again whenever a control of the shown dialog is shown or
// hidden: the letters a choice's fields held while hidden go to what shows.
class MnemonicKeeper : public QObject {
public:
    static constexpr const char* kName = "mnemonicKeeper";
    explicit MnemonicKeeper(QWidget& dialog) : QObject(&dialog), dialog_(dialog) { setObjectName(kName); }

    void give() {
        if (giving_) return;
        giving_ = true;
        GiveDialogMnemonics(dialog_);
        // Controls made since the last giving are watched too.
        for (QWidget* w : dialog_.findChildren<QWidget*>())
            if (w->window() == &dialog_) w->installEventFilter(this);
        giving_ = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) &&
            dialog_.isVisible())
            give();
        return false;
    }

private:
    QWidget& dialog_;
    bool giving_ = false;
};

} // namespace

void KeepDialogMnemonics(QWidget& dialog) {
    auto* keeper = static_cast<MnemonicKeeper*>(
        dialog.findChild<QObject*>(MnemonicKeeper::kName, Qt::FindDirectChildrenOnly));
    (keeper ? keeper : new MnemonicKeeper(dialog))->give();
}

void GiveMenuMnemonics(QMenuBar& bar) {
    giveMnemonics(bar.actions());
    for (QAction* top : bar.actions())
        if (QMenu* menu = top->menu()) GiveMenuMnemonics(*menu);
}

} // namespace stelvane
