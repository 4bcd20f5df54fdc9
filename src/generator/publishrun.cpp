#include "generator/publishrun.h"

#include "generator/driver.h"
#include "generator/uploadrecord.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ftpclient.h"
#include "platform/paths.h"
#include "workspace/browser.h"
#include "workspace/pagefiles.h"
#include "workspace/pagetable.h"
#include "workspace/projectsettings.h"
#include "workspace/prompts.h"
#include "workspace/errormessages.h"

#include <algorithm>
#include <memory>

namespace stelvane {

namespace {

// The site's media folders in upload order, with their local folders.
struct MediaFolder {
    const char* name;
    std::string PublishSettings::*local;
};
constexpr MediaFolder kMediaFolders[] = {
    {"images", &PublishSettings::PublishImagesFolder},
    {"sounds", &PublishSettings::PublishSoundsFolder},
    {"videos", &PublishSettings::PublishVideosFolder},
    {"texts", &PublishSettings::PublishTextsFolder},
};

// The interface texts that say what went wrong in the user's words.
constexpr std::pair<FtpFailure, int> kFailureTexts[] = {
    {FtpFailure::Unreachable, 970},    {FtpFailure::LoginRefused, 971},
    {FtpFailure::TimedOut, 972},       {FtpFailure::ListingTooLarge, 973},
    {FtpFailure::ConnectionLost, 974}, {FtpFailure::Refused, 975},
    {FtpFailure::Stopped, 976},        {FtpFailure::LocalFile, 977},
    {FtpFailure::BadName, 978},        {FtpFailure::Other, 979},
};

int FailureText(FtpFailure failure) {
    for (const auto& [kind, text] : kFailureTexts)
        if (kind == failure) return text;
    return 979;
}

class PublishRun {
public:
    PublishRun(Workspace& ws, Publication& publication, PublishView& view)
        : ws_(ws), p_(publication), view_(view) {}

    PublishOutcome run() {
        view_.showStatus("");
        view_.pumpEvents();
        ListAllPagesForBuild(ws_);
        if (!ws_.RebuildList.empty()) {
            view_.setProgress(0, int(ws_.RebuildList.size()));
            GeneratorLists lists; // the seven work lists live for this run only
            try {
                GenerateProjectPages(ws_, p_.PublishFolder, view_, kModePublish, lists,
                                     p_.generation);
            } catch (const std::exception& e) {
                ws_.prompts.ShowMessageOk(ErrorMessage(ws_, e));
                return PublishOutcome::Failed;
            }
        }
        return diffusionWeb();
    }

private:
    std::string text(int n) const { return ws_.GetLangText(n); }

    // A message of the run followed by the reason of the failure, and the server's own
    // words when it gave any.
    std::string withReason(const std::string& message, const FtpError& e) const {
        std::string reason = message + "\n" + text(FailureText(e.failure()));
        if (!e.serverReply().empty())
            reason += " " + text(980) + " " + utf8ToCp1252(e.serverReply());
        return reason;
    }

    PublishOutcome diffusionWeb() {
        ws_.prompts.ShowMessageOk(text(23) + " " + p_.PublishSiteName + " " + text(24) + " " +
                                  shownPath(p_.PublishFolder) + ".");
        const std::string firstPage =
            GetPageFileName(ws_, ProjectSetting(ws_, ProjectLine::FirstPage), kModePublish);
        if (p_.PublishFirstPageIsHome && !firstPage.empty())
            copyFile(p_.PublishFolder + "\\" + firstPage, p_.PublishFolder + "\\index.html", true);

        std::string w; // the destination folder the site's address is built on
        if (p_.PublishUploadFtp) {
            if (ws_.prompts.AskYesNoCancel(text(766)) != mrYes) return PublishOutcome::Declined;
            w = WebSafeFolderName(p_.FtpDestinationFolder);
            // Slashes around it would double those of the address.
            w.erase(0, w.find_first_not_of('/'));
            w.erase(w.find_last_not_of('/') + 1);
            // A site only partly on the server is not offered as the result.
            if (!upload()) return PublishOutcome::Failed;
        }
        if (ws_.prompts.AskYesNoCancel(text(550)) == mrYes) {
            if (p_.PublishUploadFtp) {
                const std::string page =
                    p_.PublishFirstPageIsHome ? std::string("index.html") : firstPage;
                OpenInBrowser(ws_, p_.FtpHomePageUrl + "/" + (w.empty() ? "" : w + "/") + page);
            } else {
                OpenPageInBrowser(ws_, p_.PublishFolder + "\\" + firstPage);
            }
        }
        return PublishOutcome::Done;
    }

