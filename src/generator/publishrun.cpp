#include "generator/publishrun.h"
#include "workspace/workspace.h"

#include "generator/driver.h"
#include "generator/uploadrecord.h"
#include "generator/videocopies.h"
#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/ftpclient.h"
#include "platform/paths.h"
#include "workspace/services/browser.h"
#include "workspace/storage/pagefiles.h"
#include "workspace/storage/pagetable.h"
#include "workspace/storage/projectsettings.h"
#include "workspace/services/prompts.h"
#include "workspace/services/errormessages.h"

#include <algorithm>
#include <memory>
#include <map>
#include <optional>
#include <unordered_map>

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

// The interface texts that say what went wrong in the user's words, and what the user
// can do about it (0: nothing to say).
struct FailureTexts {
    FtpFailure failure;
    Text reason;
    int advice;
};
constexpr FailureTexts kFailureTexts[] = {
    {FtpFailure::Unreachable, Text::NoServerAtAddress, 1160},
    {FtpFailure::LoginRefused, Text::LoginRefused, 1161},
    {FtpFailure::TimedOut, Text::ServerTimedOut, 1162},
    {FtpFailure::ListingTooLarge, Text::ListingTooLong, 1163},
    {FtpFailure::ConnectionLost, Text::ConnectionCut, 1164},
    {FtpFailure::Refused, Text::RequestRefused, 1165},
    {FtpFailure::Stopped, Text::UploadStopped, 0},
    {FtpFailure::LocalFile, Text::UploadFileUnreadable, 1166},
    {FtpFailure::BadName, Text::NameNotSendable, 1167},
    {FtpFailure::Truncated, Text::FileKeptShort, 1168},
    {FtpFailure::Untrusted, Text::CertificateNotAccepted, 1169},
    {FtpFailure::TlsRefused, Text::TlsNoLongerOffered, 1156},
    {FtpFailure::Other, Text::AnswerNotUnderstood, 1170},
};

FailureTexts TextsOf(FtpFailure failure) {
    for (const auto& texts : kFailureTexts)
        if (texts.failure == failure) return texts;
    return kFailureTexts[std::size(kFailureTexts) - 1];
}

// The servers the project holds to TLS, by host setting, as the trusted certificate line
// keeps them: pairs "<host setting> <fingerprint>" for a certificate the user trusted,
// "<host setting> TLS" for a server that used TLS with a certificate the system trusts.
// A host setting holds no blank.
constexpr const char* kTlsUsed = "TLS";

