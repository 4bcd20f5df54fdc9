// Upload speed: two sites (200 small files; a 1000-page site of 3021 files and 44 MB, at
// the sizes the generator writes) sent fresh to a loopback FTP server (pyftpdlib, and
// Debian's vsftpd for the large site) by the client as the publish run uses it (a folder's
// files a few at once, checked by one listing), beside Python's ftplib storing the same
// files over one connection (bench/ftpupload.py) and lftp's parallel mirror (`mirror -R
// -P4`) in the same run. The counters ratio_to_lftp (goal: at most 1.3) and
// ratio_to_ftplib are the figures to watch; run with --benchmark_repetitions=5 for
// medians. A server that keeps each file one byte short must still fail the upload with
// Truncated: the benchmark stops with an error otherwise.
#include "platform/ftpclient.h"
#include "support/ftpserver.h"
#include "support/ftpservers.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <random>

namespace {

using namespace stelvane;
using testing::FtpTestServer;
namespace fs = std::filesystem;

struct Site {
    QTemporaryDir dir;
    fs::path local, serverRoot;
    std::vector<std::string> pages, pictures; // names in the site folder and in images
    long long bytes = 0;

    Site(int pageCount, int pictureCount, std::size_t pictureSize) {
        local = fs::path(dir.path().toStdString()) / "site";
        serverRoot = fs::path(dir.path().toStdString()) / "server";
        fs::create_directories(local / "images");
        fs::create_directories(serverRoot);
        std::mt19937 random(7);
        auto write = [&](const fs::path& path, std::size_t size) {
            std::string bytes(size, '\0');
            for (char& c : bytes)
                c = char(random() % 96 + 32);
            std::ofstream(path, std::ios::binary) << bytes;
            this->bytes += (long long)size;
        };
        for (int n = 1; n <= pageCount; ++n) {
            for (const auto& [name, size] : {std::pair{"page" + std::to_string(n) + ".html", 8000},
                                             std::pair{std::to_string(n) + ".css", 1500},
                                             std::pair{std::to_string(n) + ".js", 4000}}) {
                write(local / name, std::size_t(size));
                pages.push_back(name);
            }
        }
        write(local / "zato.js", 30000);
        pages.push_back("zato.js");
        for (int n = 1; n <= pictureCount; ++n) {
            const std::string name = "picture" + std::to_string(n) + ".jpg";
            write(local / "images" / name, pictureSize);
            pictures.push_back(name);
        }
    }
};

// Where a server takes the three uploads: its address, its login and the folder below its
// root that the login may write in ("" for the root).
struct Target {
    std::string address, user, password, base;
    fs::path root; // the served folder
    std::string below(const std::string& folder) const { return base.empty() ? folder : base + "/" + folder; }

