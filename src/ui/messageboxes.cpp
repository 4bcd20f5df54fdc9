#include "ui/messageboxes.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

namespace {

constexpr int kCaptionText = 528;
constexpr int kOkText = 489;
constexpr int kCancelText = 491;
constexpr int kYesText = 578;
constexpr int kNoText = 579;
constexpr int kYesToAllText = 888;
constexpr int kNoToAllText = 889;

QString langText(const Workspace& ws, int n) {
    return fromCp1252(ws.GetLangText(n));
}

} // namespace

MessageBox::MessageBox(const Workspace& ws, const char* picture, QSize labelSize,
                               int escapeResult, QWidget* parent)
    : DialogBase(ws, parent), escapeResult_(escapeResult) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(langText(ws, kCaptionText));

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const std::filesystem::path file = toNativePath(ws.ProgramFolder + "\\boutons\\" + picture);
    QPixmap sign;
    if (!file.empty() && sign.load(QString::fromStdString(file.string()))) {
        Image1->setPixmap(sign);
        Image1->setFixedSize(sign.size());
    } else {
        Image1->setFixedSize(0, 0);
    }

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFixedSize(labelSize);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addWidget(Label1, 1);
    buttons_ = new QHBoxLayout;
    buttons_->addStretch();
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addLayout(buttons_);
    // The box keeps the size of its contents: fixed, and rebuilt when buttons hide.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* MessageBox::addButton(const char* name, int textNumber, int result) {
    auto* button = new QPushButton(langText(workspace_, textNumber), this);
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    buttons_->addWidget(button);
    return button;
}

void MessageBox::setMessage(const std::string& text) {
    Label1->setText(fromCp1252(text));
}

void MessageBox::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    centreOnScreen();
}

void MessageBox::reject() {
    done(escapeResult_);
}

// The OK box has no other answer: Esc or closing the window also acknowledge the message.
OkBox::OkBox(const Workspace& ws, QWidget* parent)
    : MessageBox(ws, "msg_info.png", QSize(369, 97), mrOk, parent) {
    setObjectName("MessOk");
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(12);
    Label1->setFont(font);
    OKBtn = addButton("OKBtn", kOkText, mrOk);
    OKBtn->setDefault(true);
    OKBtn->setFocus();
}

YesNoCancelBox::YesNoCancelBox(const Workspace& ws, QWidget* parent)
    : MessageBox(ws, "msg_question.png", QSize(250, 100), mrNo, parent) {
    setObjectName("FYNC");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    YesBtn = addButton("YesBtn", kYesText, mrYes);
    NoBtn = addButton("NoBtn", kNoText, mrNo);
    CancelBtn = addButton("CancelBtn", kCancelText, mrCancel);
    YesBtn->setDefault(true);
    YesBtn->setFocus();
}

OkCancelBox::OkCancelBox(const Workspace& ws, const bool* showToAll, QWidget* parent)
    : MessageBox(ws, "msg_question.png", QSize(250, 100), mrCancel, parent),
      showToAll_(showToAll ? showToAll : &ws.ShowToAllButtons) {
    setObjectName("FOC");
    OKBtn = addButton("OKBtn", kOkText, mrOk);
    YesToAllBtn = addButton("YesToAllBtn", kYesToAllText, mrYesToAll);
    NoToAllBtn = addButton("NoToAllBtn", kNoToAllText, mrNoToAll);
    CancelBtn = addButton("CancelBtn", kCancelText, mrCancel);
    OKBtn->setDefault(true);
    OKBtn->setFocus();
    YesToAllBtn->setVisible(*showToAll_);
    NoToAllBtn->setVisible(*showToAll_);
}

void OkCancelBox::showEvent(QShowEvent* event) {
    YesToAllBtn->setVisible(*showToAll_);
    NoToAllBtn->setVisible(*showToAll_);
    MessageBox::showEvent(event);
}

int RunMessageOk(const Workspace& ws, const std::string& text, QWidget* parent) {
    OkBox form(ws, parent);
    form.setMessage(text);
    QFont font = form.Label1->font();
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    form.Label1->setFont(font);
    QPalette palette = form.Label1->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    form.Label1->setPalette(palette);
    form.Label1->setCursor(Qt::ArrowCursor);
    return form.exec();
}

int RunYesNoCancel(const Workspace& ws, const std::string& question, QWidget* parent) {
    YesNoCancelBox form(ws, parent);
    form.setMessage(question);
    return form.exec();
}

int RunOkCancel(const Workspace& ws, const std::string& question, bool showToAll, QWidget* parent) {
    OkCancelBox form(ws, &showToAll, parent);
    form.setMessage(question);
    return form.exec();
}

} // namespace stelvane
