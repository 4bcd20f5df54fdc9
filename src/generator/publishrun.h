// The publish run: every page generated into the site folder in publication mode, the
// first page copied to index.html when asked, the site uploaded by FTP when asked (remote
// folders entered or made, the listing and the record of earlier uploads deciding which
// files are sent, the overwrite question), the result offered in the browser, and every page put
// back on the rebuild list, whatever step failed. The progress dialog shows it through a
// PublishView; every question and message goes through Prompts.
#pragma once

#include "generator/publication.h"
#include "generator/uploadrecord.h"

#include <string>
#include <vector>

namespace stelvane {

// What the run shows while it works: the status line, the progress bar and the window
// events it lets through between steps and while a transfer waits.
class PublishView : public GenerationProgress {
public:
    virtual void showStatus(const std::string& /*text*/) {}
    virtual void setProgress(int /*position*/, int /*maximum*/) {}
    void step() override {} // position + 1, drawn at once
    // A long step of the generation shows in the status line.
    bool working(const std::string& status, double /*share*/) override {
        showStatus(status);
        return pumpEvents();
    }
    // Handles pending window events; false once the user asked the run to stop.
    virtual bool pumpEvents() { return true; }
};

enum class PublishOutcome {
    Done,     // the site was made (and uploaded, when asked and accepted)
    Declined, // the site was made; the user declined the upload
    Failed,   // a step failed: its message was shown; the site folder stays as made
};

// What to do with a file that is already listed on the server, given the overwrite state
// of the run (-1 undecided, 1 overwrite every listed file, 0 only when the file differs)
// and how the local file compares with the server's.
enum class OverwriteAction { Upload, Skip, Ask };
struct OverwriteStep {
    OverwriteAction action;
    int state;
};
OverwriteStep DecideOverwrite(int state, Sameness sameness);

// The file, beside the site folders, that records what the uploads of this site sent.
std::string UploadRecordFile(const Publication& publication);

// The text with every blank turned into "_".
std::string WebSafeFolderName(std::string text);

// The upload step alone, of a site already made (no question before it, no notice
// after it): true when the whole site is on the server, else its message was shown.
bool UploadSite(Workspace& ws, Publication& publication, PublishView& view);

// Runs the publication with the settings the publish dialog made; FtpDestinationFolder
// ends as the last folder of the upload path.
PublishOutcome RunPublication(Workspace& ws, Publication& publication, PublishView& view);

} // namespace stelvane
