#include "workspace/document/longtextfamily.h"

#include "platform/paths.h"

namespace stelvane {

LongTextFamily LongTextFamilyOf(const std::string& content) {
    // An address names a page whatever its end looks like.
    if (upperCase(content.substr(0, 4)) == "HTTP") return LongTextFamily::WebAddress;
    const std::string extension = upperCase(extensionOf(content));
    if (extension == ".TXT") return LongTextFamily::PlainText;
    if (extension == ".RTF") return LongTextFamily::RichText;
    if (extension == ".HTML" || extension == ".HTM") return LongTextFamily::HtmlFile;
    return LongTextFamily::Other;
}

} // namespace stelvane
