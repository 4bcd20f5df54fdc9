// A small FTP client over libcurl for the site upload. libcurl keeps no folder between
// transfers, so the client keeps its own remote folder and builds every request from it
// as an absolute path. The session starts in the folder the server logs the user into
// (its answer to PWD), which is rarely "/" on a server that does not shut its users in
// their home folder. Files always travel in binary, so what arrives is byte for byte what
// was written; several files of a folder travel at once on a few connections, and their
// sizes on the server are read back from the folder's listing. The client asks for TLS
// where the server offers it and goes on in plain FTP where it does not, unless the caller
// requires TLS: then a server that no longer offers it is left before the user name and
// the password are sent. TLS stays at version 1.2: the common
// servers (vsftpd and proftpd by default) require the data connections to resume the
// control connection's session, which libcurl only does with TLS 1.2 session ids. A
// certificate the system does not trust is shown to the caller, who may trust it for
// the session; the connection is then held to that very certificate.
//
// Every request runs through libcurl's multi interface; while it waits, the client calls
// the pump it was given (the progress dialog handles its window events there) and stops
// the request when the pump answers false.
//
// A server is not trusted to behave: a listing longer than a fixed bound ends the request,
// a server that makes no progress for a while (no request finished, no byte of a file
// taken) ends the request, whatever it drips meanwhile; a session whose bytes (files sent,
// replies and listings received) stay under a floor over a window of the server's time
// ends too, however its requests are cut; and a passive reply naming another host is not
// followed (the data connection always goes to the server's own address).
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
    Truncated,       // the server holds another size than the file sent
    Untrusted,       // the server's certificate was not trusted
    TlsRefused,      // TLS was required and the server does not offer it
    Other,
};

class FtpError : public std::runtime_error {
public:
    FtpError(FtpFailure failure, const std::string& message, std::string serverReply = {})
        : std::runtime_error(message), failure_(failure), serverReply_(std::move(serverReply)) {}

    FtpFailure failure() const { return failure_; }
    // The server's last reply line when it was an error reply (4xx, 5xx), printable
    // characters only; empty otherwise.
    const std::string& serverReply() const { return serverReply_; }

private:
    FtpFailure failure_;
    std::string serverReply_;
};

// The bounds a server is held to.
struct FtpLimits {
    std::size_t listingBytes = std::size_t(8) << 20;
    // A request ends once the server has made no progress for this long: progress is the
    // request's end or bytes of a file taken, never a reply or a listing dripped.
    std::chrono::milliseconds stall{std::chrono::seconds(60)};
    // A file transfer slower than `transferFloor` bytes a second for `floorWindow` ends.
    long long transferFloor = 1024;
    // The whole session ends once it moved fewer than `sessionFloor` bytes over the last
    // `floorWindow` of time spent waiting on the server. Replies of a far server arrive at
    // its round-trip pace and weigh little, so this floor stays far below the transfer's.
    long long sessionFloor = 1024;
    std::chrono::milliseconds floorWindow{std::chrono::seconds(60)};
    // The data connections at once (each with its own login); fewer when the server
    // refuses more.
    int connections = 4;
};

// The names of an NLST listing: one a line (LF or CR LF), a "folder/" prefix dropped, empty
// lines and the entries "." and ".." skipped.
std::vector<std::string> ParseNameListing(const std::string& body);

// One entry of a folder listing with its size (-1 when the listing gives none).
struct FtpEntry {
    std::string name;
    long long size = -1;
    bool folder = false;
};
// An MLSD listing (RFC 3659 facts, "type=file;size=12; name"); "." and ".." skipped.
std::vector<FtpEntry> ParseMachineListing(const std::string& body);
// A LIST listing in the Unix "ls -l" form most servers give ("-rw-r--r-- 1 o g 12 Jan 1
// 2024 name"); lines of another form give a name only when they are a bare name.
std::vector<FtpEntry> ParseLongListing(const std::string& body);

// A reply line of the server as it can be shown: its line end and control characters
// removed, cut to a length a message box holds.
std::string ShowableReply(const std::string& line);
// Whether a reply line is an error reply (a 4xx or 5xx code), the only kind a message quotes.
bool IsErrorReply(const std::string& line);

