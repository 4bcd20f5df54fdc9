#include "ui/welcomedialog.h"

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "workspace/browser.h"
#include "ui/productlook.h"
#include "workspace/programsettings.h"
#include "workspace/projectfiles.h"
#include "workspace/prompts.h"
#include "workspace/workspace.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace stelvane {

WelcomeDialog::WelcomeDialog(Workspace& ws, ProjectFiles& files, std::function<void()> endApplication, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), files_(files), endApplication_(std::move(endApplication)) {
    setObjectName("Form50");
    setWindowTitle(fromCp1252(ws.GetLangText(493)));

    auto* outer = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(fromCp1252(ws.GetLangText(494)), this);
    GroupBox1->setObjectName("GroupBox1");
    UseProductColour(*GroupBox1);
    outer->addWidget(GroupBox1);
    auto* choices = new QVBoxLayout(GroupBox1);
    QRadioButton** buttons[] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4, &RadioButton5};
    const int texts[] = {495, 496, 497, 498, 472};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(fromCp1252(ws.GetLangText(texts[i])), GroupBox1);
        b->setObjectName(QString("RadioButton%1").arg(i + 1));
        UseProductColour(*b);
        connect(b, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) choice_ = i + 1;
        });
        choices->addWidget(b);
        *buttons[i] = b;
    }

    auto* row = new QHBoxLayout();
    outer->addLayout(row);
    BitBtn1 = new QPushButton(fromCp1252(ws.GetLangText(489)), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(fromCp1252(ws.GetLangText(492)), this);
    BitBtn2->setObjectName("BitBtn2");
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &WelcomeDialog::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &WelcomeDialog::BitBtn2Click);
    // A window manager cuts a title wider than the window, with room for its buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + kTitleBarButtonsWidth);
}

void WelcomeDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    if (activated_) return;
    activated_ = true;
    centreOnScreen();
    FormActivate();
}

void WelcomeDialog::FormActivate() {
    RadioButton1->setChecked(true);
    choice_ = OpenAProject;
    if (ProgramSetting(ws_, kLastProjectLine) == kNotSet) withoutLastProject();
    RadioButton5->setText(fromCp1252(ws_.GetLangText(472)));
}

void WelcomeDialog::withoutLastProject() {
    // A disabled choice is never the ticked one: the help page takes its place.
    RadioButton5->setChecked(true);
    choice_ = StartHelp;
    RadioButton2->setEnabled(false);
}

void WelcomeDialog::finish() {
    done_ = true;
    accept();
}

void WelcomeDialog::BitBtn1Click() {
    switch (choice_) {
    case OpenAProject: {
        FileDialogRequest request;
        request.filter = kProjectFileFilter;
        request.initialPath = ws_.ProgramFolder;
        const auto chosen = ws_.prompts.openFile(request);
        if (!chosen) return;
        ws_.ComboPage = {};
        // A project that was refused leaves the choice open.
        if (files_.OpenProject(*chosen)) finish();
        return;
    }
    case OpenLastProject: {
        const std::string last = ProgramSetting(ws_, kLastProjectLine);
        if (last == kNotSet || !fileExists(last)) {
            if (last != kNotSet) ws_.prompts.ShowMessageOk(shownPath(last) + " " + ws_.GetLangText(76));
            SetProgramSetting(ws_, kLastProjectLine, kNotSet);
            withoutLastProject();
            return;
        }
        ws_.CurrentPage = 0;
        if (files_.OpenProject(last)) finish();
        return;
    }
    case NewProject: finish(); return;
    case Quit:
        finish();
        if (endApplication_) endApplication_();
        return;
    case StartHelp: BitBtn2Click(); return;
    }
}

void WelcomeDialog::BitBtn2Click() { OpenHelpPage(ws_, kStartHelpFrench, kStartHelpOther); }

void WelcomeDialog::done(int result) {
    DialogBase::done(result);
    if (!done_ && endApplication_) endApplication_();
}

void RunWelcomeDialog(Workspace& ws, ProjectFiles& files, const std::function<void()>& endApplication,
                      QWidget* parent) {
    WelcomeDialog form(ws, files, endApplication, parent);
    ws.prompts.runModal(form);
    if (form.newProjectChosen()) files.NewCommand();
}

} // namespace stelvane
