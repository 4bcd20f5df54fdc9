/*
 * Gives dialogs their shared behaviour: tiled background, F1 help, tab order, mnemonics and an OK,
 * Cancel and Help row. A derived dialog puts its controls on a panel and passes it to
 * addOkCancelHelp with the step OK runs; F1 and the Help button meet in helpRequested. Texts come
 * from the workspace, which is held by reference and must outlive the dialog.
 */
#include "ui/dialogbase.h"
#include "ui/taborder.h"

#include "platform/codepage.h"
#include "rendering/mnemonics.h"
#include "rendering/tiledtexture.h"
#include "workspace/services/errormessages.h"
#include "workspace/services/objectname.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace stelvane {

DialogBase::DialogBase(const Workspace& ws, QWidget* parent) : QDialog(parent), workspace_(ws) {
    UseFormPalette(*this);
}

void DialogBase::paintTiled(QPainter& painter, const QImage& texture, QSize area) {
    PaintTiled(painter, texture, area);
}

void DialogBase::setVisible(bool visible) {
    // The tab order is set just before a hidden dialog shows, when its layout is filled. Mnemonics
    // wait until QDialog::setVisible returns, since showing may still change captions.
    if (visible && !isVisible()) FollowLayoutInTabOrder(*this);
    QDialog::setVisible(visible);
    if (visible) refreshMnemonics();
}

void DialogBase::refreshMnemonics() {
    if (isVisible()) KeepDialogMnemonics(*this);
}

void DialogBase::runShowingErrors(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& e) {
        workspace_.prompts.ShowMessageOk(ErrorMessage(workspace_.language, e));
    }
}

QPushButton* DialogBase::namedButton(const char* name, const QString& caption) {
    // Qt makes a dialog's push buttons auto-default, which would let Enter press the one with the
    // focus instead of the default button.
    auto* b = Named(new QPushButton(caption, this), name);
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* DialogBase::addOkCancelHelp(QWidget& panel, QPushButton*& okButton,
                                         QPushButton*& cancelButton, QPushButton*& helpButton,
                                         std::function<void()> ok) {
    // Enter presses OK wherever the focus is.
    okButton = namedButton("okButton", fromCp1252(workspace_.language.text(Text::Ok)));
    cancelButton = namedButton("cancelButton", fromCp1252(workspace_.language.text(Text::Cancel)));
    helpButton = namedButton("helpButton", fromCp1252(workspace_.language.text(Text::Help)));
    okButton->setDefault(true);
    for (QPushButton* b : {okButton, cancelButton, helpButton}) ReachedByItsOwnKey(*b);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    // This becomes the dialog's own layout, so the dialog must not have one yet. The panel becomes
    // a child of the dialog through it.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(&panel);
    layout->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this,
            [this, ok = std::move(ok)] { runShowingErrors(ok); });
    // The lambda calls the virtual reject, so a derived dialog's override also takes effect for
    // Cancel.
    connect(cancelButton, &QPushButton::clicked, this, [this] { reject(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { helpRequested(); });
    return buttons;
}

void DialogBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintTiled(painter, workspace_.skin.BackgroundTexture, size());
}

void DialogBase::keyPressEvent(QKeyEvent* event) {
    // F1 with a modifier goes on to QDialog, as do Esc and Enter, which it needs to close the
    // dialog or press the default button.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        helpRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

void DialogBase::centreOnScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame includes the title bar, and move places the frame's corner, so the whole window is
    // centred in the area that panels and taskbars leave free.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace stelvane
