// The settings files as their lines: the program's (korrindale.ini), the open project's
// ($inip.ini) and the colour dialog's custom colours. workspace/storage/programsettings and
// workspace/storage/projectsettings read and write single settings by their line.
#pragma once

#include "workspace/services/interfacelanguage.h"

namespace stelvane {

struct SettingsLines {
    TextList ProgramLines;
    TextList ProjectLines;
    TextList CustomColours;
};

} // namespace stelvane