std::map<std::string, std::string> TlsServers(const std::string& line) {
    std::map<std::string, std::string> servers;
    std::vector<std::string> words;
    std::string word;
    for (const char c : line + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    for (std::size_t i = 0; i + 1 < words.size(); i += 2)
        servers[words[i]] = words[i + 1];
    return servers;
}

std::string TlsServersLine(const std::map<std::string, std::string>& servers) {
    std::string line;
    for (const auto& [host, value] : servers)
        line += (line.empty() ? "" : " ") + host + " " + value;
    return line;
}

class PublishRun {
public:
    PublishRun(Workspace& ws, Publication& publication, PublishView& view)
        : ws_(ws), p_(publication), view_(view) {}

    PublishOutcome run() {
        view_.showStatus("");
        view_.pumpEvents();
        ListAllPagesForBuild(ws_.files);
        if (!ws_.files.RebuildList.empty()) {
            view_.setProgress(0, int(ws_.files.RebuildList.size()));
            GeneratorLists lists; // the seven work lists live for this run only
            try {
                generation_ = GenerateProjectPages(ws_, p_.PublishFolder, view_, GenerationMode::Publish, lists,
                                                   p_.generation);
            } catch (const std::exception& e) {
                ws_.prompts.ShowMessageOk(ErrorMessage(ws_.language, e));
                return PublishOutcome::Failed;
            }
        }
        return diffusionWeb();
    }

private:
    // A message of the run (what failed) followed by the reason of the failure, the
    // server's own words when it gave an error reply, and what the user can do.
    std::string withReason(const std::string& message, const FtpError& e) const {
        const FailureTexts texts = TextsOf(e.failure());
        std::string reason = message + "\n" + ws_.language.text(texts.reason);
        if (e.failure() == FtpFailure::Untrusted && certificate_)
            reason += " " + certificateName(*certificate_);
        if (!e.serverReply().empty())
            reason += " " + ws_.language.text(Text::ServerAnswered) + " " + utf8ToCp1252(e.serverReply());
        if (texts.advice) reason += "\n" + ws_.language.text(Text(texts.advice));
        return reason;
    }

    std::string certificateName(const FtpCertificate& c) const {
        return utf8ToCp1252(c.subject) + " (" + ws_.language.text(Text::CertificateFingerprint) + " " +
               ShownFingerprint(c.sha256) + ")";
    }

    // A fingerprint as a box shows it whole: its 32 groups on two lines of 16, the break
    // after a colon, so that no line is wider than a box can be.
    static std::string ShownFingerprint(const std::string& fingerprint) {
        constexpr std::size_t kHalf = 16 * 3;
        if (fingerprint.size() <= kHalf) return fingerprint;
        return fingerprint.substr(0, kHalf) + "\n" + fingerprint.substr(kHalf);
    }

    // What the project remembers of the server: a fingerprint, "TLS" or nothing.
    std::string rememberedTls() const {
        const auto servers = TlsServers(ProjectSetting(ws_.settings, kFtpTrustedCertificateLine));
        const auto found = servers.find(p_.FtpHost);
        return found == servers.end() ? std::string() : found->second;
    }

    void rememberTls(const std::string& value) {
        auto servers = TlsServers(ProjectSetting(ws_.settings, kFtpTrustedCertificateLine));
        servers[p_.FtpHost] = value;
        SetProjectSetting(ws_.settings, kFtpTrustedCertificateLine, TlsServersLine(servers));
        ws_.project.Modified = true;
        try {
            SaveProjectSettings(ws_);
        } catch (const std::exception&) {
            // The choice still holds for this run and goes with the project's next save.
        }
    }

    // A certificate the system does not trust: trusted without a word when the user
    // trusted this very one for this server before, else shown with the question.
    bool trustCertificate(const FtpCertificate& c) {
        certificate_ = c;
        const std::string stored = rememberedTls();
        if (stored == c.sha256) return true;
        const bool changed = !stored.empty();
        const std::string question =
            (changed ? ws_.language.text(Text::CertificateChanged) + "\n" : std::string()) +
            ws_.language.text(Text::TheFtpServer) + " " + p_.FtpHost + " " +
            ws_.language.text(Text::CertificateNotTrusted) + "\n" + ws_.language.text(Text::CertificateSubject) +
            " " + utf8ToCp1252(c.subject) + "\n" + ws_.language.text(Text::CertificateIssuer) + " " +
            utf8ToCp1252(c.issuer) + "\n" + ws_.language.text(Text::CertificateFingerprint) + "\n" +
            ShownFingerprint(c.sha256) + "\n" + ws_.language.text(Text::TrustCertificateQuestion);
        if (ws_.prompts.AskTrustCertificate(question) != mrYes) return false;
        rememberTls(c.sha256);
        return true;
    }

    // The progress bar follows the bytes of the site: those sent, and those of the files
    // that did not need sending.
    void showBytes(long long done) {
        const long long total = std::max(1LL, totalBytes_);
        view_.setProgress(int(std::min(done, total) * kProgressSteps / total), kProgressSteps);
    }
    static constexpr int kProgressSteps = 1000;

    PublishOutcome diffusionWeb() {
        // A site whose videos did not all convert is not told about as if they had.
        std::string made = ws_.language.text(Text::TheSite) + " " + p_.PublishSiteName + " " +
                           ws_.language.text(Text::CreatedInFolder) + " " + shownPath(p_.PublishFolder) + ".";
        if (!generation_.videosKeptOriginal.empty()) {
            // Appended in two steps: GCC 12 warns falsely (-Wrestrict) on a literal added to
            // a temporary string.
            made += '\n';
            made += VideosKeptOriginalMessage(ws_, generation_.videosKeptOriginal);
        }
        ws_.prompts.ShowMessageOk(made);
        const std::string firstPage =
            GetPageFileName(ws_, ProjectSetting(ws_.settings, ProjectLine::FirstPage), GenerationMode::Publish);
        if (p_.PublishFirstPageIsHome && !firstPage.empty())
            copyFile(p_.PublishFolder + "\\" + firstPage, p_.PublishFolder + "\\index.html", true);

        std::string w; // the destination folder the site's address is built on
        if (p_.PublishUploadFtp) {
            if (ws_.prompts.AskYesNoCancel(ws_.language.text(Text::UploadNowQuestion)) != mrYes)
                return PublishOutcome::Declined;
            w = WebSafeFolderName(p_.FtpDestinationFolder);
            // Slashes around it would double those of the address.
            w.erase(0, w.find_first_not_of('/'));
            w.erase(w.find_last_not_of('/') + 1);
            // A site only partly on the server is not offered as the result.
            if (!upload()) return PublishOutcome::Failed;
            ws_.prompts.plainMessage(ws_.language.text(Text::SiteUploaded));
            view_.pumpEvents();
        }
        if (ws_.prompts.AskYesNoCancel(ws_.language.text(Text::SeeResultQuestion)) == mrYes) {
            const std::string page =
                p_.PublishUploadFtp && p_.PublishFirstPageIsHome ? std::string("index.html")
                                                                 : firstPage;
            const std::string home = homeAddress(p_.FtpHomePageUrl);
            // An address that names no server ("http://" as the dialog proposes it) would
            // open nothing: the site folder's own copy is the same site.
            if (p_.PublishUploadFtp && !home.empty())
                OpenInBrowser(ws_, SiteAddress(home, w) + page);
            else
                OpenPageInBrowser(ws_, p_.PublishFolder + "\\" + page);
        }
        return PublishOutcome::Done;
    }

    // The address of the site's folder, ending with "/": the home address followed by the
    // destination folder, unless the home address names that folder already.
    static std::string SiteAddress(const std::string& home, const std::string& destination) {
        if (destination.empty()) return home + "/";
        const std::size_t host = home.find("://") == std::string::npos ? 0 : home.find("://") + 3;
        const std::string path = home.substr(std::min(home.size(), home.find('/', host)));
        if (path == "/" + destination || path.ends_with("/" + destination)) return home + "/";
        return home + "/" + destination + "/";
    }

    // The site's home address without a closing "/", or nothing when it names no server.
    static std::string homeAddress(std::string address) {
        address.erase(0, address.find_first_not_of(' '));
        address.erase(address.find_last_not_of(' ') + 1);
        const std::size_t scheme = address.find("://");
        const std::size_t host = scheme == std::string::npos ? 0 : scheme + 3;
        if (address.find_first_not_of('/', host) == std::string::npos) return {};
        if (address.compare(host, 1, "/") == 0) return {};
        address.erase(address.find_last_not_of('/') + 1);
        return address;
    }

public:
    // The upload of the site as it is made; false when it failed (its message shown).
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
        view_.showStatus(ws_.language.text(Text::ConnectingToServer));
        totalBytes_ = 0;
        for (const std::string& folder : siteFolders()) {
            const std::filesystem::path native = toNativePath(folder);
            for (const std::string& name : listFiles(folder))
                totalBytes_ += std::max(0LL, ReadFileFacts(native / cp1252ToUtf8(name)).size);
        }
        showBytes(0);
        try {
            // A server that used TLS in this project, or whose certificate the user
            // trusted, must still offer it: else the password is not sent.
            const std::string remembered = rememberedTls();
            FtpLogin login{p_.FtpHost, p_.FtpUser, p_.FtpPassword, p_.FtpPassive,
                           [this](const FtpCertificate& c) { return trustCertificate(c); },
                           !remembered.empty()};
            client_ = std::make_unique<FtpClient>(std::move(login), [this] { return view_.pumpEvents(); });
            client_->connect();
            if (client_->usesTls() && rememberedTls().empty()) rememberTls(kTlsUsed);
        } catch (const FtpError& e) {
            ws_.prompts.ShowMessageOk(withReason(ws_.language.text(Text::ConnectionFailed), e));
            return false;
        }
        // The folders are made from the login folder, unless the path starts at the root.
        const std::string html = p_.FtpHtmlFolder, destination = p_.FtpDestinationFolder;
        const std::string path =
            WebSafeFolderName(!html.empty() && !destination.empty() ? html + "/" + destination
                              : !html.empty()                       ? html
                                                                    : destination);
        std::string folder = client_->currentFolder();
        try {
            changeDir(path.starts_with("/") ? "/" : ".");
            folder = client_->currentFolder();
            p_.FtpDestinationFolder = path;
            if (!path.empty()) enterRemotePath(path, folder);
            view_.showStatus(ws_.language.text(Text::DestinationFolderLabel) + " " +
                             p_.FtpDestinationFolder);
            view_.pumpEvents();
        } catch (const FtpError& e) {
            folderFailed(folder, e);
            return false;
        }
        view_.showStatus(ws_.language.text(Text::UploadingFilesTo) + " " + p_.FtpDestinationFolder);
        // The first folder that fails ends the run with its one message: what follows
        // would only meet the same fault again.
        if (!uploadFolder(p_.PublishFolder)) return false;
        for (const auto& [name, local] : namedSubfolders()) {
            if (!view_.pumpEvents()) return false;
            if (listFiles(local).empty()) continue;
            const std::string parent = client_->currentFolder();
            try {
                enterOrMakeRemoteDir(name);
            } catch (const FtpError& e) {
                folderFailed(parent + (parent == "/" ? "" : "/") + name, e);
                return false;
            }
            if (!uploadFolder(local)) return false;
            view_.pumpEvents();
            // Staying in this folder would put the next folders inside it.
            if (!leaveRemoteDir()) {
                ws_.prompts.ShowMessageOk(ws_.language.text(Text::ParentFolderFailed));
                return false;
            }
        }
        showBytes(totalBytes_);
        return true;
    }

private:
    // A folder of the server that cannot be entered or made (its path as the server names
    // it): the message says which, and that the connection itself worked.
    void folderFailed(const std::string& folder, const FtpError& e) {
        if (e.failure() == FtpFailure::Stopped) {
            ws_.prompts.ShowMessageOk(ws_.language.text(Text::UploadStopped));
            return;
        }
        ws_.prompts.ShowMessageOk(withReason(ws_.language.text(Text::FolderNotEntered) + " " +
                                                 utf8ToCp1252(folder) + ".\n" +
                                                 ws_.language.text(Text::ConnectionWorked),
                                             e));
    }

    void changeDir(const std::string& folder) {
        client_->changeDir(cp1252ToUtf8(folder));
        listed_.clear();
        for (const FtpEntry& entry : client_->entries())
            listed_.emplace(entry.name, &entry);
    }

    bool isListed(const std::string& name) const { return listedEntry(name) != nullptr; }

    const FtpEntry* listedEntry(const std::string& name) const {
        const auto found = listed_.find(cp1252ToUtf8(name));
        return found == listed_.end() ? nullptr : found->second;
    }

    void enterOrMakeRemoteDir(const std::string& name) {
        if (isListed(name)) {
            view_.showStatus(ws_.language.text(Text::EnteringFolder) + " " + name);
            changeDir(name);
            return;
        }
        view_.showStatus(ws_.language.text(Text::MakingFolder) + " " + name);
        view_.pumpEvents();
        client_->makeDir(cp1252ToUtf8(name)); // a refusal shows when the folder is entered
        changeDir(name);
        view_.pumpEvents();
        view_.showStatus(ws_.language.text(Text::EnteringFolder) + " " + name);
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
    // are skipped. FtpDestinationFolder ends as the last folder entered; `folder` follows
    // the folder being entered, for the message of a failure.
    void enterRemotePath(const std::string& path, std::string& folder) {
        std::string segment, last;
        auto enter = [&] {
            const std::string here = client_->currentFolder();
            if (segment == "..") {
                folder = here;
                if (!leaveRemoteDir())
                    throw FtpError(FtpFailure::Refused,
                                   "Cannot leave the folder " + client_->currentFolder());
            } else if (!segment.empty()) {
                folder = here + (here == "/" ? "" : "/") + cp1252ToUtf8(segment);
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

    // The site's subfolders by their server names: the media folders, and the Flash player
    // a site with a movie holds.
    std::vector<std::pair<std::string, std::string>> namedSubfolders() const {
        std::vector<std::pair<std::string, std::string>> folders;
        for (const auto& media : kMediaFolders)
            folders.emplace_back(media.name, p_.generation.*media.local);
        folders.emplace_back("ruffle", p_.PublishFolder + "\\ruffle");
        return folders;
    }

    // The local folders of the site in upload order.
    std::vector<std::string> siteFolders() const {
        std::vector<std::string> folders{p_.PublishFolder};
        for (const auto& named : namedSubfolders())
            folders.push_back(named.second);
        return folders;
    }

    // Sends the files of a local folder into the current server folder, those to send a
    // few at once once every question about them is answered; false when a transfer
    // failed or the user stopped (the message shown).
    bool uploadFolder(const std::string& folder) {
        const std::vector<std::string> files = listFiles(folder);
        std::string path;
        struct Sending {
            std::string key;
            LocalFile file;
        };
        std::vector<Sending> sending;
        std::vector<FtpUpload> uploads;
        // The folder is found once; its files by the names it lists.
        const std::filesystem::path native = toNativePath(folder);
        try {
            for (const std::string& name : files) {
                path.clear(); // a stop between two files is no fault of the last one
                if (!view_.pumpEvents()) throw FtpError(FtpFailure::Stopped, "stopped by the user");
                path = folder + "\\" + name;
                view_.showStatus(" ");
                const std::filesystem::path nativeFile = native / cp1252ToUtf8(name);
                const FileFacts facts = ReadFileFacts(nativeFile);
                LocalFile file{path, facts.size, facts.modified, {}};
                const std::string here = client_->currentFolder();
                const std::string key = UploadRecord::keyOf(
                    p_.FtpHost, p_.FtpUser, utf8ToCp1252(here) + (here == "/" ? "" : "/") + name);
                if (shouldSend(name, file, record_.find(key))) {
                    // Until the server confirms the file, what it holds is unknown.
                    record_.forget(key);
                    uploads.push_back({nativeFile.string(), cp1252ToUtf8(name)});
                    sending.push_back({key, std::move(file)});
                } else {
                    doneBytes_ += std::max(0LL, file.size);
                    showBytes(doneBytes_);
                }
            }
            path.clear();
            const long long before = doneBytes_;
            long long sentSoFar = 0;
            client_->storeFiles(
                uploads,
                [&](long long sent) {
                    sentSoFar = sent;
                    showBytes(before + sent);
                },
                [&](std::size_t index, const std::string& digest) {
                    const Sending& sent = sending[index];
                    record_.set(sent.key, {sent.file.size, digest, sent.file.modified});
                    doneBytes_ += std::max(0LL, sent.file.size);
                },
                [&](std::size_t index) {
                    view_.showStatus(ws_.language.text(Text::Uploading) + " " +
                                     utf8ToCp1252(uploads[index].name));
                    showBytes(before + sentSoFar);
                });
            showBytes(doneBytes_);
        } catch (const FtpError& e) {
            // Stopped, by the user or at the overwrite question: one message says so.
            if (e.failure() == FtpFailure::Stopped) {
                ws_.prompts.ShowMessageOk(ws_.language.text(Text::UploadStopped));
                return false;
            }
            // A file that failed is named; a fault before any file names its folder.
            const std::size_t failed = client_->failedFile();
            if (failed < sending.size()) path = sending[failed].file.path;
            const std::string what =
                path.empty() ? ws_.language.text(Text::FolderUploadFailed) + " " + shownPath(folder)
                             : ws_.language.text(Text::FileUploadFailed) + " " + shownPath(path);
            ws_.prompts.ShowMessageOk(withReason(what + ".", e));
            return false;
        }
        return true;
    }

    struct LocalFile {
        std::string path;
        long long size;
        long long modified;
        std::string digest; // computed when first needed
    };

    bool shouldSend(const std::string& name, LocalFile& file, const UploadRecord::Entry* uploaded) {
        const FtpEntry* listed = listedEntry(name);
        if (!listed) return true;
        // The folder's one listing gave the size; a server whose listing has none is asked.
        const long long remoteSize =
            listed->size >= 0 ? listed->size : client_->remoteSize(cp1252ToUtf8(name));
        // A file of the size and the time recorded holds the bytes recorded: read only
        // the others.
        if (uploaded)
            file.digest = uploaded->size == file.size && uploaded->modified >= 0 &&
                                  uploaded->modified == file.modified
                              ? uploaded->digest
                              : FileDigest(file.path);
        const OverwriteStep decided = DecideOverwrite(
            overwriteState_, UploadRecord::compare(uploaded, remoteSize, file.size, file.digest));
        overwriteState_ = decided.state;
        if (decided.action != OverwriteAction::Ask)
            return decided.action == OverwriteAction::Upload;
        ws_.editor.ShowToAllButtons = true;
        const int answer =
            ws_.prompts.AskOkCancel(ws_.language.text(Text::TheFileOnServer) + " " + name + " " +
                                        ws_.language.text(Text::ReplaceOnServerQuestion),
                                    true);
        ws_.editor.ShowToAllButtons = false;
        if (answer == mrCancel) throw FtpError(FtpFailure::Stopped, "stopped at the overwrite question");
        if (answer == mrYesToAll) overwriteState_ = 1;
        if (answer == mrNoToAll) overwriteState_ = 0;
        return answer == mrYesToAll || answer == mrOk;
    }

    Workspace& ws_;
    Publication& p_;
    PublishView& view_;
    GenerationReport generation_; // what the site's pages keep, for the end message
    std::unique_ptr<FtpClient> client_;
    UploadRecord record_;
    int overwriteState_ = -1;
    std::unordered_map<std::string, const FtpEntry*> listed_; // the current folder's, by name
    std::optional<FtpCertificate> certificate_; // the last one the server showed, untrusted
    long long totalBytes_ = 0, doneBytes_ = 0;
};

} // namespace

OverwriteStep DecideOverwrite(int state, Sameness sameness) {
    // What the record shows the server holds already is not a question: it stays.
    if (sameness == Sameness::Recorded) return {OverwriteAction::Skip, state};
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

bool UploadSite(Workspace& ws, Publication& publication, PublishView& view) {
    PublishRun run(ws, publication, view);
    return run.upload();
}

PublishOutcome RunPublication(Workspace& ws, Publication& publication, PublishView& view) {
    // Every page goes back on the rebuild list however the run ends: the next preview
    // must not take the publication's pages for its own.
    struct BackOnRebuildList {
        Workspace& ws;
        ~BackOnRebuildList() {
            try {
                ListAllPagesForBuild(ws.files);
            } catch (...) {
            }
        }
    } back{ws};
    CreateSiteFolders(publication);
    PublishRun run(ws, publication, view);
    return run.run();
}

} // namespace stelvane