    // Fresh, empty folders for each upload (the lftp one is made by its mirror); open to
    // every account, as vsftpd's anonymous one writes as "daemon".
    void clear() const {
        for (const char* folder : {"ours", "ftplib", "lftp"})
            fs::remove_all(root / below(folder));
        for (const char* folder : {"ours/images", "ftplib/images"}) {
            fs::create_directories(root / below(folder));
            for (fs::path p = root / below(folder); p != root / base && p != root; p = p.parent_path())
                fs::permissions(p, fs::perms::all);
        }
    }
};

std::vector<FtpUpload> Uploads(const fs::path& folder, const std::vector<std::string>& names) {
    std::vector<FtpUpload> uploads;
    for (const auto& name : names)
        uploads.push_back({(folder / name).string(), name});
    return uploads;
}

void UploadWithTheClient(const Site& site, const Target& target) {
    // A pump as the progress dialog has one: the client then waits in steps of 50 ms.
    FtpClient client({target.address, target.user, target.password, true, {}}, [] { return true; });
    client.connect();
    client.changeDir("/");
    if (!target.base.empty()) client.changeDir(target.base);
    client.changeDir("ours");
    client.storeFiles(Uploads(site.local, site.pages), {}, {});
    client.changeDir("images");
    client.storeFiles(Uploads(site.local / "images", site.pictures), {}, {});
    client.changeDir("..");
}

// The seconds ftplib took, as it measured them (from connecting to the last file).
double UploadWithFtplib(const Site& site, const Target& target) {
    QProcess python;
    python.start("/usr/bin/python3",
                 {QString::fromStdString(std::string(STELVANE_SOURCE_DIR) + "/bench/ftpupload.py"),
                  QString::fromStdString(target.address)});
    std::string input = target.user + "\n" + target.password + "\n";
    auto line = [&](const std::string& folder, const fs::path& file) {
        input.append("/").append(target.below(folder)).append("\t").append(file.string()).append("\n");
    };
    for (const auto& name : site.pages)
        line("ftplib", site.local / name);
    for (const auto& name : site.pictures)
        line("ftplib/images", site.local / "images" / name);
    python.write(input.c_str());
    python.closeWriteChannel();
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        throw std::runtime_error("ftplib failed: " + python.readAllStandardError().toStdString());
    return python.readAllStandardOutput().trimmed().toDouble();
}

// The seconds lftp's parallel mirror of the site folder took, start to end.
double UploadWithLftp(const Site& site, const Target& target) {
    const std::string port = target.address.substr(target.address.rfind(':') + 1);
    const std::string script = "set ftp:ssl-allow no; set net:max-retries 1; set mirror:parallel-directories no; open -u " +
                               target.user + "," + target.password + " -p " + port +
                               " 127.0.0.1; mirror -R -P4 --no-perms " + site.local.string() + " /" +
                               target.below("lftp") + "; quit";
    QProcess lftp;
    QElapsedTimer timer;
    timer.start();
    lftp.start("/usr/bin/lftp", {"-c", QString::fromStdString(script)});
    if (!lftp.waitForFinished(600000) || lftp.exitCode() != 0)
        throw std::runtime_error("lftp failed: " + lftp.readAllStandardError().toStdString());
    return double(timer.nsecsElapsed()) / 1e9;
}

// The short-storing server: the upload must fail with Truncated, naming a file.
void ExpectTruncated(const Site& site) {
    QTemporaryDir dir;
    fs::create_directories(fs::path(dir.path().toStdString()) / "ours" / "images");
    testing::FtpServerOptions options;
    options.storeShort = true;
    FtpTestServer server(dir.path().toStdString(), options);
    try {
        UploadWithTheClient(site, {server.address(), FtpTestServer::kUser, FtpTestServer::kPassword, "", {}});
    } catch (const FtpError& e) {
        if (e.failure() == FtpFailure::Truncated) return;
        throw std::runtime_error(std::string("the short-storing server failed otherwise: ") + e.what());
    }
    throw std::runtime_error("the short-storing server's upload was taken as whole");
}

void UploadBesidePeers(benchmark::State& state, const Site& site, const Target& target) {
    const bool lftp = fs::exists("/usr/bin/lftp");
    if (!lftp) {
        state.SkipWithError("lftp is not installed (scripts/install-deps.sh --tests)");
        return;
    }
    double oursTotal = 0, ftplibTotal = 0, lftpTotal = 0;
    for (auto _ : state) {
        target.clear();
        ftplibTotal += UploadWithFtplib(site, target);
        lftpTotal += UploadWithLftp(site, target);
        QElapsedTimer timer;
        timer.start();
        UploadWithTheClient(site, target);
        const double oursSeconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(oursSeconds);
        oursTotal += oursSeconds;
    }
    state.counters["files"] = double(site.pages.size() + site.pictures.size());
    state.counters["site_bytes"] = double(site.bytes);
    state.counters["ftplib_ms"] = ftplibTotal * 1000.0 / double(state.iterations());
    state.counters["lftp_ms"] = lftpTotal * 1000.0 / double(state.iterations());
    state.counters["ratio_to_ftplib"] = ftplibTotal > 0 ? oursTotal / ftplibTotal : 0.0;
    state.counters["ratio_to_lftp"] = lftpTotal > 0 ? oursTotal / lftpTotal : 0.0;
}

void UploadToPyftpdlib(benchmark::State& state, int pages, int pictures, std::size_t pictureSize) {
    if (const std::string why = FtpTestServer::unavailableReason(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Site site(pages, pictures, pictureSize);
    try {
        ExpectTruncated(site);
        FtpTestServer server(site.serverRoot.string());
        UploadBesidePeers(state, site,
                          {server.address(), FtpTestServer::kUser, FtpTestServer::kPassword, "", site.serverRoot});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void UploadToVsftpd(benchmark::State& state, int pages, int pictures, std::size_t pictureSize) {
    using testing::DebianFtp;
    using testing::DebianFtpServer;
    if (const std::string why = DebianFtpServer::unavailableReason(DebianFtp::Vsftpd); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Site site(pages, pictures, pictureSize);
    try {
        DebianFtpServer server(DebianFtp::Vsftpd, site.serverRoot.string());
        UploadBesidePeers(state, site,
                          {server.address(), server.user(), server.password(), server.writableFolder(),
                           site.serverRoot});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// 200 files: 60 pages, their style sheets and scripts, the shared script, 19 pictures.
void BM_Upload200SmallFiles(benchmark::State& state) {
    UploadToPyftpdlib(state, 60, 19, 25000);
}
BENCHMARK(BM_Upload200SmallFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// 3021 files, 44 MB: 1000 pages with theirs, the shared script and 20 pictures.
void BM_Upload1000PageSite(benchmark::State& state) {
    UploadToPyftpdlib(state, 1000, 20, std::size_t(1536) * 1024);
}
BENCHMARK(BM_Upload1000PageSite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Upload1000PageSiteToVsftpd(benchmark::State& state) {
    UploadToVsftpd(state, 1000, 20, std::size_t(1536) * 1024);
}
BENCHMARK(BM_Upload1000PageSiteToVsftpd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
