/*
 * Builds the modal message boxes on one shared frame and runs them. The base constructor lays out
 * a picture, a message label and an empty button row; each derived box adds its buttons, and a
 * click ends the box with that button's result number. The Run functions create a box on the
 * stack, set its text and return what exec gives. Sizing waits until the box is shown, when the
 * label is fitted to its text and font and the window is centred, so both must be set before exec.
 */
#include "ui/messageboxes.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace stelvane {

MessageBox::MessageBox(const Workspace& ws, const char* picture, QSize labelSize,
                               int escapeResult, QWidget* parent)
    : DialogBase(ws, parent), labelSize_(labelSize), escapeResult_(escapeResult) {
    // Above every window of the program, the Positions box too (a tool window that stays
    // on top): a message under it could not be answered.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setWindowTitle(fromCp1252(ws.language.text(Text::MessageBoxCaption)));

    signImage = new QLabel(this);
    signImage->setObjectName("signImage");
    signImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The path may come back empty, which is tested before loading; an empty path and an
    // unreadable picture end in the same branch.
    const std::filesystem::path file = toNativePath(ws.folders.ProgramFolder + "\\boutons\\" + picture);
    QPixmap sign;
    if (!file.empty() && sign.load(QString::fromStdString(file.string()))) {
        signImage->setPixmap(sign);
        signImage->setFixedSize(sign.size());
    } else {
        // A zero-size label takes no width beside the message, and fitMessage then subtracts 0 for
        // the picture.
        signImage->setFixedSize(0, 0);
    }

    messageLabel = new QLabel(this);
    messageLabel->setObjectName("messageLabel");
    messageLabel->setTextFormat(Qt::PlainText);
    messageLabel->setWordWrap(true);
    messageLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The starting size, which is also the smallest one: fitMessage only grows the label from
    // here.
    messageLabel->setFixedSize(labelSize);

    auto* top = new QHBoxLayout;
    top->addWidget(signImage, 0, Qt::AlignTop);
    top->addWidget(messageLabel, 1);
    buttons_ = new QHBoxLayout;
    // The stretch comes before the buttons, so they gather at the right in the order in which
    // addButton is called.
    buttons_->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons_);
    // The box keeps the size of its contents: fixed, and rebuilt when buttons hide.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

