// The files that elements name and that cannot be found, told to the user: at once, or,
// while a run that meets many elements (a generation, the storyboard) lasts, gathered and
// told once at its end, each file with the elements that name it.
#pragma once

#include <string>
#include <vector>

namespace stelvane {

struct InterfaceLanguage;

class Workspace;

// The files not found while the report lives are told when the last report ends, in one
// message; the runs nest (a preview generating pages during another run tells once).
class MissingFilesReport {
public:
    explicit MissingFilesReport(Workspace& ws);
    ~MissingFilesReport();
    MissingFilesReport(const MissingFilesReport&) = delete;
    MissingFilesReport& operator=(const MissingFilesReport&) = delete;

private:
    Workspace& ws_;
};

// The element at that cell, as the messages name it: "page 2, colonne 5 : Image 1".
std::string ElementPlace(const InterfaceLanguage& language, int page, int row, int column);

// The stored path `content` cannot be found for `element` (an ElementPlace, or empty when
// no element is known): told now, or at the end of the report that is running.
void ReportMissingFile(Workspace& ws, const std::string& content, const std::string& element);

// The message of files not found, each with the elements that name it.
struct MissingFile {
    std::string content;               // the stored path
    std::vector<std::string> elements; // ElementPlace of each, in the order met
};
std::string MissingFilesMessage(const InterfaceLanguage& language, const std::vector<MissingFile>& files);

} // namespace stelvane
