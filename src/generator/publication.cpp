/*
 * Turns the project's stored settings into the publish dialog's first state, and the dialog's
 * answers into the settings of one run. PublishDialogStart reads the lines; after the dialog,
 * MakePublication picks a free site folder, fills a Publication and, for an upload, writes changed
 * lines back. CreateSiteFolders is a separate step for the start of the run, so choosing a folder
 * leaves nothing on disk. Both directions share kFtpLines, which ties each plain text line to its
 * dialog field.
 */
#include "generator/publication.h"
#include "workspace/workspace.h"

#include "generator/helpers.h"
#include "platform/dataprotection.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/storage/projectfiles.h"

namespace stelvane {

namespace {

// A line counts as unset both when it is empty and when it holds "$", the mark MakePublication
// stores for a field left empty.
bool IsSet(const std::string& line) {
    return !line.empty() && line != "$";
}

// The project file's name without its folder and its extension.
std::string ProjectBaseName(const LoadedProject& project) {
    std::string name = project.FileName;
    if (const auto slash = name.find_last_of("\\/"); slash != std::string::npos)
        name = name.substr(slash + 1);
    // Cuts the last four characters, taken to be a dot and three letters: "C:\work\demo.xyz" gives
    // "demo". A name of four characters or fewer gives an empty text.
    return name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
}

bool IsUntitledProject(const Workspace& ws) {
    return ws.project.FileName.empty() || IsUntitled(ws);
}

// The password and the yes/no lines are not in this table, since they are not stored as the plain
// text of a field.
struct FtpLineOfInput {
    int line;
    std::string PublishDialogInput::*field;
};
constexpr FtpLineOfInput kFtpLines[] = {
    {ProjectLine::FtpHost, &PublishDialogInput::host},
    {ProjectLine::FtpUser, &PublishDialogInput::user},
    {ProjectLine::FtpHtmlFolder, &PublishDialogInput::htmlFolder},
    {ProjectLine::FtpDestinationFolder, &PublishDialogInput::destinationFolder},
    {ProjectLine::SiteAddress, &PublishDialogInput::homePageUrl},
};

} // namespace

// Proposals are set first and stored lines overwrite them, so an unset line leaves its proposal
// standing.
PublishDialogInput PublishDialogStart(Workspace& ws) {
    PublishDialogInput input;
    if (const std::string base = ProjectBaseName(ws.project); !base.empty())
        input.destinationFolder = SanitizeFileName(ws, base);
    input.homePageUrl = ws.language.text(Text::WebAddressStart);
    for (const auto& [line, field] : kFtpLines)
        if (const std::string value = ProjectSetting(ws.settings, line); IsSet(value)) input.*field = value;
    if (const std::string password = FtpPassword(ws.settings); IsSet(password)) input.password = password;
    input.firstPageIsHome = ProjectSetting(ws.settings, ProjectLine::FirstPageIsHome) == "1";
    input.optimise = ProjectSetting(ws.settings, ProjectLine::SearchOptimise) == "1";
    // Compared with "0" rather than "1", so that a project that never chose gets passive
    // transfers, while the two flags above start off.
    input.passive = ProjectSetting(ws.settings, kFtpPassiveLine) != "0";
    return input;
}

std::optional<SiteFolderChoice> ChooseSiteFolder(Workspace& ws) {
    SiteFolderChoice choice;
    std::string base;
    if (!IsUntitledProject(ws)) {
        const auto slash = ws.project.FileName.find_last_of('\\');
        base = slash == std::string::npos ? ws.folders.ProgramFolder : ws.project.FileName.substr(0, slash);
        choice.siteName = WebSafeFileName(ProjectBaseName(ws.project));
    } else {
        // An untitled project publishes beside the program under a fixed name.
        base = ws.folders.ProgramFolder;
        choice.siteName = ws.language.Name == "FRENCH" ? "nouveau-projet" : "new-project";
    }
    // The lowest free number wins, so gaps are filled: with 1 and 3 taken the result is 2. A plain
    // file of that name also counts as taken, since no folder could be made there. Nothing is
    // reserved until CreateSiteFolders runs.
    for (int k = 1; k <= 10000; ++k) {
        const std::string folder = base + "\\" + ws.language.text(Text::SiteFolderName) + std::to_string(k);
        if (!folderExists(folder) && !fileExists(folder)) {
            choice.folder = folder;
            return choice;
        }
    }
    return std::nullopt;
}

// The site folder comes first, being the parent of the others. The first failure throws and leaves
// the folders made before it.
void CreateSiteFolders(const Publication& p) {
    for (const std::string& folder :
         {p.PublishFolder, p.generation.PublishVideosFolder, p.generation.PublishSoundsFolder,
          p.generation.PublishImagesFolder, p.generation.PublishTextsFolder})
        if (!createFolders(folder)) throw FileError(Fault::CannotCreateFolder, folder);
}

Publication MakePublication(Workspace& ws, const PublishDialogInput& input) {
    const auto site = ChooseSiteFolder(ws);
    // Thrown before any project setting is touched.
    if (!site) throw FileError(Fault::EverySiteFolderTaken, ws.project.Folder);
    Publication p;
    p.PublishFolder = site->folder;
    p.PublishSiteName = site->siteName;
    p.generation.PublishVideosFolder = p.PublishFolder + "\\videos";
    p.generation.PublishSoundsFolder = p.PublishFolder + "\\sounds";
    p.generation.PublishImagesFolder = p.PublishFolder + "\\images";
    p.generation.PublishTextsFolder = p.PublishFolder + "\\texts";

    p.PublishUploadFtp = input.upload;
    p.FtpHost = input.host;
    p.FtpUser = input.user;
    p.FtpPassword = input.password;
    p.FtpDestinationFolder = input.destinationFolder;
    p.FtpHomePageUrl = input.homePageUrl;
    p.FtpHtmlFolder = input.htmlFolder;
    p.FtpPassive = input.passive;
    p.PublishFirstPageIsHome = input.firstPageIsHome;
    p.generation.OptimWeb = input.optimise;

    // Without an upload the FTP fields and options serve this run only and the project keeps its
    // old lines.
    if (input.upload) {
        bool changed = false;
        auto update = [&](int line, const std::string& value) {
            // An empty field is stored as "$", so a line that was still empty becomes "$" and
            // counts as a change.
            const std::string stored = value.empty() ? "$" : value;
            if (ProjectSetting(ws.settings, line) != stored) {
                SetProjectSetting(ws.settings, line, stored);
                changed = true;
            }
        };
        for (const auto& [line, field] : kFtpLines)
            update(line, input.*field);
        // The password line is compared and written in clear only through its sealing.
        // A password still kept in clear by an older version is sealed now as well.
        const std::string storedPassword = ProjectSetting(ws.settings, ProjectLine::FtpPassword);
        const bool clearOnDisk = IsSet(storedPassword) && !IsProtectedText(storedPassword);
        // The last test catches a line that is set but whose password reads as empty: the
        // comparison alone would find it equal to an empty field and leave the line uncleared.
        if (FtpPassword(ws.settings) != input.password || clearOnDisk ||
            (input.password.empty() && IsSet(storedPassword))) {
            SetFtpPassword(ws.settings, input.password);
            changed = true;
        }
        update(ProjectLine::FirstPageIsHome, input.firstPageIsHome ? "1" : "0");
        update(ProjectLine::SearchOptimise, input.optimise ? "1" : "0");
        update(kFtpPassiveLine, input.passive ? "1" : "0");
        // One save covers all the lines, and none takes place when the dialog brought nothing new.
        if (changed) {
            SaveProjectSettings(ws);
            ws.project.Modified = true;
        }
    }
    return p;
}

} // namespace stelvane
