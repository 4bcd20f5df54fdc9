#include "ui/taborder.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <tuple>
#include <vector>

namespace stelvane {
namespace {

void collectLayout(QLayout* layout, std::vector<QWidget*>& controls);

void collectWidget(QWidget* w, std::vector<QWidget*>& controls) {
    if (!w || w->isWindow()) return;
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        controls.push_back(tabs->tabBar());
        for (int k = 0; k < tabs->count(); ++k) collectWidget(tabs->widget(k), controls);
        return;
    }
    if (w->focusPolicy() & Qt::TabFocus) {
        controls.push_back(w);
        // A scrolled list is one control; a scrolled panel is a form of its own.
        if (auto* scroll = qobject_cast<QScrollArea*>(w)) collectWidget(scroll->widget(), controls);
        return;
    }
    if (w->layout()) collectLayout(w->layout(), controls);
}

void collectItem(QLayoutItem* item, std::vector<QWidget*>& controls) {
    if (!item) return;
    if (QWidget* w = item->widget()) collectWidget(w, controls);
    else if (QLayout* inner = item->layout()) collectLayout(inner, controls);
}

void collectLayout(QLayout* layout, std::vector<QWidget*>& controls) {
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // Row by row; a grid with a panel of controls over several rows stands in columns
        // (the panel beside a stack of groups), walked column by column. A picture or a
        // list over several rows beside its fields leaves them row by row.
        std::vector<std::tuple<int, int, int>> places;
        bool columns = false;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            places.emplace_back(row, column, i);
            if (QLayoutItem* item = grid->itemAt(i); rowSpan > 1 && !columns) {
                std::vector<QWidget*> inside;
                collectItem(item, inside);
                columns = !inside.empty() && inside.front() != item->widget();
            }
        }
        if (columns)
            for (auto& [row, column, i] : places) std::swap(row, column);
        std::sort(places.begin(), places.end());
        for (const auto& [first, second, i] : places) collectItem(grid->itemAt(i), controls);
        return;
    }
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int row = 0; row < form->rowCount(); ++row)
            for (const auto role : {QFormLayout::LabelRole, QFormLayout::FieldRole, QFormLayout::SpanningRole})
                collectItem(form->itemAt(row, role), controls);
        return;
    }
    auto* box = qobject_cast<QBoxLayout*>(layout);
    const bool reversed = box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop);
    for (int i = 0; i < layout->count(); ++i) collectItem(layout->itemAt(reversed ? layout->count() - 1 - i : i), controls);
}

// The widget Qt focuses when a window without a focus widget shows: the first of the
// focus chain that takes Tab.
QWidget* firstFocusTaker(QWidget& form) {
    for (QWidget* w = form.nextInFocusChain(); w && w != &form; w = w->nextInFocusChain())
        if (w->window() == &form && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(&form))
            return w;
    return nullptr;
}

} // namespace

void FollowLayoutInTabOrder(QWidget& form) {
    if (!form.layout()) return;
    // The control a form opens on is the one its making gave the focus first (its
    // first field, say), not whichever the layout's order puts first: kept as it was.
    QWidget* opening = form.focusWidget() ? nullptr : firstFocusTaker(form);
    std::vector<QWidget*> controls;
    collectLayout(form.layout(), controls);
    for (std::size_t k = 1; k < controls.size(); ++k) QWidget::setTabOrder(controls[k - 1], controls[k]);
    if (opening && !form.focusWidget()) opening->setFocus(Qt::TabFocusReason);
}

} // namespace stelvane
