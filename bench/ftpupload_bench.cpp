// Upload speed: a 200-file site (pages, style sheets, page scripts, the shared script and
// pictures, at the sizes the generator writes) sent to a loopback FTP server by the
// client the publish run uses, beside `curl -T` sending the same files over one
// connection in the same run. The counter ratio_to_curl is the figure to watch.
#include "platform/ftpclient.h"
#include "support/ftpserver.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <QCoreApplication>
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

    Site() {
        local = fs::path(dir.path().toStdString()) / "site";
        serverRoot = fs::path(dir.path().toStdString()) / "server";
        fs::create_directories(local / "images");
        for (const char* target : {"ours/images", "curl/images"})
            fs::create_directories(serverRoot / target);
        std::mt19937 random(7);
        auto write = [&](const fs::path& path, std::size_t size) {
            std::string bytes(size, '\0');
            for (char& c : bytes)
                c = char(random() % 96 + 32);
            std::ofstream(path, std::ios::binary) << bytes;
            this->bytes += (long long)size;
        };
        for (int n = 1; n <= 60; ++n) {
            for (const auto& [name, size] : {std::pair{"page" + std::to_string(n) + ".html", 8000},
                                             std::pair{std::to_string(n) + ".css", 1500},
                                             std::pair{std::to_string(n) + ".js", 4000}}) {
                write(local / name, std::size_t(size));
                pages.push_back(name);
            }
        }
        write(local / "zato.js", 30000);
        pages.push_back("zato.js");
        for (int n = 1; n <= 19; ++n) {
            const std::string name = "picture" + std::to_string(n) + ".jpg";
            write(local / "images" / name, 25000);
            pictures.push_back(name);
        }
    }
};

void UploadWithTheClient(const Site& site, const FtpTestServer& server) {
    FtpClient client({server.address(), FtpTestServer::kUser, FtpTestServer::kPassword, true});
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

void UploadWithCurl(const Site& site, const FtpTestServer& server) {
    auto list = [](const std::vector<std::string>& names, const std::string& folder) {
        std::string text = "{";
        for (const auto& name : names)
            text += (text.size() > 1 ? "," : "") + folder + name;
        return QString::fromStdString(text + "}");
    };
    const QString base = QString::fromStdString("ftp://" + server.address() + "/%2Fcurl/");
    QProcess curl;
    curl.setWorkingDirectory(QString::fromStdString(site.local.string()));
    // The credentials go on standard input, as a curl configuration.
    curl.start("curl",
               {"-s", "-S", "--ftp-method", "singlecwd", "-K", "-", "-T", list(site.pages, ""),
                base, "-T", list(site.pictures, "images/"), base + "images/"});
    curl.write(QByteArray("user = \"") + FtpTestServer::kUser + ":" + FtpTestServer::kPassword +
               "\"\n");
    curl.closeWriteChannel();
    if (!curl.waitForFinished(120000) || curl.exitCode() != 0)
        throw std::runtime_error("curl failed: " + curl.readAllStandardError().toStdString());
}

void BM_UploadSiteBesideCurl(benchmark::State& state) {
    if (const std::string why = FtpTestServer::unavailableReason(); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    Site site;
    FtpTestServer server(site.serverRoot.string());
    double oursTotal = 0, curlTotal = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        UploadWithCurl(site, server);
        const double curlSeconds = double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
        UploadWithTheClient(site, server);
        const double oursSeconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(oursSeconds);
        oursTotal += oursSeconds;
        curlTotal += curlSeconds;
    }
    state.counters["files"] = double(site.pages.size() + site.pictures.size());
    state.counters["site_bytes"] = double(site.bytes);
    state.counters["curl_ms"] = curlTotal * 1000.0 / double(state.iterations());
    state.counters["ratio_to_curl"] = curlTotal > 0 ? oursTotal / curlTotal : 0.0;
}
BENCHMARK(BM_UploadSiteBesideCurl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
