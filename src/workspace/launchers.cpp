#include "workspace/launchers.h"

#include "workspace/prompts.h"

namespace stelvane {

int Launchers::OpenElementDialog(Workspace&, int) { return mrCancel; }
void Launchers::GenerateProjectPages(Workspace&, const std::string&, QProgressBar&, int) {}
void Launchers::OpenPositioningEditor(Workspace&) {}
void Launchers::BuildStoryboardThumbnails(Workspace&, QListWidget&, std::vector<int>&) {}

Launchers& NoLaunchers() {
    static Launchers none;
    return none;
}

} // namespace stelvane
