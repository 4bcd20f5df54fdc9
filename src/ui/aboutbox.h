// The about box AboutBox of the Help menu: the product picture and name, version,
// rights, description and a link to the maker's web site, with its OK button.
#pragma once

#include "ui/dialogbase.h"

class QLabel;
class QPushButton;

namespace stelvane {

class Workspace;

class AboutBox : public DialogBase {
    Q_OBJECT
public:
    explicit AboutBox(Workspace& ws, QWidget* parent = nullptr);

    // The link label: the maker's web site in the browser.
    void openWebSite();

    QWidget* contentPanel;
    QLabel* logoImage;
    QLabel *productNameLabel, *versionLabel, *rightsLabel, *descriptionLabel, *moreInfoLabel,
        *webSiteLabel;
    QPushButton* okButton;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& ws_;
};

// The Help menu's About command: creates the about box, shows it modally and releases it.
void ShowAboutBox(Workspace& ws, QWidget* parent = nullptr);

} // namespace stelvane