    // The upload; false when it failed (its messages shown).
    bool upload() {
        record_ = UploadRecord(UploadRecordFile(p_));
        // What reached the server is recorded however the upload ends. A record that
        // cannot be written only leaves the next upload comparing sizes.
        struct SaveRecord {
            const UploadRecord& record;
            ~SaveRecord() {
                try {
                    record.save();
                } catch (const std::exception&) {
                }
            }
        } saveRecord{record_};
        view_.showStatus(text(767));
        const int total = int(listFiles(p_.PublishFolder).size());
        view_.setProgress(0, total);
        try {
            client_ = std::make_unique<FtpClient>(
                FtpLogin{p_.FtpHost, p_.FtpUser, p_.FtpPassword, p_.FtpPassive},
                [this] { return view_.pumpEvents(); });
            client_->connect();
            changeDir("/");
            const std::string html = p_.FtpHtmlFolder, destination = p_.FtpDestinationFolder;
            p_.FtpDestinationFolder =
                WebSafeFolderName(!html.empty() && !destination.empty() ? html + "/" + destination
                                  : !html.empty()                       ? html
                                                                        : destination);
            if (!p_.FtpDestinationFolder.empty()) enterRemotePath(p_.FtpDestinationFolder);
            view_.showStatus(text(771) + " " + p_.FtpDestinationFolder);
            view_.step();
            view_.pumpEvents();
        } catch (const FtpError& e) {
            ws_.prompts.ShowMessageOk(withReason(text(776), e));
            return false;
        }
        view_.showStatus(text(772) + " " + p_.FtpDestinationFolder);
        view_.step();
        bool whole = uploadFolder(p_.PublishFolder);
        // The media folders, and the Flash player a site with a movie holds.
        std::vector<std::pair<const char*, std::string>> folders;
        for (const auto& media : kMediaFolders)
            folders.emplace_back(media.name, p_.generation.*media.local);
        folders.emplace_back("ruffle", p_.PublishFolder + "\\ruffle");
        for (const auto& [name, local] : folders) {
            if (!view_.pumpEvents()) return false;
            if (listFiles(local).empty()) continue;
            const std::string parent = client_->currentFolder();
            try {
                enterOrMakeRemoteDir(name);
            } catch (const FtpError& e) {
                const std::string folder =
                    utf8ToCp1252(parent) + (parent == "/" ? "" : "/") + name;
                ws_.prompts.ShowMessageOk(withReason(text(981) + " " + folder + ".", e));
                return false;
            }
            whole = uploadFolder(local) && whole;
            view_.pumpEvents();
            // Staying in this folder would put the next folders inside it.
            if (!leaveRemoteDir()) {
                ws_.prompts.ShowMessageOk(text(777));
                return false;
            }
        }
        view_.setProgress(total, total);
        if (!whole) {
            ws_.prompts.ShowMessageOk(text(775));
            return false;
        }
        ws_.prompts.plainMessage(text(774));
        view_.pumpEvents();
        return true;
    }

    void changeDir(const std::string& folder) {
        listing_ = client_->changeDir(cp1252ToUtf8(folder));
    }

    bool isListed(const std::string& name) const {
        return std::find(listing_.begin(), listing_.end(), cp1252ToUtf8(name)) != listing_.end();
    }

    void enterOrMakeRemoteDir(const std::string& name) {
        if (isListed(name)) {
            view_.showStatus("Change directory " + name);
            changeDir(name);
            return;
        }
        view_.showStatus("Make directory " + name);
        view_.pumpEvents();
        client_->makeDir(cp1252ToUtf8(name)); // a refusal shows when the folder is entered
        changeDir(name);
        view_.pumpEvents();
        view_.showStatus("Change directory " + name);
    }

    bool leaveRemoteDir() {
        try {
            changeDir("..");
            view_.pumpEvents();
            return true;
        } catch (const FtpError&) {
            return false;
        }
    }

    // Enters the folders of the path one by one, ".." going back up; empty segments
    // are skipped. FtpDestinationFolder ends as the last folder entered.
    void enterRemotePath(const std::string& path) {
        std::string segment, last;
        auto enter = [&] {
            if (segment == "..") {
                if (!leaveRemoteDir())
                    throw FtpError(FtpFailure::Refused,
                                   "Cannot leave the folder " + client_->currentFolder());
            } else if (!segment.empty()) {
                enterOrMakeRemoteDir(segment);
                last = segment;
            }
            segment.clear();
        };
        for (const char c : path) {
            if (c == '/')
                enter();
            else
                segment += c;
        }
        enter();
        p_.FtpDestinationFolder = last;
    }

