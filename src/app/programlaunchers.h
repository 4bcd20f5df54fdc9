// The upward calls of the main window as this program installs them: the page generator,
// the element dialogs built so far, the positioning editor and the slideshow wizard run
// for real; the other element dialogs are not part of the program yet and open nothing.
#pragma once

#include "workspace/services/launchers.h"

namespace stelvane {

class ProgramLaunchers : public Launchers {
public:
    std::optional<ElementDialogResult> OpenElementDialog(Workspace& ws, const ElementDialogSubject& subject) override;
    std::optional<QRect> OpenPositioningEditor(Workspace& ws, long recordNo) override;
    void GenerateProjectPages(Workspace& ws, const std::string& outputFolder,
                              QProgressBar& progress, GenerationMode mode) override;
    int RunSlideshowWizard(Workspace& ws) override;
};

} // namespace stelvane
