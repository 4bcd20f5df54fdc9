// Upload speed: two sites (200 small files; a 1000-page site of 3021 files and 44 MB, at
// the sizes the generator writes) sent to a loopback FTP server by the client the publish
// run uses, beside Python's ftplib storing the same files over one connection in the same
// run (bench/ftpupload.py). The counter ratio_to_ftplib is the figure to watch; run with
// --benchmark_repetitions=5 for medians.
#include "platform/ftpclient.h"
#include "support/ftpserver.h"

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
        for (const char* target : {"ours/images", "ftplib/images"})
            fs::create_directories(serverRoot / target);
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

void UploadWithTheClient(const Site& site, const FtpTestServer& server) {
    // A pump as the progress dialog has one: the client then waits in steps of 50 ms.
    FtpClient client({server.address(), FtpTestServer::kUser, FtpTestServer::kPassword, true, {}},
                     [] { return true; });
    client.connect();
    client.changeDir("/");
    client.changeDir("ours");
    for (const auto& name : site.pages)
        client.storeFile((site.local / name).string(), name);
    client.changeDir("images");
    for (const auto& name : site.pictures)
        client.storeFile((site.local / "images" / name).string(), name);
    client.changeDir("..");
}

// The seconds ftplib took, as it measured them (from connecting to the last file).
double UploadWithFtplib(const Site& site, const FtpTestServer& server) {
    QProcess python;
    python.start("/usr/bin/python3",
                 {QString::fromStdString(std::string(STELVANE_SOURCE_DIR) + "/bench/ftpupload.py"),
                  QString::fromStdString(server.address())});
    std::string input = std::string(FtpTestServer::kUser) + "\n" + FtpTestServer::kPassword + "\n";
    for (const auto& name : site.pages)
        input += "/ftplib\t" + (site.local / name).string() + "\n";
    for (const auto& name : site.pictures)
        input += "/ftplib/images\t" + (site.local / "images" / name).string() + "\n";
    python.write(input.c_str());
    python.closeWriteChannel();
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        throw std::runtime_error("ftplib failed: " + python.readAllStandardError().toStdString());
    return python.readAllStandardOutput().trimmed().toDouble();
}

void UploadBesideFtplib(benchmark::State& state, int pages, int pictures, std::size_t pictureSize) {
    if (const std::string why = FtpTestServer::unavailableReason(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Site site(pages, pictures, pictureSize);
    FtpTestServer server(site.serverRoot.string());
    double oursTotal = 0, ftplibTotal = 0;
    for (auto _ : state) {
        const double ftplibSeconds = UploadWithFtplib(site, server);
        QElapsedTimer timer;
        timer.start();
        UploadWithTheClient(site, server);
        const double oursSeconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(oursSeconds);
        oursTotal += oursSeconds;
        ftplibTotal += ftplibSeconds;
    }
    state.counters["files"] = double(site.pages.size() + site.pictures.size());
    state.counters["site_bytes"] = double(site.bytes);
    state.counters["ftplib_ms"] = ftplibTotal * 1000.0 / double(state.iterations());
    state.counters["ratio_to_ftplib"] = ftplibTotal > 0 ? oursTotal / ftplibTotal : 0.0;
}

// 200 files: 60 pages, their style sheets and scripts, the shared script, 19 pictures.
void BM_Upload200SmallFiles(benchmark::State& state) {
    UploadBesideFtplib(state, 60, 19, 25000);
}
BENCHMARK(BM_Upload200SmallFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// 3021 files, 44 MB: 1000 pages with theirs, the shared script and 20 pictures.
void BM_Upload1000PageSite(benchmark::State& state) {
    UploadBesideFtplib(state, 1000, 20, std::size_t(1536) * 1024);
}
BENCHMARK(BM_Upload1000PageSite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
