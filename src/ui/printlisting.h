// The print command of the main window: a listing of the elements of the current page or
// of every page, one line per element in grid order with its cell, kind, content and
// details in four framed columns, continued over as many sheets as needed. `PrintRangeDialog`
// asks which pages; the print dialog asks for the printer and the copies.
#pragma once

#include "ui/dialogbase.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace stelvane {

class Workspace;

// Prints the current page's listing, or every live page's in page table order. A page
// without a play file is skipped with interface text 19; without a current page text 60 is
// shown and nothing is printed. Every copy is its own document of one print job.
void PrintThisPage(Workspace& ws);
void PrintAllPages(Workspace& ws);

class PrintRangeDialog : public DialogBase {
    Q_OBJECT
public:
    explicit PrintRangeDialog(Workspace& ws, QWidget* parent = nullptr);

    QGroupBox* rangeGroup;
    QRadioButton *thisPageRadio, *allPagesRadio;
    QPushButton *okButton, *cancelButton;

    void acceptChosenPages();

private:
    Workspace& ws_;
};

} // namespace stelvane
