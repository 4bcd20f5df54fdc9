// A real FTP server for the upload tests and the upload benchmark: pyftpdlib run with
// Debian's own python3 on a free loopback port, one user with a password, serving a
// folder the caller owns. The credentials reach it on standard input, never on its
// command line. Options give the server faults the tests need.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QProcess;

namespace stelvane::testing {

struct FtpServerOptions {
    // "folder=rights" below the root, in pyftpdlib's letters ("elr" reads only).
    std::vector<std::string> rights{};
    long long quota = -1;    // bytes of file data before the disk is full
    long long dieAfter = -1; // the server ends once it has received this many bytes
    bool noSize = false;     // SIZE answered as not implemented
    bool noMlsd = false;     // MLSD answered as not implemented (LIST serves)
    long long throttle = -1; // bytes a second the server reads of an upload
    bool storeShort = false; // each file kept one byte short, and confirmed all the same
    long long silentAfter = -1; // the server stops answering once it received this many bytes
    double dripData = -1;       // seconds the server takes for each byte of an upload
    double dripReplies = -1;    // seconds a byte of each reply takes, once logged in
    std::string commandLog{};   // native path of a file that gets each command's name
    int maxConnections = 0;     // connections at once the server takes (0: any number)
};

class FtpTestServer {
public:
    static constexpr const char* kUser = "publisher";
    static constexpr const char* kPassword = "Pa55-w0rd!";

    // Empty when the server can run here, else why not (for a skip message).
    static std::string unavailableReason();

    // Starts serving `nativeRoot`; throws std::runtime_error when it does not come up.
    explicit FtpTestServer(const std::string& nativeRoot, FtpServerOptions options = {});
    ~FtpTestServer();

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    bool running() const;
    // Ends the server and waits for it.
    void stop();

private:
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
};

} // namespace stelvane::testing
