#include "ui/aboutbox.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/browser.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {
namespace {

QLabel* label(QWidget* parent, const char* name, const std::string& text) {
    auto* l = new QLabel(fromCp1252(text), parent);
    l->setObjectName(name);
    return l;
}

} // namespace

AboutBox::AboutBox(Workspace& ws, QWidget* parent) : DialogBase(ws, parent), ws_(ws) {
    setObjectName("AboutBox");
    setWindowTitle(fromCp1252(ws.GetLangText(483)));

    auto* outer = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    Panel1->setAutoFillBackground(true);
    QPalette panel = Panel1->palette();
    panel.setColor(QPalette::Window, QColor(243, 226, 195));
    Panel1->setPalette(panel);
    outer->addWidget(Panel1);

    auto* row = new QHBoxLayout(Panel1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName("Image1");
    const auto logo = toNativePath(ws.ProgramFolder + "\\logo.jpg");
    QPixmap picture(logo.empty() ? QString() : QString::fromStdString(logo.string()));
    if (!picture.isNull()) Image1->setPixmap(picture.scaledToWidth(156, Qt::SmoothTransformation));
    row->addWidget(Image1, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout();
    row->addLayout(texts);
    ProductName = label(Panel1, "ProductName", ws.GetLangText(490));
    QFont big = ProductName->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    ProductName->setFont(big);
    Version = label(Panel1, "Version", ws.GetLangText(485));
    Label1 = label(Panel1, "Label1", ws.GetLangText(487));
    Comments = label(Panel1, "Comments", ws.GetLangText(484));
    Comments->setWordWrap(true);
    Label3 = label(Panel1, "Label3", ws.GetLangText(486));
    Label2 = label(Panel1, "Label2", ws.GetLangText(488));
    QFont link = Label2->font();
    link.setUnderline(true);
    Label2->setFont(link);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->installEventFilter(this);
    for (QLabel* l : {ProductName, Version, Label1, Comments, Label3, Label2}) texts->addWidget(l);
    texts->addStretch();

    OKButton = new QPushButton(fromCp1252(ws.GetLangText(489)), this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    outer->addWidget(OKButton, 0, Qt::AlignHCenter);
}

void AboutBox::Label2Click() { OpenInBrowser(ws_, kProductHomePage); }

void AboutBox::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    centreOnScreen();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        Label2Click();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void ShowAboutBox(Workspace& ws, QWidget* parent) {
    AboutBox box(ws, parent);
    ws.prompts.runModal(box);
}

} // namespace stelvane
