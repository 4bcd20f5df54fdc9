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
// The password goes to libcurl only as the login's password: never into an address, a
// message or a log.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace stelvane {

class FtpError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    explicit FtpClient(FtpLogin login, Pump pump = {});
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
