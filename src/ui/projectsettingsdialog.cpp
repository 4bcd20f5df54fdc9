#include "ui/projectsettingsdialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "ui/productlook.h"
#include "workspace/browser.h"
#include "workspace/customcolours.h"
#include "workspace/interfacetext.h"
#include "workspace/projectsettings.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"
#include "workspace/errormessages.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

ProjectSettingsDialog::ProjectSettingsDialog(Workspace& ws, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), cacheColour_(rgb(255, 255, 255)) {
    setObjectName("ProjectSettingsDialog");
    setWindowTitle(InterfaceText(ws, 600));

    GroupBox1 = new QGroupBox(InterfaceText(ws, 601), this);
    UseProductColour(*GroupBox1);
    Edit1 = new QLineEdit(GroupBox1);
    Edit2 = new QLineEdit(GroupBox1);
    Edit3 = new QLineEdit("1", GroupBox1);
    Label1 = new QLabel(InterfaceText(ws, 602), GroupBox1);
    Label2 = new QLabel(InterfaceText(ws, 603), GroupBox1);
    Label3 = new QLabel(InterfaceText(ws, 604), GroupBox1);
    CheckPlein = new QCheckBox(InterfaceText(ws, 823), GroupBox1);
    CheckBox4 = new QCheckBox(InterfaceText(ws, 598), GroupBox1);
    CheckCache = new QCheckBox(InterfaceText(ws, 894), GroupBox1);
    CheckBox4->hide();
    CheckCache->hide();
    LabCache = new QLabel(InterfaceText(ws, 824), GroupBox1);
    PaintCache = new QWidget(GroupBox1);
    PaintCache->setFixedSize(40, 20);
    PaintCache->setCursor(Qt::PointingHandCursor);
    PaintCache->installEventFilter(this);

    auto* form = new QFormLayout(GroupBox1);
    form->addRow(Label1, Edit1);
    form->addRow(Label2, Edit2);
    form->addRow(Label3, Edit3);
    form->addRow(CheckPlein);
    form->addRow(CheckBox4);
    form->addRow(CheckCache);
    form->addRow(LabCache, PaintCache);

    // OK stores, Cancel (and closing the window) leaves everything unchanged.
    addOkCancelHelp(*GroupBox1, BitBtn1, BitBtn2, BitBtn5, [this] { BitBtn1Click(); });
    // Controls keep their form names, which the help and the tests find them by.
    const std::pair<QObject*, const char*> controls[] = {
        {GroupBox1, "GroupBox1"},
        {Edit1, "Edit1"},
        {Edit2, "Edit2"},
        {Edit3, "Edit3"},
        {Label1, "Label1"},
        {Label2, "Label2"},
        {Label3, "Label3"},
        {CheckPlein, "CheckPlein"},
        {CheckBox4, "CheckBox4"},
        {CheckCache, "CheckCache"},
        {LabCache, "LabCache"},
        {PaintCache, "PaintCache"},
    };
    for (auto [control, name] : controls) control->setObjectName(name);
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    Label3->setBuddy(Edit3);
}

void ProjectSettingsDialog::FormActivate() {
    activated_ = true;
    Edit1->setText(fromCp1252(ProjectSetting(ws_, ProjectLine::PageWidth)));
    Edit2->setText(fromCp1252(ProjectSetting(ws_, ProjectLine::PageHeight)));
    const std::string first = ProjectSetting(ws_, ProjectLine::FirstPage);
    Edit3->setText(first.empty() ? QString("1") : fromCp1252(first));
    CheckPlein->setChecked(ProjectSetting(ws_, ProjectLine::FullScreen) != "$");
    CheckBox4->setChecked(ProjectSetting(ws_, ProjectLine::ScreenSaver) != "$");
    const std::string colour = ProjectSetting(ws_, ProjectLine::CacheColour);
    cacheColour_ = rgb(255, 255, 255);
    if (colour != "$")
        if (auto named = ColourFromText(colour)) cacheColour_ = *named;
    PaintCache->update();
}

void ProjectSettingsDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    if (!activated_) FormActivate();
}

void ProjectSettingsDialog::BitBtn1Click() {
    ProjectSettingsInput input;
    input.width = toCp1252(Edit1->text());
    input.height = toCp1252(Edit2->text());
    input.firstPage = toCp1252(Edit3->text());
    input.fullScreen = CheckPlein->isChecked();
    input.screenSaver = CheckBox4->isChecked();
    input.cacheColour = cacheColour_;
    int refusal = 0;
    try {
        refusal = StoreProjectSettings(ws_, input);
    } catch (const FileError& e) {
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
        return;
    }
    if (refusal != 0) {
        ws_.prompts.ShowMessageOk(ws_.GetLangText(refusal));
        return;
    }
    done(mrYes);
}

void ProjectSettingsDialog::BitBtn5Click() { OpenHelpPage(ws_, "projet.html#parametres", "project.html#parametres"); }

void ProjectSettingsDialog::PaintCacheClick() {
    if (const auto picked = ChooseColourWithCustomColours(ws_, cacheColour_)) {
        cacheColour_ = *picked;
        PaintCache->update();
    }
}

bool ProjectSettingsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PaintCache) {
        if (event->type() == QEvent::Paint) {
            QPainter painter(PaintCache);
            painter.fillRect(PaintCache->rect(), toQColor(cacheColour_));
            painter.setPen(Qt::black);
            painter.drawRect(PaintCache->rect().adjusted(0, 0, -1, -1));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            PaintCacheClick();
            return true;
        }
    }
    return DialogBase::eventFilter(watched, event);
}

} // namespace stelvane
