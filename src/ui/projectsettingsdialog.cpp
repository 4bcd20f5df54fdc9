/*
 * Edits the page size, first page, full screen choice and colour around the page of the open
 * project. The first showing copies the settings lines into the controls through loadSettings;
 * from then on the controls and cacheColour_ hold the user's changes. OK gathers them into a
 * ProjectSettingsInput and hands them to StoreProjectSettings, which either accepts them or
 * returns the number of a message. The dialog closes with mrYes only after they are accepted, and
 * stays open with the entries intact otherwise.
 */
#include "ui/projectsettingsdialog.h"

#include "platform/codepage.h"
#include "platform/errors.h"
#include "rendering/colourswatch.h"
#include "ui/productlook.h"
#include "workspace/services/browser.h"
#include "workspace/storage/customcolours.h"
#include "workspace/services/errormessages.h"
#include "workspace/services/objectname.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/services/prompts.h"
#include "workspace/workspace.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stelvane {

ProjectSettingsDialog::ProjectSettingsDialog(Workspace& ws, QWidget* parent)
    : DialogBase(ws, parent), ws_(ws), cacheColour_(rgb(255, 255, 255)) {
    setObjectName("ProjectSettingsDialog");
    setWindowTitle(fromCp1252(ws.language.text(Text::ProjectSettingsTitle)));

    settingsGroup =
        Named(new QGroupBox(fromCp1252(ws.language.text(Text::ProjectPages)), this), "settingsGroup");
    UseProductColour(*settingsGroup);
    pageWidthEdit = Named(new QLineEdit(settingsGroup), "pageWidthEdit");
    pageHeightEdit = Named(new QLineEdit(settingsGroup), "pageHeightEdit");
    firstPageEdit = Named(new QLineEdit("1", settingsGroup), "firstPageEdit");
    pageWidthLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::PageWidth)), settingsGroup), "pageWidthLabel");
    pageHeightLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::PageHeight)), settingsGroup), "pageHeightLabel");
    firstPageLabel =
        Named(new QLabel(fromCp1252(ws.language.text(Text::FirstPage)), settingsGroup), "firstPageLabel");
    fullScreenCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::FullScreen)), settingsGroup),
                            "fullScreenCheck");
    screenSaverCheck = Named(new QCheckBox(fromCp1252(ws.language.text(Text::ScreenSaver)), settingsGroup),
                             "screenSaverCheck");
    keepCacheColourCheck =
        Named(new QCheckBox(fromCp1252(ws.language.text(Text::KeepColourAroundPage)), settingsGroup),
              "keepCacheColourCheck");
    // The box is hidden but still carries its setting: loadSettings sets it and acceptSettings
    // passes it on, so OK hands back the stored choice though the user does not see it.
    screenSaverCheck->hide();
    keepCacheColourCheck->hide();
    cacheColourLabel = Named(new QLabel(fromCp1252(ws.language.text(Text::ColourAroundPage)), settingsGroup),
                             "cacheColourLabel");
    cacheColourSwatch = new ColourSwatch(settingsGroup, "cacheColourSwatch");
    cacheColourLabel->setBuddy(cacheColourSwatch);
    connect(cacheColourSwatch, &ColourSwatch::clicked, this, [this] { chooseCacheColour(); });
    pageWidthLabel->setBuddy(pageWidthEdit);
    pageHeightLabel->setBuddy(pageHeightEdit);
    firstPageLabel->setBuddy(firstPageEdit);

    auto* form = new QFormLayout(settingsGroup);
    form->addRow(pageWidthLabel, pageWidthEdit);
    form->addRow(pageHeightLabel, pageHeightEdit);
    form->addRow(firstPageLabel, firstPageEdit);
    form->addRow(fullScreenCheck);
    form->addRow(screenSaverCheck);
    form->addRow(keepCacheColourCheck);
    form->addRow(cacheColourLabel, cacheColourSwatch);

    // OK stores, Cancel (and closing the window) leaves everything unchanged.
    addOkCancelHelp(*settingsGroup, okButton, cancelButton, helpButton,
                    [this] { acceptSettings(); });
}

void ProjectSettingsDialog::loadSettings() {
    // Marks the settings as loaded, whoever called. Code that calls this before showing the dialog
    // and then changes a field keeps its change, because showEvent does not load a second time.
    activated_ = true;
    pageWidthEdit->setText(fromCp1252(ProjectSetting(ws_.settings, ProjectLine::PageWidth)));
    pageHeightEdit->setText(fromCp1252(ProjectSetting(ws_.settings, ProjectLine::PageHeight)));
    const std::string first = ProjectSetting(ws_.settings, ProjectLine::FirstPage);
    // A project with no first page stored is shown as starting at page 1.
    firstPageEdit->setText(first.empty() ? QString("1") : fromCp1252(first));
    // The text "$" stands for a switched-off choice. Any other value, an empty one included, ticks
    // the box; the screen saver line is read the same way.
    fullScreenCheck->setChecked(ProjectSetting(ws_.settings, ProjectLine::FullScreen) != "$");
    screenSaverCheck->setChecked(ProjectSetting(ws_.settings, ProjectLine::ScreenSaver) != "$");
    const std::string colour = ProjectSetting(ws_.settings, ProjectLine::CacheColour);
    // White is the fallback for both "$" and a text that ColourFromText cannot read. Setting it
    // first also keeps a colour from an earlier load or pick from surviving a reload.
    cacheColour_ = rgb(255, 255, 255);
    if (colour != "$")
        if (auto named = ColourFromText(colour)) cacheColour_ = *named;
    cacheColourSwatch->showColour(cacheColour_);
}

void ProjectSettingsDialog::showEvent(QShowEvent* event) {
    DialogBase::showEvent(event);
    // Qt sends a show event each time the window is shown again, for instance after being
    // minimised. Without this test, that would overwrite what the user had typed.
    if (!activated_) loadSettings();
}

void ProjectSettingsDialog::acceptSettings() {
    // Numbers are passed on as the text typed, with no check here; judging them is left to
    // StoreProjectSettings.
    ProjectSettingsInput input;
    input.width = toCp1252(pageWidthEdit->text());
    input.height = toCp1252(pageHeightEdit->text());
    input.firstPage = toCp1252(firstPageEdit->text());
    input.fullScreen = fullScreenCheck->isChecked();
    input.screenSaver = screenSaverCheck->isChecked();
    input.cacheColour = cacheColour_;
    // Zero means the settings were accepted. Any other result is itself the number of the language
    // text that explains the refusal.
    int refusal = 0;
    try {
        refusal = StoreProjectSettings(ws_, input);
    } catch (const FileError& e) {
        // A file error is reported and the dialog stays open, so the user can press OK again
        // without retyping.
        ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
        return;
    }
    if (refusal != 0) {
        ws_.prompts.ShowMessageOk(ws_.language.text(Text(refusal)));
        return;
    }
    done(mrYes);
}

void ProjectSettingsDialog::openHelp() {
    OpenHelpPage(ws_, "projet.html#parametres", "project.html#parametres");
}

void ProjectSettingsDialog::chooseCacheColour() {
    // An abandoned colour choice returns nothing and keeps the current colour. A picked one
    // changes the member and the swatch together, and reaches the project settings when OK is
    // pressed.
    if (const auto picked = ChooseColourWithCustomColours(ws_, cacheColour_)) {
        cacheColour_ = *picked;
        cacheColourSwatch->showColour(cacheColour_);
    }
}

} // namespace stelvane