    // Sends the files of a local folder into the current server folder; false when a
    // transfer failed (the rest of the folder is then skipped).
    bool uploadFolder(const std::string& folder) {
        const std::vector<std::string> files = listFiles(folder);
        if (files.empty()) return true;
        view_.setProgress(0, int(files.size()));
        try {
            for (const std::string& name : files) {
                if (!view_.pumpEvents()) throw FtpError(FtpFailure::Stopped, "stopped by the user");
                const std::string path = folder + "\\" + name;
                view_.showStatus(" ");
                view_.step();
                LocalFile file{path, fileSize(path), {}};
                const std::string key =
                    UploadRecord::keyOf(p_.FtpHost, p_.FtpUser,
                                        utf8ToCp1252(client_->currentFolder()) +
                                            (client_->currentFolder() == "/" ? "" : "/") + name);
                if (shouldSend(name, file, record_.find(key))) {
                    view_.showStatus(text(773) + " " + name);
                    // Until the server confirms the file, what it holds is unknown.
                    record_.forget(key);
                    client_->storeFile(toNativePath(path).string(), cp1252ToUtf8(name));
                    if (file.digest.empty()) file.digest = FileDigest(path);
                    if (!file.digest.empty()) record_.set(key, {file.size, file.digest});
                }
            }
        } catch (const FtpError& e) {
            ws_.prompts.ShowMessageOk(withReason(text(779) + " " + shownPath(folder) + ".", e));
            return false;
        }
        return true;
    }

    struct LocalFile {
        std::string path;
        long long size;
        std::string digest; // computed when first needed
    };

    bool shouldSend(const std::string& name, LocalFile& file, const UploadRecord::Entry* uploaded) {
        if (!isListed(name)) return true;
        const long long remoteSize = client_->remoteSize(cp1252ToUtf8(name));
        if (uploaded) file.digest = FileDigest(file.path);
        const OverwriteStep decided = DecideOverwrite(
            overwriteState_, UploadRecord::compare(uploaded, remoteSize, file.size, file.digest));
        overwriteState_ = decided.state;
        if (decided.action != OverwriteAction::Ask)
            return decided.action == OverwriteAction::Upload;
        ws_.ShowToAllButtons = true;
        const int answer = ws_.prompts.AskOkCancel(text(778) + " " + name + " " + text(795), true);
        ws_.ShowToAllButtons = false;
        if (answer == mrYesToAll) overwriteState_ = 1;
        if (answer == mrNoToAll) overwriteState_ = 0;
        return answer == mrYesToAll || answer == mrOk;
    }

    Workspace& ws_;
    Publication& p_;
    PublishView& view_;
    std::unique_ptr<FtpClient> client_;
    UploadRecord record_;
    std::vector<std::string> listing_; // names of the current server folder, UTF-8
    int overwriteState_ = -1;
};

} // namespace

OverwriteStep DecideOverwrite(int state, Sameness sameness) {
    if (state == 1) return {OverwriteAction::Upload, 1};
    if (sameness == Sameness::Unknown) return {OverwriteAction::Upload, 1};
    if (sameness == Sameness::Differs) return {OverwriteAction::Upload, state};
    if (state == 0) return {OverwriteAction::Skip, 0};
    return {OverwriteAction::Ask, state};
}

std::string UploadRecordFile(const Publication& publication) {
    const std::string& site = publication.PublishFolder;
    const auto slash = site.find_last_of('\\');
    return (slash == std::string::npos ? std::string() : site.substr(0, slash + 1)) +
           publication.PublishSiteName + ".ftp";
}

std::string WebSafeFolderName(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

PublishOutcome RunPublication(Workspace& ws, Publication& publication, PublishView& view) {
    // Every page goes back on the rebuild list however the run ends: the next preview
    // must not take the publication's pages for its own.
    struct BackOnRebuildList {
        Workspace& ws;
        ~BackOnRebuildList() {
            try {
                ListAllPagesForBuild(ws);
            } catch (...) {
            }
        }
    } back{ws};
    PublishRun run(ws, publication, view);
    return run.run();
}

} // namespace stelvane
