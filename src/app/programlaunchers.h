// The upward calls of the main window as this program installs them: the page generator
// runs for real; the element dialogs, the positioning editor, the storyboard thumbnails
// and the slideshow wizard are not part of the program yet and open nothing.
#pragma once

#include "workspace/launchers.h"

namespace stelvane {

class ProgramLaunchers : public Launchers {
public:
    void GenerateProjectPages(Workspace& ws, const std::string& outputFolder, QProgressBar& progress,
                              int mode) override;
};

} // namespace stelvane
