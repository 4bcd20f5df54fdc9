// The FTP client against the servers a Linux user meets, Debian's own vsftpd, proftpd and
// pure-ftpd, started on loopback: a site of several files and folders arrives byte for byte
// in plain FTP and with explicit TLS (vsftpd with its default require_ssl_reuse, which
// refuses a data connection that does not resume the control connection's session). A
// certificate of the tests' authority is trusted through that authority; a self-signed
// one is shown to the caller with its subject, issuer and fingerprint, and opens the
// connection only when trusted.
#include "platform/ftpclient.h"
#include "support/ftpservers.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <sstream>

namespace stelvane {
namespace {

using testing::CertificateFiles;
using testing::DebianFtp;
using testing::DebianFtpServer;
using testing::TestCertificates;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The authorities of the client for the test's life.
class Authorities {
public:
    explicit Authorities(const std::string& file) {
        if (file.empty())
            ::unsetenv(kFtpAuthoritiesVariable);
        else
            ::setenv(kFtpAuthoritiesVariable, file.c_str(), 1);
    }
    ~Authorities() { ::unsetenv(kFtpAuthoritiesVariable); }
};

class FtpDebianTest : public ::testing::TestWithParam<DebianFtp> {
protected:
    void SetUp() override {
        const std::string why = DebianFtpServer::unavailableReason(GetParam());
        // A missing server is a fault of the machine, never a test passed.
        if (!why.empty()) FAIL() << why;
        const fs::path base = dir.path().toStdString();
        local = base / "local";
        fs::create_directories(local);
        fs::create_directories(base / "certificates");
        certificates = std::make_unique<TestCertificates>((base / "certificates").string());
        // Eight files, two of them large, so that many data connections follow each other.
        for (int i = 0; i < 8; ++i) {
            std::string bytes;
            const std::size_t size = i % 4 == 0 ? std::size_t(1) << 20 : 5000 + i;
            for (std::size_t k = 0; k < size; ++k)
                bytes += char((k * 31 + i) % 256);
            std::ofstream(local / ("file" + std::to_string(i) + ".bin"), std::ios::binary) << bytes;
        }
    }

    fs::path freshRoot(const std::string& name) {
        const fs::path root = fs::path(dir.path().toStdString()) / name;
        fs::create_directories(root);
        return root;
    }

    // Sends the files into a new folder "site" and its folder "images"; checks they arrived.
    void uploadSite(FtpClient& client, const DebianFtpServer& server, fs::path root) {
        client.connect();
        client.changeDir("/");
        if (!server.writableFolder().empty()) {
            client.changeDir(server.writableFolder());
            root /= server.writableFolder();
        }
        EXPECT_TRUE(client.makeDir("site"));
        client.changeDir("site");
        EXPECT_TRUE(client.makeDir("images"));
        for (int i = 0; i < 8; ++i) {
            if (i == 4) client.changeDir("images");
            const std::string name = "file" + std::to_string(i) + ".bin";
            client.storeFile((local / name).string(), name);
            EXPECT_EQ(client.remoteSize(name), (long long)fs::file_size(local / name));
        }
        EXPECT_EQ(client.changeDir("..").size(), 5u); // four files and the folder
        // One listing gives every size (MLSD, or LIST on vsftpd).
        for (const FtpEntry& entry : client.entries()) {
            if (!entry.folder) {
                EXPECT_EQ(entry.size, (long long)fs::file_size(local / entry.name)) << entry.name;
            }
        }
        for (int i = 0; i < 8; ++i) {
            const std::string name = "file" + std::to_string(i) + ".bin";
            const fs::path there = root / "site" / (i >= 4 ? "images/" : "") / name;
            EXPECT_TRUE(ReadAll(there) == ReadAll(local / name)) << there;
        }
    }

    FtpLogin login(const DebianFtpServer& server) const {
        return {server.address(), server.user(), server.password(), true, {}};
    }

