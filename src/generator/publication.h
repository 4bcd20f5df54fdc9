// One publication's settings and how the publish dialog makes them: the numbered site
// folder with its four media folders, the run's FTP settings, and the FTP lines of the
// project settings kept up to date when the upload is asked for. The dialog's controls
// are only the editing of a PublishDialogInput.
#pragma once

#include "generator/generationcontext.h"
#include "workspace/storage/projectsettings.h"

#include <optional>
#include <string>

namespace stelvane {

// The project settings line after the eight publishing lines: passive ("1", or empty
// for a project that never chose) or active ("0") FTP transfers.
constexpr int kFtpPassiveLine = ProjectLine::SearchOptimise + 1;
// The line after it: the server certificate the user chose to trust although the system
// does not, as "<host setting> <SHA-256 fingerprint>" ("$" or empty: none). A certificate
// of another fingerprint, or the same one from another host, is asked about again.
constexpr int kFtpTrustedCertificateLine = kFtpPassiveLine + 1;

struct Publication {
    PublishSettings generation; // OptimWeb and the four media folders, for the generator
    std::string PublishFolder;
    std::string PublishSiteName;
    bool PublishUploadFtp = false;
    bool PublishFirstPageIsHome = false;
    std::string FtpHost;
    std::string FtpUser;
    std::string FtpPassword;
    std::string FtpHtmlFolder;
    std::string FtpDestinationFolder;
    std::string FtpHomePageUrl;
    bool FtpPassive = true;
};

// What the publish dialog shows and edits.
struct PublishDialogInput {
    bool upload = false;
    std::string host, user, password, htmlFolder, destinationFolder, homePageUrl;
    bool firstPageIsHome = false;
    bool optimise = false;
    bool passive = true;
};

// The dialog's first state: the destination folder proposed from the project's name, the
// home page address text, then every FTP line that is set (neither empty nor "$"); the
// upload box starts unchecked.
PublishDialogInput PublishDialogStart(Workspace& ws);

// The folder a publication goes into ("<base>\<interface text 482><k>", the first k from
// 1 to 10000 not taken) and the site's name, the project's name made web-safe without a
// word (the dialog's start told of the renaming). Nothing when every number is taken.
struct SiteFolderChoice {
    std::string folder;
    std::string siteName;
};
std::optional<SiteFolderChoice> ChooseSiteFolder(Workspace& ws);

// The dialog's OK: chooses the site folder and returns the run's settings; with the upload
// asked for, brings the FTP lines up to date (an empty field clears its line) and saves
// the settings when one changed. FileError when every site folder number is taken; then
// nothing is written. The folders are made when the run starts (CreateSiteFolders), so a
// publication stopped before it leaves none.
Publication MakePublication(Workspace& ws, const PublishDialogInput& input);
// The site folder and its four media folders; FileError when one cannot be made.
void CreateSiteFolders(const Publication& publication);

} // namespace stelvane
