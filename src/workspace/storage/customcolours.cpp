/*
 * Turns the shared custom colours from text lines into numbers and back, and runs the colour
 * dialog between the two conversions. The list in ws.settings feeds the dialog and takes its
 * colours back once one is picked, and color.txt is then written from that list. A cancelled
 * dialog leaves both as they were.
 */
#include "workspace/storage/customcolours.h"
#include "workspace/workspace.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/services/prompts.h"
#include "workspace/services/errormessages.h"

#include <charconv>
#include <cstdio>

namespace stelvane {

std::vector<std::int32_t> CustomColoursFromList(const TextList& lines) {
    std::vector<std::int32_t> colours;
    for (const std::string& line : lines) {
        const auto eq = line.find('=');
        const std::string hex = eq == std::string::npos ? line : line.substr(eq + 1);
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
        // A line counts only when all of its text after "=" is hexadecimal: "ColorB=0000FF" gives
        // 255, while an empty, overlong or partly readable value is skipped and the later colours
        // move up a place.
        if (hex.empty() || ec != std::errc() || end != hex.data() + hex.size()) continue;
        colours.push_back(static_cast<std::int32_t>(value & 0xFFFFFF));
    }
    return colours;
}

TextList CustomColoursToList(const std::vector<std::int32_t>& colours) {
    TextList lines;
    for (std::size_t k = 0; k < colours.size() && k < 16; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "Color%c=%06X", char('A' + k), static_cast<unsigned>(colours[k]) & 0xFFFFFF);
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::int32_t> ChooseColourWithCustomColours(Workspace& ws, std::int32_t initial) {
    std::vector<std::int32_t> custom = CustomColoursFromList(ws.settings.CustomColours);
    const auto picked = ws.prompts.chooseColour(initial, custom);
    if (!picked) return std::nullopt;
    ws.settings.CustomColours = CustomColoursToList(custom);
    try {
        writeTextLines(ws.folders.ProgramFolder + "\\color.txt", ws.settings.CustomColours);
    } catch (const FileError& e) {
        // The list in the settings is already set, so a failed write costs only the file.
        ws.prompts.ShowMessageOk(ErrorMessage(ws.language, e));
    }
    return picked;
}

} // namespace stelvane
