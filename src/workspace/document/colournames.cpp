/*
 * Holds one table of colour names and hands it out as two views: a leading part for writing
 * colours and the whole for reading them. Both views point into the same constant array, so they
 * stay valid for the whole run.
 */
#include "workspace/document/colournames.h"

#include "workspace/document/records.h"

#include <iterator>

namespace stelvane {
namespace {

// Rows 0 to 19, clBlack to clMedGray. A standard colour added to the table must go before
// clBtnFace and raise this count, or the last standard name drops out of the short view.
constexpr int kStandardCount = 20;

// Values repeat, as with clWhite and clWindow, so a colour does not identify one name.
constexpr NamedColour kNames[] = {
    {"clBlack", rgb(0, 0, 0)},
    {"clMaroon", rgb(128, 0, 0)},
    {"clGreen", rgb(0, 128, 0)},
    {"clOlive", rgb(128, 128, 0)},
    {"clNavy", rgb(0, 0, 128)},
    {"clPurple", rgb(128, 0, 128)},
    {"clTeal", rgb(0, 128, 128)},
    {"clGray", rgb(128, 128, 128)},
    {"clSilver", rgb(192, 192, 192)},
    {"clRed", rgb(255, 0, 0)},
    {"clLime", rgb(0, 255, 0)},
    {"clYellow", rgb(255, 255, 0)},
    {"clBlue", rgb(0, 0, 255)},
    {"clFuchsia", rgb(255, 0, 255)},
    {"clAqua", rgb(0, 255, 255)},
    {"clWhite", rgb(255, 255, 255)},
    {"clMoneyGreen", rgb(192, 220, 192)},
    {"clSkyBlue", rgb(166, 202, 240)},
    {"clCream", rgb(255, 251, 240)},
    {"clMedGray", rgb(160, 160, 164)},
    // The system colours.
    {"clBtnFace", rgb(212, 208, 200)},
    {"clWindow", rgb(255, 255, 255)},
    {"clWindowText", rgb(0, 0, 0)},
    {"clBtnShadow", rgb(128, 128, 128)},
    {"clBtnHighlight", rgb(255, 255, 255)},
    {"clHighlight", rgb(10, 36, 106)},
    {"clHighlightText", rgb(255, 255, 255)},
    {"clMenu", rgb(212, 208, 200)},
    {"clMenuText", rgb(0, 0, 0)},
    {"clInfoBk", rgb(255, 255, 225)},
    {"clInfoText", rgb(0, 0, 0)},
    {"clGrayText", rgb(128, 128, 128)},
    {"clBackground", rgb(58, 110, 165)},
};
} // namespace

std::span<const NamedColour> StandardColourNames() {
    return std::span(kNames, kStandardCount);
}

std::span<const NamedColour> ToolkitColourNames() {
    return std::span(kNames, std::size(kNames));
}

} // namespace stelvane
