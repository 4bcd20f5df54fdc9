/*
 * Shows a stored path in its display form while the exact stored text stays on the edit as a
 * property, so a field left unchanged gives back the very path it was given.
 */
#include "rendering/storedpathedit.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <QLineEdit>
#include <QVariant>

namespace stelvane {
namespace {

constexpr const char* kStoredProperty = "storedPath";

} // namespace

void ShowStoredPath(QLineEdit& edit, const std::string& stored) {
    edit.setProperty(kStoredProperty, fromCp1252(stored));
    edit.setText(fromCp1252(shownPath(stored)));
}

std::string StoredPath(const QLineEdit& edit) {
    const std::string text = toCp1252(edit.text());
    const QVariant kept = edit.property(kStoredProperty);
    if (kept.isValid()) {
        const std::string stored = toCp1252(kept.toString());
        if (shownPath(stored) == text) return stored;
    }
    const std::string windows = pathFromShown(text);
    // Media paths are stored without their drive: the lookup tries each media root.
    const bool mapped = windows != text && windows.size() > 2 && windows[1] == ':';
    // "D:\pics\a.bmp" becomes "\pics\a.bmp" when the conversion produced it; text it left
    // unchanged keeps its drive.
    return mapped ? windows.substr(2) : windows;
}

} // namespace stelvane
