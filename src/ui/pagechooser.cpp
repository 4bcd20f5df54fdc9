/*
 * Lets the user pick one page from a list and returns its number. OK and a double-click both end
 * in pick, which reads the number back from the line's text and closes with mrYes; reject clears
 * the choice and closes with mrCancel. The number is kept nowhere but in that text, so the format
 * written by listPages must stay one that PageNumberOfComboItem can read.
 */
#include "ui/pagechooser.h"

#include "platform/codepage.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

PageChooser::PageChooser(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("PageChooser");
    setWindowTitle(fromCp1252(ws.language.text(Text::ChoosePageTitle)));

    pageList = new QListWidget(this);
    pageList->setObjectName("pageList");
    okButton = new QPushButton(fromCp1252(ws.language.text(Text::Ok)), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton(fromCp1252(ws.language.text(Text::Cancel)), this);
    cancelButton->setObjectName("cancelButton");
    // Without auto-default, giving Cancel the focus does not make it the default button, so Enter
    // still goes to OK.
    cancelButton->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageList);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, [this] { acceptSelectedPage(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(pageList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* line) { pick(line); });
}

void PageChooser::listPages() {
    // ChooseDestinationPage fills the list before the dialog runs and showEvent calls this again;
    // a second filling would reset the selection to the first line.
    if (activated_) return;
    activated_ = true;
    pageList->clear();
    for (const LivePage& p : LivePages(ws_))
        pageList->addItem(fromCp1252(std::to_string(p.page.PageNumber) + "  " + p.page.Title));
    if (pageList->count() > 0) pageList->setCurrentRow(0);
}

// With an empty list there is no current item, and pick turns the null into a cancel.
void PageChooser::acceptSelectedPage() {
    pick(pageList->currentItem());
}

void PageChooser::pick(const QListWidgetItem* line) {
    if (!line) {
        // Nothing to choose (no live page): the opener must not take 0 for a page.
        reject();
        return;
    }
    picked_ = PageNumberOfComboItem(toCp1252(line->text()));
    done(mrYes);
}

void PageChooser::reject() {
    picked_.reset();
    done(mrCancel);
}

void PageChooser::showEvent(QShowEvent* event) {
    listPages();
    DialogBase::showEvent(event);
}

std::optional<int> ChooseDestinationPage(Workspace& ws) {
    PageChooser form(ws);
    form.listPages();
    if (ws.prompts.runModal(form) != mrYes) return std::nullopt;
    return form.pickedPage();
}

} // namespace stelvane
