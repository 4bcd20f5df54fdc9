// The three message boxes through which the program shows its messages and asks its
// questions: OkBox (OK), YesNoCancelBox (Yes/No/Cancel) and OkCancelBox (OK/Cancel, with the two to-all
// buttons of the upload's overwrite question). Captions come from the interface texts;
// the message itself is shown as plain text, since file names and page titles may hold
// characters that rich text would take as markup.
//
// Callers go through Prompts; only the Qt implementation of Prompts runs these forms.
#pragma once

#include "ui/dialogbase.h"
#include "workspace/services/texts.h"

#include <string>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace stelvane {

// A fixed-size box without title-bar buttons, centred on the screen: the sign picture at
// the top left, the word-wrapped message beside it and the buttons along the bottom. The
// message's place has a size of its own, which grows when the message needs more: wider
// for a word that cannot wrap (a fingerprint, a path), taller for more lines.
class MessageBox : public DialogBase {
    Q_OBJECT
public:
    void setMessage(const std::string& text);
    // Esc (and closing the window) ends with this box's Esc result.
    void reject() override;

    QLabel* signImage = nullptr;
    QLabel* messageLabel = nullptr;

protected:
    // `picture` is a file of the program's `boutons` folder; a missing one shows nothing.
    MessageBox(const Workspace& ws, const char* picture, QSize labelSize, int escapeResult,
                   QWidget* parent);
    // A button of the bottom row, with its caption and its modal result.
    QPushButton* addButton(const char* name, Text text, int result);

    void showEvent(QShowEvent* event) override;

private:
    // The message's place at its own size, or as large as the message needs.
    void fitMessage();

    QSize labelSize_;
    int escapeResult_;
    QHBoxLayout* buttons_ = nullptr;
};

class OkBox : public MessageBox {
    Q_OBJECT
public:
    explicit OkBox(const Workspace& ws, QWidget* parent = nullptr);
    QPushButton* okButton = nullptr;
};

class YesNoCancelBox : public MessageBox {
    Q_OBJECT
public:
    explicit YesNoCancelBox(const Workspace& ws, QWidget* parent = nullptr);
    QPushButton* yesButton = nullptr;
    QPushButton* noButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// The question whether to trust a server's certificate: Yes, No and Cancel, where No is
// the default (Enter never trusts) and Esc cancels.
class TrustQuestionBox : public YesNoCancelBox {
    Q_OBJECT
public:
    explicit TrustQuestionBox(const Workspace& ws, QWidget* parent = nullptr);
};

// With the to-all buttons (the upload's overwrite question) the first button means yes and
// reads Yes; alone with Cancel it reads OK.
class OkCancelBox : public MessageBox {
    Q_OBJECT
public:
    // The to-all buttons follow `*showToAll` each time the box is shown; without a flag of
    // its own the box follows the workspace's ShowToAllButtons.
    explicit OkCancelBox(const Workspace& ws, const bool* showToAll = nullptr, QWidget* parent = nullptr);
    QPushButton* okButton = nullptr;
    QPushButton* yesToAllButton = nullptr;
    QPushButton* noToAllButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const bool* showToAll_;
};

// Show the box modally and return its modal result: 1; 6, 7 or 2; 1 or 2, and with the
// to-all buttons also 10 or 9.
int RunMessageOk(const Workspace& ws, const std::string& text, QWidget* parent = nullptr);
int RunYesNoCancel(const Workspace& ws, const std::string& question, QWidget* parent = nullptr);
int RunOkCancel(const Workspace& ws, const std::string& question, bool showToAll,
                QWidget* parent = nullptr);
int RunTrustQuestion(const Workspace& ws, const std::string& question, QWidget* parent = nullptr);

} // namespace stelvane
