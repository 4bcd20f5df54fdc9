#include "workspace/services/errormessages.h"

#include "platform/paths.h"
#include "workspace/workspace.h"

namespace stelvane {

namespace {

// The fault's interface text; its English wording while no language file is loaded (the
// program settings and the language file are read before the texts exist).
std::string wording(const InterfaceLanguage& language, Fault fault) {
    const std::string text = language.text(Text(int(fault)));
    if (!text.empty()) return text;
    std::string english(EnglishWording(fault));
    return int(fault) >= int(Fault::CannotOpenFile) ? english + ":" : english;
}

} // namespace

std::string ConversionMessage(const InterfaceLanguage& language, Fault fault, const std::string& typed) {
    return "'" + typed + "' " + wording(language, fault);
}

std::string ErrorMessage(const InterfaceLanguage& language, const std::exception& error) {
    if (const auto* file = dynamic_cast<const FileError*>(&error))
        return wording(language, file->fault()) + " " + shownPath(file->path());
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&error))
        return ConversionMessage(language, conversion->fault(), conversion->typed());
    return error.what();
}

} // namespace stelvane
