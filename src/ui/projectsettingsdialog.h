// The project settings dialog ProjectSettingsDialog: page size, first page, full screen and the
// colour around the page. OK checks every field and only then stores the settings
// (StoreProjectSettings); a refusal keeps the dialog open. Cancel, like closing the
// window, leaves everything as it was.
#pragma once

#include "ui/dialogbase.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stelvane {

class ColourSwatch;
class Workspace;

class ProjectSettingsDialog : public DialogBase {
    Q_OBJECT
public:
    explicit ProjectSettingsDialog(Workspace& ws, QWidget* parent = nullptr);

    // Fills the controls from the settings lines; showing the dialog runs it once.
    void loadSettings();
    void acceptSettings(); // OK
    void openHelp();      // Help
    void chooseCacheColour();

    std::int32_t cacheColour() const { return cacheColour_; }

    QGroupBox* settingsGroup;
    QLineEdit *pageWidthEdit, *pageHeightEdit, *firstPageEdit;
    QLabel *pageWidthLabel, *pageHeightLabel, *firstPageLabel, *cacheColourLabel;
    QCheckBox *fullScreenCheck, *screenSaverCheck, *keepCacheColourCheck;
    ColourSwatch* cacheColourSwatch;
    QPushButton *okButton, *cancelButton, *helpButton;

protected:
    void helpRequested() override { openHelp(); }
    void showEvent(QShowEvent* event) override;

private:
    Workspace& ws_;
    std::int32_t cacheColour_;
    bool activated_ = false;
};

} // namespace stelvane
