// Debian's own FTP servers for the upload tests: vsftpd, proftpd (with mod_tls) and
// pure-ftpd, unpacked by scripts/install-deps.sh --tests into tests/ftp-servers (they
// conflict with each other as packages, so none is installed), each started here on a free
// loopback port with a configuration written for the test, in plain FTP or with explicit
// TLS, serving a folder the caller owns. Beside them, the certificates the TLS tests use,
// made with openssl: a test authority with a certificate it signed for 127.0.0.1, and a
// self-signed one.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QProcess;
class QTemporaryDir;

namespace stelvane::testing {

enum class DebianFtp { Vsftpd, Proftpd, PureFtpd };
const char* NameOf(DebianFtp kind);

// A certificate and its key, PEM files.
struct CertificateFiles {
    std::string certificate;
    std::string key;
};

class TestCertificates {
public:
    // Makes them in `folder` (native path); std::runtime_error when openssl fails.
    explicit TestCertificates(const std::string& folder);

    std::string authority;      // the test authority's certificate
    CertificateFiles signedByAuthority;
    CertificateFiles selfSigned;
    CertificateFiles otherSelfSigned; // another key and subject, as a replaced certificate

    // A certificate's SHA-256 fingerprint as openssl prints it ("AB:CD:...").
    static std::string fingerprint(const std::string& certificateFile);
    // Its subject and issuer as openssl prints them on one line.
    static std::string subject(const std::string& certificateFile);
};

class DebianFtpServer {
public:
    // Empty when the server can run here, else why not (the tests fail with it).
    static std::string unavailableReason(DebianFtp kind);

    // Starts the server on `nativeRoot`, with explicit TLS when a certificate is given
    // (then every login and transfer must be encrypted); std::runtime_error when it does
    // not come up. vsftpd alone can leave its users out of the folder it serves
    // (`shutIn` false, as a stock vsftpd leaves its local users): it then runs as "nobody",
    // the login starts in `nativeRoot` and "/" is the machine's own root.
    DebianFtpServer(DebianFtp kind, const std::string& nativeRoot, const CertificateFiles& tls = {},
                    bool shutIn = true);
    ~DebianFtpServer();

    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // The login: vsftpd run as the launching user serves anonymous users only.
    std::string user() const;
    std::string password() const;
    // The folder below the root where that login may write ("" for the root itself).
    std::string writableFolder() const;

private:
    void writeConfiguration(const std::string& nativeRoot, const CertificateFiles& tls, bool shutIn);
    bool start();

    DebianFtp kind_;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<QProcess> process_;
    std::string program_;
    std::vector<std::string> arguments_;
    int port_ = 0;
};

} // namespace stelvane::testing