    QTemporaryDir dir;
    fs::path local;
    std::unique_ptr<TestCertificates> certificates;
};

TEST_P(FtpDebianTest, ASiteArrivesWholeInPlainFtpAndWithTls) {
    struct Case {
        const char* name;
        bool tls;
        bool passive;
    };
    for (const Case c : {Case{"plain, passive", false, true}, Case{"plain, active", false, false},
                         Case{"TLS, passive", true, true}, Case{"TLS, active", true, false}}) {
        SCOPED_TRACE(c.name);
        const fs::path root = freshRoot(std::string("root ") + c.name);
        const Authorities authorities(certificates->authority);
        DebianFtpServer server(GetParam(), root.string(),
                               c.tls ? certificates->signedByAuthority : CertificateFiles{});
        FtpLogin l = login(server);
        l.passive = c.passive;
        bool asked = false;
        l.trustCertificate = [&](const FtpCertificate&) { return asked = true; };
        FtpClient client(l);
        uploadSite(client, server, root);
        EXPECT_FALSE(asked) << "a certificate of a trusted authority was questioned";
    }
}

TEST_P(FtpDebianTest, AnUntrustedCertificateIsShownAndOpensOnlyWhenTrusted) {
    const std::string file = certificates->selfSigned.certificate;
    for (const bool trust : {false, true}) {
        SCOPED_TRACE(trust ? "trusted" : "refused");
        const fs::path root = freshRoot(trust ? "trusted" : "refused");
        DebianFtpServer server(GetParam(), root.string(), certificates->selfSigned);
        FtpLogin l = login(server);
        std::vector<FtpCertificate> shown;
        l.trustCertificate = [&](const FtpCertificate& certificate) {
            shown.push_back(certificate);
            return trust;
        };
        FtpClient client(l);
        if (trust) {
            uploadSite(client, server, root);
        } else {
            try {
                client.connect();
                ADD_FAILURE() << "logged in over a refused certificate";
            } catch (const FtpError& e) {
                EXPECT_EQ(int(e.failure()), int(FtpFailure::Untrusted)) << e.what();
                EXPECT_NE(std::string(e.what()).find(TestCertificates::fingerprint(file)),
                          std::string::npos)
                    << e.what();
            }
            EXPECT_FALSE(fs::exists(root / server.writableFolder() / "site"));
        }
        ASSERT_EQ(shown.size(), 1u); // once a session, not once a connection
        EXPECT_EQ(shown[0].sha256, TestCertificates::fingerprint(file));
        EXPECT_EQ(shown[0].sha256, CertificateFingerprint(shown[0].pem));
        for (const char* part : {"ftp.example.test", "Example host"}) {
            EXPECT_NE(shown[0].subject.find(part), std::string::npos) << shown[0].subject;
            EXPECT_NE(shown[0].issuer.find(part), std::string::npos) << shown[0].issuer;
        }
    }
}

TEST_P(FtpDebianTest, AnAuthorityTheSystemDoesNotKnowIsAskedAbout) {
    // The system's authorities, not the tests': the test authority's certificate is
    // untrusted there too, and a client that trusted a certificate holds the session to it.
    const fs::path root = freshRoot("root");
    DebianFtpServer server(GetParam(), root.string(), certificates->signedByAuthority);
    FtpLogin l = login(server);
    int asked = 0;
    l.trustCertificate = [&](const FtpCertificate& c) {
        ++asked;
        EXPECT_EQ(c.sha256, TestCertificates::fingerprint(certificates->signedByAuthority.certificate));
        return true;
    };
    FtpClient client(l);
    uploadSite(client, server, root);
    EXPECT_EQ(asked, 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpDebianTest,
                         ::testing::Values(DebianFtp::Vsftpd, DebianFtp::Proftpd, DebianFtp::PureFtpd),
                         [](const auto& info) {
                             std::string name = testing::NameOf(info.param);
                             std::erase(name, '-');
                             return name;
                         });

} // namespace
} // namespace stelvane
