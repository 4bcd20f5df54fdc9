#include "workspace/launchers.h"

#include "workspace/prompts.h"

namespace stelvane {

ElementDialog ElementDialogOfRow(int row) {
    if (row == 1) return ElementDialog::TFormSon;
    if (row == 2) return ElementDialog::TFormvid;
    if (row >= 3 && row <= 23) return ElementDialog::TFormVis;
    if (row == 24) return ElementDialog::Tformperso;
    if (row == 25) return ElementDialog::Tvpan;
    if (row >= 30 && row <= 49) return ElementDialog::TFormtext;
    if (row >= 50 && row <= 59) return ElementDialog::TFormZone;
    if (row == 60) return ElementDialog::TFormmot;
    if (row == 61) return ElementDialog::TFormLgT;
    if (row == 62) return ElementDialog::TFormVar;
    return ElementDialog::TFormanim;
}

const char* ElementDialogName(ElementDialog dialog) {
    switch (dialog) {
    case ElementDialog::TFormSon: return "TFormSon";
    case ElementDialog::TFormvid: return "TFormvid";
    case ElementDialog::TFormVis: return "TFormVis";
    case ElementDialog::Tformperso: return "Tformperso";
    case ElementDialog::Tvpan: return "Tvpan";
    case ElementDialog::TFormanim: return "TFormanim";
    case ElementDialog::TFormtext: return "TFormtext";
    case ElementDialog::TFormZone: return "TFormZone";
    case ElementDialog::TFormmot: return "TFormmot";
    case ElementDialog::TFormLgT: return "TFormLgT";
    case ElementDialog::TFormVar: return "TFormVar";
    }
    return "TFormanim";
}

int Launchers::OpenElementDialog(Workspace&, int) { return mrCancel; }
void Launchers::GenerateProjectPages(Workspace&, const std::string&, QProgressBar&, int) {}
void Launchers::OpenPositioningEditor(Workspace&) {}
int Launchers::RunSlideshowWizard(Workspace&) { return mrCancel; }

Launchers& NoLaunchers() {
    static Launchers none;
    return none;
}

} // namespace stelvane
