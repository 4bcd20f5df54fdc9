// The page chooser PageChooser: the user picks one live page of the project as the target
// of an action or a keyword.
#pragma once

#include "ui/dialogbase.h"

#include <optional>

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
    // The page chosen by OK or a double-click; nothing after Cancel or an empty list.
    std::optional<int> pickedPage() const { return picked_; }

    QListWidget* pageList;
    QPushButton *okButton, *cancelButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void pick(const QListWidgetItem* line);

    Workspace& ws_;
    bool activated_ = false;
    std::optional<int> picked_;
};

// Shows the chooser modally: the number of the page chosen, nothing when none was.
std::optional<int> ChooseDestinationPage(Workspace& ws);

} // namespace stelvane
