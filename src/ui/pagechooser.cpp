#include "ui/pagechooser.h"

#include "platform/codepage.h"
#include "workspace/pagefiles.h"
#include "workspace/pagetable.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

PageChooser::PageChooser(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("Formpage");
    setWindowTitle(fromCp1252(ws.GetLangText(577)));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    BitBtn1 = new QPushButton(fromCp1252(ws.GetLangText(489)), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(fromCp1252(ws.GetLangText(491)), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { reject(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* line) { pick(line); });
}

void PageChooser::FormActivate() {
    if (activated_) return;
    activated_ = true;
    ListBox1->clear();
    for (const LivePage& p : LivePages(ws_))
        ListBox1->addItem(fromCp1252(std::to_string(p.page.PageNumber) + "  " + p.page.Title));
    // The chooser reads through the shared page table and leaves it at its end.
    EnsurePageTableOpen(ws_);
    ws_.PageTable.index = ws_.PageTable.count();
    ws_.PageTable.file.seek(ws_.PageTable.index);
    if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

void PageChooser::BitBtn1Click() { pick(ListBox1->currentItem()); }

void PageChooser::pick(const QListWidgetItem* line) {
    if (!line) {
        // Nothing to choose (no live page): the opener must not take 0 for a page.
        reject();
        return;
    }
    ws_.PickedPageNumber = PageNumberOfComboItem(toCp1252(line->text()));
    done(mrYes);
}

void PageChooser::reject() {
    ws_.PickedPageNumber = 0;
    done(mrCancel);
}

void PageChooser::showEvent(QShowEvent* event) {
    FormActivate();
    DialogBase::showEvent(event);
}

int ShowDestinationPageDialog(Workspace& ws) {
    PageChooser form(ws);
    form.FormActivate();
    return ws.prompts.runModal(form);
}

} // namespace stelvane
