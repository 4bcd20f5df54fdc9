// Re-uploading a site where nothing changed: the 1000-page sample project published (3000
// and more files, its pictures in images/), uploaded once, then uploaded again by the
// publish run's upload step, beside Debian's lftp mirroring the same site folder to the
// same loopback server (`mirror -R`, which compares one listing per folder with the local
// files), also after a first mirror. Nothing is sent by either. The counter
// ratio_to_lftp is the figure to watch (goal: at most 1.5); run with
// --benchmark_repetitions=5 for medians.
#include "generator/publication.h"
#include "generator/publishrun.h"
#include "platform/paths.h"
#include "support/benchproject.h"
#include "support/ftpserver.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using namespace stelvane;
using namespace stelvane::bench;
using testing::FtpTestServer;

// The upload's view: no window, and a pump that lets everything go on.
class NoView : public PublishView {};

// Mirrors the site folder to /lftp on the server; the seconds it took, start to end.
double MirrorWithLftp(const fs::path& site, const FtpTestServer& server) {
    QProcess lftp;
    const std::string script = "set ftp:ssl-allow no; set net:max-retries 1; open -u " +
                               std::string(FtpTestServer::kUser) + "," + FtpTestServer::kPassword +
                               " -p " + std::to_string(server.port()) + " 127.0.0.1; mirror -R --no-perms " +
                               site.string() + " /lftp; quit";
    const auto start = std::chrono::steady_clock::now();
    lftp.start("/usr/bin/lftp", {"-c", QString::fromStdString(script)});
    if (!lftp.waitForFinished(600000) || lftp.exitCode() != 0)
        throw std::runtime_error("lftp failed: " + lftp.readAllStandardError().toStdString());
    return secondsSince(start);
}

void BM_ReuploadUnchanged1000PageSite(benchmark::State& state) {
    if (const std::string why = FtpTestServer::unavailableReason(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (!fs::exists("/usr/bin/lftp")) {
        state.SkipWithError("lftp is not installed (scripts/install-deps.sh --tests)");
        return;
    }
    BenchProject project(1000);
    QTemporaryDir dir;
    const fs::path site = fs::path(dir.path().toStdString()) / "site";
    const fs::path serverRoot = fs::path(dir.path().toStdString()) / "server";
    fs::create_directories(serverRoot);
    project.publish(site);
    FtpTestServer server(serverRoot.string());

    Publication publication;
    publication.PublishFolder = toWindowsPath(site);
    publication.PublishSiteName = "site";
    publication.PublishUploadFtp = true;
    publication.FtpHost = server.address();
    publication.FtpUser = FtpTestServer::kUser;
    publication.FtpPassword = FtpTestServer::kPassword;
    publication.FtpDestinationFolder = "ours";
    for (auto [target, sub] : {std::pair{&PublishSettings::PublishSoundsFolder, "sounds"},
                               {&PublishSettings::PublishVideosFolder, "videos"},
                               {&PublishSettings::PublishImagesFolder, "images"},
                               {&PublishSettings::PublishTextsFolder, "texts"}})
        publication.generation.*target = toWindowsPath(site / sub);
    NoView view;
    auto upload = [&] {
        Publication p = publication; // the run rewrites its destination folder
        if (!UploadSite(project.ws(), p, view)) throw std::runtime_error("the upload failed");
    };
    upload(); // the first upload, which sends everything and records it
    MirrorWithLftp(site, server);

    double ours = 0, lftp = 0;
    for (auto _ : state) {
        lftp += MirrorWithLftp(site, server);
        const auto start = std::chrono::steady_clock::now();
        upload();
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        ours += seconds;
    }
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(site))
        files += entry.is_regular_file();
    state.counters["files"] = double(files);
    state.counters["lftp_ms"] = lftp * 1000.0 / double(state.iterations());
    state.counters["ratio_to_lftp"] = lftp > 0 ? ours / lftp : 0.0;
}
BENCHMARK(BM_ReuploadUnchanged1000PageSite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
