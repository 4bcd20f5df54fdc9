// The product's look loaded at start-up: its edition name (the pages' GENERATOR line), the
// dialogs' tiled background and the grid cells.
#pragma once

#include <QImage>

#include <string>

namespace stelvane {

struct Skin {
    std::string EditionName;
    QImage BackgroundTexture;
    QImage CellEmpty;  // cell_vide.jpg: element cell of a column without elements
    QImage CellUsed;   // cell_select.jpg: element cell of a column with elements
    QImage CellColumn; // cell_colonne.jpg: step number cell
    QImage CellCorner; // ligne_texture.jpg: the corner cell
};

} // namespace stelvane
