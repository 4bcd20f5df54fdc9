// A small FTP client over libcurl for the site upload. libcurl keeps no folder between
// transfers, so the client keeps its own remote folder and builds every request from it
// as an absolute path; one connection serves the whole session. Files always travel in
// binary, so what arrives is byte for byte what was written. The client asks for TLS
// where the server offers it and goes on in plain FTP where it does not.
//
// Every request runs through libcurl's multi interface; while it waits, the client calls
// the pump it was given (the progress dialog handles its window events there) and stops
// the request when the pump answers false.
//
// A server is not trusted to behave: a listing longer than a fixed bound ends the request,
// every request has an overall deadline (a server that drips its answer or stops answering
// cannot hold the upload), and a passive reply naming another host is not followed (the
// data connection always goes to the server's own address).
//
// The password goes to libcurl only as the login's password: never into an address, a
// message or a log.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace stelvane {

// What went wrong, so that the message shown can say it in the user's language.
enum class FtpFailure {
    Unreachable,     // no server answers at the address
    LoginRefused,    // the server refused the user name or the password
    TimedOut,        // the server stopped answering, or answered too slowly
    ListingTooLarge, // a folder listing went past the bound
    ConnectionLost,  // the server closed the connection in the middle
    Refused,         // the server refused the request (its reply says why)
    Stopped,         // the user stopped the run
    LocalFile,       // the local file cannot be read
    BadName,         // a name or an address the client will not send
    Other,
};

class FtpError : public std::runtime_error {
public:
    FtpError(FtpFailure failure, const std::string& message, std::string serverReply = {})
        : std::runtime_error(message), failure_(failure), serverReply_(std::move(serverReply)) {}

    FtpFailure failure() const { return failure_; }
    // The server's last reply line, printable characters only (may be empty).
    const std::string& serverReply() const { return serverReply_; }

private:
    FtpFailure failure_;
    std::string serverReply_;
};

// The bounds a server is held to.
struct FtpLimits {
    std::size_t listingBytes = std::size_t(8) << 20;
    // Each request ends within this time; a file upload gets more for its size (below).
    std::chrono::milliseconds deadline{std::chrono::seconds(50)};
    // The slowest upload rate the deadline of a file allows for (bytes a second).
    long long slowestUploadRate = 32 * 1024;
};

// The names of an NLST listing: one a line (LF or CR LF), a "folder/" prefix dropped, empty
// lines skipped.
std::vector<std::string> ParseNameListing(const std::string& body);

// A reply line of the server as it can be shown: its line end and control characters
// removed, cut to a length a message box holds.
std::string ShowableReply(const std::string& line);

struct FtpLogin {
    std::string host; // "name" or "name:port" ("[v6 address]:port"); port 21 by default
    std::string user;
    std::string password;
    bool passive = true; // false: active transfers (the server connects back)
};

// The host part and the port of a host setting; FtpError when it is not a host name with
// an optional port.
struct FtpAddress {
    std::string host;
    int port = 21;
};
FtpAddress ParseFtpHost(const std::string& setting);

class FtpClient {
public:
    // Called about every 50 ms while a request waits; false stops the request.
    using Pump = std::function<bool()>;

    explicit FtpClient(FtpLogin login, Pump pump = {}, FtpLimits limits = {});
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Connects and logs in. FtpError on failure (no server, refused login).
    void connect();
    // Enters "/", ".." or a folder of the current folder and lists the names it holds;
    // the current folder changes only when both succeed.
    std::vector<std::string> changeDir(const std::string& folder);
    // Makes a folder in the current folder; false when the server refuses.
    bool makeDir(const std::string& name);
    // The size of a file of the current folder, -1 when the server gives none.
    long long remoteSize(const std::string& name);
    // Stores a local file (native path) under the name in the current folder, replacing
    // one of that name. FtpError unless the server confirmed the whole file.
    void storeFile(const std::string& nativePath, const std::string& name);

    // The current folder as an absolute path ("/", "/www/site").
    std::string currentFolder() const;

private:
    struct Session;
    std::unique_ptr<Session> session_;
    std::vector<std::string> folder_; // segments below "/"
};

} // namespace stelvane
