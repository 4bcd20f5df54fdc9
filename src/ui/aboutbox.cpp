/*
 * Builds the about box in its constructor, with texts taken from the workspace's language, and
 * runs it from ShowAboutBox. The widgets are owned by their Qt parents, so the public pointers
 * last as long as the box. A click on the web site label reaches openWebSite through eventFilter,
 * while the OK button closes the box with mrOk.
 */
#include "ui/aboutbox.h"

#include "platform/codepage.h"
#include "platform/paths.h"
#include "workspace/services/browser.h"
#include "workspace/services/prompts.h"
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
    setWindowTitle(fromCp1252(ws.language.text(Text::AboutTitle)));

    auto* outer = new QVBoxLayout(this);
    contentPanel = new QWidget(this);
    contentPanel->setObjectName("contentPanel");
    // Without this a plain child widget does not paint the Window colour set on its palette below.
    contentPanel->setAutoFillBackground(true);
    QPalette panel = contentPanel->palette();
    panel.setColor(QPalette::Window, QColor(243, 226, 195));
    contentPanel->setPalette(panel);
    outer->addWidget(contentPanel);

    auto* row = new QHBoxLayout(contentPanel);
    logoImage = new QLabel(contentPanel);
    logoImage->setObjectName("logoImage");
    const auto logo = toNativePath(ws.folders.ProgramFolder + "\\logo.jpg");
    // A missing or unreadable logo gives a null pixmap; the label then stays empty and the box
    // still opens.
    QPixmap picture(logo.empty() ? QString() : QString::fromStdString(logo.string()));
    if (!picture.isNull())
        logoImage->setPixmap(picture.scaledToWidth(156, Qt::SmoothTransformation));
    row->addWidget(logoImage, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout();
    row->addLayout(texts);
    productNameLabel = label(contentPanel, "productNameLabel", ws.language.text(Text::AboutProgramName));
    QFont big = productNameLabel->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    productNameLabel->setFont(big);
    versionLabel = label(contentPanel, "versionLabel", ws.language.text(Text::AboutVersion));
    rightsLabel = label(contentPanel, "rightsLabel", ws.language.text(Text::AllRightsReserved));
    descriptionLabel = label(contentPanel, "descriptionLabel", ws.language.text(Text::AboutSubtitle));
    descriptionLabel->setWordWrap(true);
    moreInfoLabel = label(contentPanel, "moreInfoLabel", ws.language.text(Text::FindOutMore));
    webSiteLabel = label(contentPanel, "webSiteLabel", ws.language.text(Text::VisitWebSite));
    QFont link = webSiteLabel->font();
    link.setUnderline(true);
    webSiteLabel->setFont(link);
    webSiteLabel->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the box watches the label's events itself.
    webSiteLabel->installEventFilter(this);
    for (QLabel* l : {productNameLabel, versionLabel, rightsLabel, descriptionLabel, moreInfoLabel,
                      webSiteLabel})
        texts->addWidget(l);
    texts->addStretch();

    okButton = new QPushButton(fromCp1252(ws.language.text(Text::Ok)), this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { done(mrOk); });
    outer->addWidget(okButton, 0, Qt::AlignHCenter);
}

void AboutBox::openWebSite() {
    OpenInBrowser(ws_, kProductHomePage);
}

void AboutBox::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Centring waits for the show event, when the layout has given the box its size.
    centreOnScreen();
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    // Only the release counts, with whichever mouse button; returning true keeps it from the
    // label, and other events go on to DialogBase.
    if (watched == webSiteLabel && event->type() == QEvent::MouseButtonRelease) {
        openWebSite();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

void ShowAboutBox(Workspace& ws, QWidget* parent) {
    // The box lives on the stack and is destroyed once runModal has returned, so nothing may keep
    // a pointer to it or its widgets.
    AboutBox box(ws, parent);
    ws.prompts.runModal(box);
}

} // namespace stelvane
