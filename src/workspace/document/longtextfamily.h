// The family of a long text's content, by the name it is stored under: a plain text or a
// rich text file is read into lines, an HTML file or a web address is shown as a page.
// The dialog previews by it and the page output writes by it.
#pragma once

#include <string>

namespace stelvane {

enum class LongTextFamily {
    PlainText,  // ".TXT"
    RichText,   // ".RTF"
    HtmlFile,   // ".HTM", ".HTML"
    WebAddress, // the first four letters "HTTP", in any case
    Other,      // any other file: the page shows an empty box
};

LongTextFamily LongTextFamilyOf(const std::string& content);
// An HTML file or a web address: shown in a frame, or its code inserted.
inline bool IsWebPage(LongTextFamily family) {
    return family == LongTextFamily::HtmlFile || family == LongTextFamily::WebAddress;
}

} // namespace stelvane
