#include "shownmnemonics.h"

#include "rendering/colourswatch.h"
#include "rendering/mnemonics.h"

#include <gtest/gtest.h>
#include <climits>
#include <map>
#include <set>
#include <utility>
#include <vector>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextEdit>

namespace stelvane::testing {

namespace {

// A control a label can name: one that takes a value from the user.
bool isField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const ColourSwatch*>(w);
}

// The first widget of a layout item (a field may sit in a row of its own with a button).
QWidget* widgetOf(QLayoutItem* item) {
    if (!item) return nullptr;
    if (item->widget()) return item->widget();
    if (QLayout* inner = item->layout())
        for (int k = 0; k < inner->count(); ++k)
            if (QWidget* w = widgetOf(inner->itemAt(k))) return w;
    return nullptr;
}

// What the layout puts beside the label: the field of its form row, the next item of its
// grid row or of its box; nullptr when that is no field.
QWidget* fieldBeside(const QLabel& label, const QWidget& form) {
    for (QLayout* layout : form.findChildren<QLayout*>()) {
        const int at = layout->indexOf(&label);
        if (at < 0) continue;
        QWidget* next = nullptr;
        if (auto* rows = qobject_cast<QFormLayout*>(layout)) {
            int row = 0;
            QFormLayout::ItemRole role;
            rows->getItemPosition(at, &row, &role);
            if (role == QFormLayout::LabelRole) next = widgetOf(rows->itemAt(row, QFormLayout::FieldRole));
        } else if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row, column, rowSpan, columnSpan;
            grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
            int nearest = INT_MAX;
            for (int k = 0; k < grid->count(); ++k) {
                int r, c, rs, cs;
                grid->getItemPosition(k, &r, &c, &rs, &cs);
                if (r <= row && row < r + rs && c >= column + columnSpan && c < nearest) {
                    nearest = c;
                    next = widgetOf(grid->itemAt(k));
                }
            }
        } else if (qobject_cast<QBoxLayout*>(layout)) {
            next = widgetOf(layout->itemAt(at + 1));
        }
        return next && isField(next) ? next : nullptr;
    }
    return nullptr;
}

// Whether the widget sits on a page of a tab widget of the form.
bool onATabPage(const QWidget* w, const QWidget& form) {
    for (; w && w != &form; w = w->parentWidget())
        for (const QTabWidget* tabs : form.findChildren<QTabWidget*>())
            if (tabs->indexOf(const_cast<QWidget*>(w)) >= 0) return true;
    return false;
}

// The keys the labels and buttons of every tab page hold: a button around the tab widget
// shows with each page, so only a letter none of them holds is free for it.
std::set<int> keysOfEveryPage(const QWidget& form) {
    std::set<int> keys;
    for (const QTabWidget* tabs : form.findChildren<QTabWidget*>())
        for (int k = 0; k < tabs->count(); ++k)
            for (const QWidget* w : tabs->widget(k)->findChildren<QWidget*>()) {
                if (!w->isVisibleTo(tabs->widget(k))) continue;
                QString text;
                if (auto* l = qobject_cast<const QLabel*>(w); l && l->buddy()) text = l->text();
                if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
                const QKeySequence key = QKeySequence::mnemonic(text);
                if (!key.isEmpty()) keys.insert(key[0].key());
            }
    return keys;
}

} // namespace

void ExpectMnemonicsShown(QWidget& form, const std::string& where) {
    std::map<int, std::string> keys; // the key, and whose it is
    std::vector<std::pair<QString, std::string>> unmarked; // captioned buttons without one
    std::vector<std::pair<QString, std::string>> unmarkedAround; // the same around tab pages
    auto take = [&](const QString& text, const std::string& who) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty()) return;
        const int letter = key[0].key();
        const auto [it, fresh] = keys.emplace(letter, who);
        EXPECT_TRUE(fresh) << where << ": " << who << " and " << it->second << " share Alt+"
                           << QKeySequence(letter).toString().toStdString();
    };
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form) || w->window() != &form) continue;
        const std::string who = w->objectName().toStdString() + " \"" + [w] {
            if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
            return std::string();
        }() + "\"";
        if (auto* label = qobject_cast<QLabel*>(w)) {
            // A label with a hand cursor is a control itself (the font labels), and the
            // note under the font labels explains them.
            const bool control = label->cursor().shape() == Qt::PointingHandCursor ||
                                 label->objectName() == "fontHintLabel";
            QWidget* field = control ? nullptr : fieldBeside(*label, form);
            const bool names = field && field->isVisibleTo(&form) &&
                               label->text().contains(QRegularExpression("[A-Za-z0-9]"));
            if (names) {
                EXPECT_EQ(label->buddy(), field) << where << ": label " << who << " has not "
                                                 << field->objectName().toStdString() << " as its buddy";
                EXPECT_FALSE(QKeySequence::mnemonic(label->text()).isEmpty())
                    << where << ": label " << who << " has no mnemonic";
            }
            if (label->buddy()) take(label->text(), who);
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            take(button->text(), who);
            if (!ShowsItsValue(*button) && QKeySequence::mnemonic(button->text()).isEmpty())
                (onATabPage(button, form) ? unmarked : unmarkedAround).push_back({button->text(), who});
        }
    }
    const std::set<int> onPages = keysOfEveryPage(form);
    const auto expectNoneFree = [&](const auto& buttons, bool alsoOnEveryPage) {
        for (const auto& [text, who] : buttons)
            for (const QChar c : text) {
                const int key = c.toUpper().unicode();
                if (c.unicode() < 128 && c.isLetterOrNumber() && !keys.count(key) &&
                    !(alsoOnEveryPage && onPages.count(key))) {
                    ADD_FAILURE() << where << ": " << who << " has no mnemonic while Alt+"
                                  << QString(c.toUpper()).toStdString() << " is free";
                    break;
                }
            }
    };
    expectNoneFree(unmarked, false);
    expectNoneFree(unmarkedAround, true);
}

} // namespace stelvane::testing
