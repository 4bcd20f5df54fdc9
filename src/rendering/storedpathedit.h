// The edits of the element dialogs that name a media file: they show the stored path
// (Windows form, often without its drive) in the system's form, and give back the stored
// path it stands for. A text the user or a chooser put in is read in the system's form.
#pragma once

#include <string>

class QLineEdit;

namespace stelvane {

void ShowStoredPath(QLineEdit& edit, const std::string& stored);
// The stored path the edit shows: the very one given to ShowStoredPath while the text is
// unchanged; otherwise the text taken back from the shown form, on its drive's root when
// it had no drive before.
std::string StoredPath(const QLineEdit& edit);

} // namespace stelvane
