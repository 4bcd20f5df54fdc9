// The page chooser PageChooser: the user picks one live page of the project as the target
// of an action or a keyword. The choice is left in PickedPageNumber (0 when there is none).
#pragma once

#include "ui/dialogbase.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace stelvane {

class Workspace;

class PageChooser : public DialogBase {
public:
    explicit PageChooser(Workspace& ws, QWidget* parent = nullptr);

    // Lists "<number>  <title>" for every live page in table order and selects the first.
    // Runs once; showing the form runs it when the opener has not.
    void listPages();

    void acceptSelectedPage(); // OK, and a double-click on a line
    void reject() override; // Cancel, Esc and closing the window

    QListWidget* pageList;
    QPushButton *okButton, *cancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pick(const QListWidgetItem* line);

    Workspace& ws_;
    bool activated_ = false;
};

// Shows the chooser modally and returns its modal result: mrYes when a page was chosen,
// its number then in PickedPageNumber.
int ShowDestinationPageDialog(Workspace& ws);

} // namespace stelvane