// A server certificate the system does not trust, as the user is shown it.
struct FtpCertificate {
    std::string subject;
    std::string issuer;
    std::string sha256; // the fingerprint of its DER bytes, "AB:CD:..."
    std::string pem;
};
// SHA-256 fingerprint of a PEM certificate ("" when it is not one).
std::string CertificateFingerprint(const std::string& pem);

struct FtpLogin {
    std::string host; // "name" or "name:port" ("[v6 address]:port"); port 21 by default
    std::string user;
    std::string password;
    // false: active transfers (the server connects back), in plain FTP only: under TLS
    // libcurl cannot open an active data connection, and they are passive.
    bool passive = true;
    // Asked when the server's certificate is not trusted by the system: true trusts it
    // for this session. Without it such a server is refused.
    std::function<bool(const FtpCertificate&)> trustCertificate;
    // A server that once used TLS must keep doing so: without TLS nothing is sent past
    // AUTH (TlsRefused).
    bool requireTls = false;
};

// One file to store: its native path and its name in the current folder.
struct FtpUpload {
    std::string nativePath;
    std::string name;
};

// The BLAKE2b-256 digest of bytes, as hex, fed piece by piece.
class ContentDigest {
public:
    ContentDigest();
    ~ContentDigest();
    ContentDigest(const ContentDigest&) = delete;
    ContentDigest& operator=(const ContentDigest&) = delete;
    void add(const void* data, std::size_t size);
    // The digest of what was added; nothing may be added after.
    std::string hex();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The authorities the client trusts in place of the system's when set (a PEM file): the
// tests' own authority. Read once per client.
constexpr const char* kFtpAuthoritiesVariable = "STELVANE_FTP_CA_FILE";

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

    // Connects and logs in; the current folder becomes the login folder. FtpError on
    // failure (no server, refused login, TLS required and not offered).
    void connect();
    // Whether the session runs under TLS (known once connected).
    bool usesTls() const;
    // Enters "/", ".", ".." or a folder of the current folder and lists the names it holds;
    // the current folder changes only when both succeed. One listing a folder: MLSD where
    // the server has it, else LIST, so that the sizes come with the names (`entries`).
    std::vector<std::string> changeDir(const std::string& folder);
    // The entries of the last listing, with their sizes where the server gave them.
    const std::vector<FtpEntry>& entries() const { return entries_; }
    // Makes a folder in the current folder; false when the server refuses.
    bool makeDir(const std::string& name);
    // The size of a file of the current folder, -1 when the server gives none.
    long long remoteSize(const std::string& name);
    // Stores a local file (native path) under the name in the current folder, replacing
    // one of that name. FtpError unless the server confirmed the whole file and, where it
    // gives sizes, holds it at its size (Truncated). `sent` hears the bytes sent so far,
    // before each pump.
    void storeFile(const std::string& nativePath, const std::string& name,
                   const std::function<void(long long)>& sent = {});
    // Stores files into the current folder, up to `connections` at once, then reads their
    // sizes from one listing of the folder (`entries` is then that listing). `starting`
    // hears each file as its transfer starts; `sent` the bytes of the files sent so far,
    // before each pump; `stored` each file, in their order, once the listing shows the
    // server holds it at its size, with the digest of the bytes sent. FtpError once the
    // transfers under way end after a failure (no new one starts); `failedFile` is then
    // the first file that failed. Truncated names the file held at another size.
    void storeFiles(const std::vector<FtpUpload>& files, const std::function<void(long long)>& sent,
                    const std::function<void(std::size_t index, const std::string& digest)>& stored,
                    const std::function<void(std::size_t index)>& starting = {});
    // The index in the last storeFiles of the file whose failure it reported; npos when
    // the failure was no one file's.
    std::size_t failedFile() const { return failedFile_; }

    // The current folder as an absolute path ("/", "/www/site").
    std::string currentFolder() const;

private:
    struct Session;
    std::unique_ptr<Session> session_;
    std::vector<std::string> folder_; // segments below "/"
    std::vector<FtpEntry> entries_;
    std::size_t failedFile_ = std::size_t(-1);
    bool verifyEach_ = false; // sizes by SIZE, not by the folder's listing
};

} // namespace stelvane
