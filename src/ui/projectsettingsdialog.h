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

class Workspace;

class ProjectSettingsDialog : public DialogBase {
    Q_OBJECT
public:
    explicit ProjectSettingsDialog(Workspace& ws, QWidget* parent = nullptr);

    // Fills the controls from the settings lines; showing the dialog runs it once.
    void FormActivate();
    void BitBtn1Click(); // OK
    void BitBtn5Click(); // Help
    void PaintCacheClick();

    std::int32_t cacheColour() const { return cacheColour_; }

    QGroupBox* GroupBox1;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QLabel *Label1, *Label2, *Label3, *LabCache;
    QCheckBox *CheckPlein, *CheckBox4, *CheckCache;
    QWidget* PaintCache;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn5;

protected:
    void helpRequested() override { BitBtn5Click(); }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Workspace& ws_;
    std::int32_t cacheColour_;
    bool activated_ = false;
};

} // namespace stelvane