// The click handler holds its own copy of `result` and passes it to done, which is the value exec
// returns. The button is a child of the box and is destroyed with it.
QPushButton* MessageBox::addButton(const char* name, Text text, int result) {
    auto* button = new QPushButton(fromCp1252(workspace_.language.text(text)), this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons_->addWidget(button);
    return button;
}

void MessageBox::setMessage(const std::string& text) {
    messageLabel->setText(fromCp1252(text));
}

// Wrapping breaks between words, so the widest single word decides the width. For example, take a
// 369 by 97 label without margins, a word of 500 pixels, a picture 48 wide and a screen 1920 wide:
// `most` is 1728 - 48 - 40 = 1640, the width becomes 502, and the height is whatever that width
// needs, but at least 97.
void MessageBox::fitMessage() {
    const QFontMetrics metrics(messageLabel->font());
    int widest = 0;
    for (const QString& line : messageLabel->text().split('\n'))
        for (const QString& word : line.split(' ', Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
    // Never wider than most of the screen: a longer word wraps where it must.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 - signImage->width() - 40
                            : labelSize_.width();
    const int margins = messageLabel->contentsMargins().left() + messageLabel->contentsMargins().right();
    // The outer max is applied last, so on a small screen the label keeps its own width even where
    // `most` is less.
    const int width = std::max(labelSize_.width(), std::min(widest + margins + 2, most));
    // The number of lines depends on the width, so the height is asked for the final width.
    const int height = std::max(labelSize_.height(), messageLabel->heightForWidth(width));
    messageLabel->setFixedSize(width, height);
}

// The order matters: the label gets its size, the activated layout passes it on to the fixed-size
// window, and only then is the window centred. This happens again on each show, so a changed
// message is measured afresh.
void MessageBox::showEvent(QShowEvent* event) {
    fitMessage();
    if (layout()) layout()->activate();
    DialogBase::showEvent(event);
    centreOnScreen();
}

// QDialog sends both Esc and the window's close button here. Its own version would end with its
// standard rejected code, whereas this one ends OkBox with mrOk and the question boxes with
// mrCancel.
void MessageBox::reject() {
    done(escapeResult_);
}

// The OK box has no other answer: Esc or closing the window also acknowledge the message.
OkBox::OkBox(const Workspace& ws, QWidget* parent)
    : MessageBox(ws, "msg_info.png", QSize(369, 97), mrOk, parent) {
    setObjectName("OkBox");
    // The font is set on the label before the box is shown, so that fitMessage measures the words
    // in it.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(12);
    messageLabel->setFont(font);
    okButton = addButton("okButton", Text::Ok, mrOk);
    okButton->setDefault(true);
    okButton->setFocus();
}

// Esc and the window's close button cancel, as on every desktop: No may discard the user's
// work, so it is never what a key pressed by habit answers, and never the default button.
YesNoCancelBox::YesNoCancelBox(const Workspace& ws, QWidget* parent)
    : MessageBox(ws, "msg_question.png", QSize(250, 100), mrCancel, parent) {
    setObjectName("YesNoCancelBox");
    yesButton = addButton("yesButton", Text::Yes, mrYes);
    noButton = addButton("noButton", Text::No, mrNo);
    cancelButton = addButton("cancelButton", Text::Cancel, mrCancel);
    yesButton->setDefault(true);
    yesButton->setFocus();
}

// The base constructor has already made Yes the default and focused it, so both are moved to No
// here. Auto-default is turned off for Yes because a focused auto-default button becomes the
// dialog's default; without it, Enter still goes to No when Yes has the focus.
TrustQuestionBox::TrustQuestionBox(const Workspace& ws, QWidget* parent) : YesNoCancelBox(ws, parent) {
    setObjectName("TrustQuestionBox");
    yesButton->setDefault(false);
    yesButton->setAutoDefault(false);
    noButton->setDefault(true);
    noButton->setFocus();
}

// The box keeps a pointer and not the value, so the flag must outlive the box.
OkCancelBox::OkCancelBox(const Workspace& ws, const bool* showToAll, QWidget* parent)
    : MessageBox(ws, "msg_question.png", QSize(250, 100), mrCancel, parent),
      showToAll_(showToAll ? showToAll : &ws.editor.ShowToAllButtons) {
    setObjectName("OkCancelBox");
    okButton = addButton("okButton", Text::Ok, mrOk);
    yesToAllButton = addButton("yesToAllButton", Text::YesToAll, mrYesToAll);
    noToAllButton = addButton("noToAllButton", Text::NoToAll, mrNoToAll);
    cancelButton = addButton("cancelButton", Text::Cancel, mrCancel);
    okButton->setDefault(true);
    okButton->setFocus();
    yesToAllButton->setVisible(*showToAll_);
    noToAllButton->setVisible(*showToAll_);
}

// The flag may have changed since construction, so it is read again. Buttons and caption are
// settled before the base handler runs, since that one activates the layout and centres the window
// by the result. The first button gives mrOk under either caption.
void OkCancelBox::showEvent(QShowEvent* event) {
    yesToAllButton->setVisible(*showToAll_);
    noToAllButton->setVisible(*showToAll_);
    okButton->setText(fromCp1252(workspace_.language.text(*showToAll_ ? Text::Yes : Text::Ok)));
    MessageBox::showEvent(event);
}

// Font and palette are copies, so each is changed and then set back on the label. All of it
// happens before exec, because the label is measured when the box is shown.
int RunMessageOk(const Workspace& ws, const std::string& text, QWidget* parent) {
    OkBox form(ws, parent);
    form.setMessage(text);
    QFont font = form.messageLabel->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    form.messageLabel->setFont(font);
    QPalette palette = form.messageLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    form.messageLabel->setPalette(palette);
    form.messageLabel->setCursor(Qt::ArrowCursor);
    return form.exec();
}

int RunYesNoCancel(const Workspace& ws, const std::string& question, QWidget* parent) {
    YesNoCancelBox form(ws, parent);
    form.setMessage(question);
    return form.exec();
}

int RunTrustQuestion(const Workspace& ws, const std::string& question, QWidget* parent) {
    TrustQuestionBox form(ws, parent);
    form.setMessage(question);
    return form.exec();
}

// The box points at this function's own `showToAll` parameter, which lives until exec has
// returned.
int RunOkCancel(const Workspace& ws, const std::string& question, bool showToAll, QWidget* parent) {
    OkCancelBox form(ws, &showToAll, parent);
    form.setMessage(question);
    return form.exec();
}

} // namespace stelvane
