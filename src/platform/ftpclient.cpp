#include "platform/ftpclient.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <curl/curl.h>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <sodium.h>
#include <sys/select.h>

namespace stelvane {

namespace {

// A name or address is handed to the server inside commands: a control character
// would end the command and start another.
bool HasControlCharacter(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

void RequirePlainName(const std::string& name) {
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        HasControlCharacter(name))
        throw FtpError(FtpFailure::BadName,
                       "Not a file or folder name for the FTP server: \"" + name + "\"");
}

// A listing is kept up to its bound; past it the request ends (a write callback that
// takes less than it was given stops libcurl).
struct Listing {
    std::string body;
    std::size_t bound = 0;
    bool overflowed = false;
};

// The server's replies: the last one, kept for the message of a failed request, and
// whether the server took AUTH TLS (234).
struct Replies {
    std::string last;
    bool tls = false;
};

// One request at a time on one connection of the session: its handle and what the request
// learns. The store of a file also holds the file, its size and the digest of what was sent.
// Each channel keeps its connection in a multi handle of its own: libcurl resumes, on a data
// connection under TLS, the last session the handle made with the host, which must be its
// own control connection's (a server like vsftpd refuses any other), so a handle never
// takes over the connection of another.
struct Channel {
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    Replies replies;
    Listing listing;
    curl_off_t uploaded = 0; // bytes of the current file sent
    long long* moved = nullptr; // the session's bytes moved, which this request adds to
    long long* sent = nullptr;  // the session's file bytes sent
    std::FILE* file = nullptr;
    long long size = 0;
    std::size_t index = 0;
    std::unique_ptr<ContentDigest> digest;

    Channel() : easy(curl_easy_init()), multi(curl_multi_init()) {}
    ~Channel() {
        closeFile();
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;
    void closeFile() {
        if (file) std::fclose(file);
        file = nullptr;
    }
};

std::size_t CollectListing(char* data, std::size_t size, std::size_t count, void* target) {
    auto& channel = *static_cast<Channel*>(target);
    if (channel.listing.body.size() + size * count > channel.listing.bound) {
        channel.listing.overflowed = true;
        return 0;
    }
    channel.listing.body.append(data, size * count);
    *channel.moved += (long long)(size * count);
    return size * count;
}

// libcurl hands a reply line once it is whole: bytes a server drips count only then.
std::size_t CollectReply(char* data, std::size_t size, std::size_t count, void* target) {
    auto& channel = *static_cast<Channel*>(target);
    *channel.moved += (long long)(size * count);
    std::string line = ShowableReply(std::string(data, size * count));
    if (line.starts_with("234")) channel.replies.tls = true;
    if (!line.empty()) channel.replies.last = std::move(line);
    return size * count;
}

// Without a body libcurl still writes what it learnt (the size) as text: not wanted.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// The file's bytes go into the digest as they are read to be sent: what the record keeps
// is the digest of the very bytes the server took, and the file is read once.
std::size_t ReadFile(char* buffer, std::size_t size, std::size_t count, void* target) {
    auto& channel = *static_cast<Channel*>(target);
    const std::size_t n = std::fread(buffer, size, count, channel.file);
    if (n == 0 && std::ferror(channel.file)) return CURL_READFUNC_ABORT;
    if (channel.digest) channel.digest->add(buffer, n * size);
    return n * size;
}

// The bytes of a file sent so far, which is the progress a stalled server does not make.
int CountSent(void* target, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
    auto& channel = *static_cast<Channel*>(target);
    if (uploaded > channel.uploaded) {
        *channel.moved += (long long)(uploaded - channel.uploaded);
        *channel.sent += (long long)(uploaded - channel.uploaded);
        channel.uploaded = uploaded;
    }
    return 0;
}

// The bytes a session moved over the last window of the time it spent waiting on the
// server (the time the client spends between requests, on a question to the user for
// instance, is not the server's), sampled about every second.
class RateFloor {
public:
    using Duration = std::chrono::steady_clock::duration;
    RateFloor(long long floor, std::chrono::milliseconds window) : floor_(floor), window_(window) {}

    // `spent`: the time waited since the last call; `moved`: the session's bytes so far.
    bool tooSlow(Duration spent, long long moved) {
        if (floor_ <= 0) return false;
        elapsed_ += spent;
        if (samples_.empty() || elapsed_ - samples_.back().first >= std::chrono::seconds(1))
            samples_.emplace_back(elapsed_, moved);
        while (samples_.size() > 1 && elapsed_ - samples_[1].first >= window_)
            samples_.pop_front();
        return elapsed_ - samples_.front().first >= window_ && moved - samples_.front().second < floor_;
    }

private:
    long long floor_;
    Duration window_;
    Duration elapsed_{};
    std::deque<std::pair<Duration, long long>> samples_;
};

// A value of libcurl's certificate fields ("Subject:CN = x"), "" when absent.
std::string CertificateField(const curl_slist* fields, const std::string& name) {
    for (; fields; fields = fields->next) {
        const std::string field = fields->data;
        if (field.starts_with(name + ":")) return field.substr(name.size() + 1);
    }
    return {};
}

// The lines of a listing, without their line ends; empty lines skipped.
std::vector<std::string> ListingLines(const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::vector<std::string> ParseNameListing(const std::string& body) {
    std::vector<std::string> names;
    for (std::string line : ListingLines(body)) {
        // Some servers list "folder/name".
        if (const auto slash = line.rfind('/'); slash != std::string::npos)
            line = line.substr(slash + 1);
        // Some list the folder itself and its parent.
        if (!line.empty() && line != "." && line != "..") names.push_back(line);
    }
    return names;
}

namespace {

long long SizeOf(const std::string& digits) {
    if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(digits);
}

bool IsOwnOrParent(const std::string& name) {
    return name.empty() || name == "." || name == "..";
}

} // namespace

std::vector<FtpEntry> ParseMachineListing(const std::string& body) {
    std::vector<FtpEntry> entries;
    for (const std::string& line : ListingLines(body)) {
        // The facts end at the first space; the name is all that follows it.
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        FtpEntry entry;
        entry.name = line.substr(space + 1);
        std::string type;
        std::size_t start = 0;
        const std::string facts = line.substr(0, space);
        while (start < facts.size()) {
            std::size_t end = facts.find(';', start);
            if (end == std::string::npos) end = facts.size();
            const std::string fact = facts.substr(start, end - start);
            const auto equals = fact.find('=');
            if (equals != std::string::npos) {
                std::string key = fact.substr(0, equals);
                for (char& c : key)
                    c = char(std::tolower((unsigned char)c));
                std::string value = fact.substr(equals + 1);
                if (key == "size") entry.size = SizeOf(value);
                if (key == "type") {
                    for (char& c : value)
                        c = char(std::tolower((unsigned char)c));
                    type = value;
                }
            }
            start = end + 1;
        }
        if (const auto slash = entry.name.rfind('/'); slash != std::string::npos)
            entry.name = entry.name.substr(slash + 1);
        if (type == "cdir" || type == "pdir" || IsOwnOrParent(entry.name)) continue;
        entry.folder = type == "dir";
        if (entry.folder) entry.size = -1;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::vector<FtpEntry> ParseLongListing(const std::string& body) {
    std::vector<FtpEntry> entries;
    for (const std::string& line : ListingLines(body)) {
        if (line.starts_with("total ")) continue;
        // Nine fields: type and rights, links, owner, group, size, month, day, time or
        // year, then the name (which may hold spaces).
        std::vector<std::pair<std::size_t, std::size_t>> fields; // start, end
        std::size_t at = 0;
        while (fields.size() < 8 && at < line.size()) {
            const std::size_t start = line.find_first_not_of(' ', at);
            if (start == std::string::npos) break;
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos) end = line.size();
            fields.emplace_back(start, end);
            at = end;
        }
        const std::size_t nameStart =
            fields.size() == 8 ? line.find_first_not_of(' ', fields[7].second) : std::string::npos;
        const bool unixForm = nameStart != std::string::npos && std::string("-dl").find(line[0]) != std::string::npos;
        FtpEntry entry;
        if (!unixForm) {
            // A bare name, as some servers answer LIST as NLST: no size to tell.
            if (line.find(' ') != std::string::npos) continue;
            entry.name = line;
        } else {
            entry.name = line.substr(nameStart);
            entry.folder = line[0] == 'd';
            if (line[0] == 'l') entry.name = entry.name.substr(0, entry.name.find(" -> "));
            if (line[0] == '-')
                entry.size = SizeOf(line.substr(fields[4].first, fields[4].second - fields[4].first));
        }
        if (const auto slash = entry.name.rfind('/'); slash != std::string::npos)
            entry.name = entry.name.substr(slash + 1);
        if (IsOwnOrParent(entry.name)) continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool IsErrorReply(const std::string& line) {
    return line.size() >= 3 && (line[0] == '4' || line[0] == '5') && std::isdigit((unsigned char)line[1]) &&
           std::isdigit((unsigned char)line[2]) && (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}

std::string CertificateFingerprint(const std::string& pem) {
    const auto begin = pem.find("-----BEGIN CERTIFICATE-----");
    const auto end = pem.find("-----END CERTIFICATE-----");
    if (begin == std::string::npos || end == std::string::npos || end < begin || sodium_init() < 0)
        return {};
    const std::string base64 = pem.substr(begin + 27, end - begin - 27);
    std::string der(base64.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(der.data()), der.size(), base64.data(),
                          base64.size(), " \r\n\t", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        length == 0)
        return {};
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(der.data()), length);
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : digest) {
        if (!text.empty()) text += ':';
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

std::string ShowableReply(const std::string& line) {
    constexpr std::size_t kShownLength = 200;
    std::string shown;
    for (unsigned char c : line) {
        if (shown.size() == kShownLength) break;
        if (c >= 0x20 && c != 0x7F) shown += char(c);
    }
    while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
    return shown;
}

FtpAddress ParseFtpHost(const std::string& setting) {
    FtpAddress address;
    std::string rest = setting;
    auto bad = [&] {
        return FtpError(FtpFailure::BadName, "Not an FTP server address: \"" + setting + "\"");
    };
    if (!rest.empty() && rest.front() == '[') {
        const auto close = rest.find(']');
        if (close == std::string::npos) throw bad();
        address.host = rest.substr(0, close + 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') throw bad();
    } else {
        const auto colon = rest.find(':');
        address.host = rest.substr(0, colon);
        rest = colon == std::string::npos ? "" : rest.substr(colon);
    }
    if (!rest.empty()) {
        const std::string digits = rest.substr(1);
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            throw bad();
        address.port = std::stoi(digits);
        if (address.port < 1 || address.port > 65535) throw bad();
    }
    // The host goes into a request address: nothing that could change what it names.
    if (address.host.empty() || address.host.find_first_of("/\\@?#% ") != std::string::npos ||
        HasControlCharacter(address.host))
        throw bad();
    return address;
}

// The failure a libcurl result stands for.
FtpFailure FailureOf(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return FtpFailure::Unreachable;
    case CURLE_LOGIN_DENIED:
        return FtpFailure::LoginRefused;
    case CURLE_OPERATION_TIMEDOUT:
        return FtpFailure::TimedOut;
    case CURLE_ABORTED_BY_CALLBACK:
        return FtpFailure::Stopped;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
        return FtpFailure::ConnectionLost;
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return FtpFailure::Refused;
    case CURLE_PEER_FAILED_VERIFICATION:
        return FtpFailure::Untrusted;
    case CURLE_USE_SSL_FAILED:
        return FtpFailure::TlsRefused;
    case CURLE_READ_ERROR:
        return FtpFailure::LocalFile;
    default:
        return FtpFailure::Other;
    }
}

struct ContentDigest::State {
    crypto_generichash_state state;
};

ContentDigest::ContentDigest() : state_(std::make_unique<State>()) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
    crypto_generichash_init(&state_->state, nullptr, 0, crypto_generichash_BYTES);
}

ContentDigest::~ContentDigest() = default;

void ContentDigest::add(const void* data, std::size_t size) {
    crypto_generichash_update(&state_->state, static_cast<const unsigned char*>(data), size);
}

std::string ContentDigest::hex() {
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&state_->state, digest, sizeof digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

struct FtpClient::Session {
    using Clock = std::chrono::steady_clock;

    FtpLogin login;
    Pump pump;
    FtpLimits limits;
    std::string base; // "ftp://host:port/"
    Channel main;     // every request but the stores beyond the first at once
    std::vector<std::unique_ptr<Channel>> more; // the other stores at once
    std::string authorities; // a PEM file replacing the system's, "" for the system's
    std::string pinned;      // the certificate trusted for this session (PEM), or ""
    bool tls = false;        // the login went through AUTH TLS
    long long moved = 0;     // bytes sent and received, replies included
    long long sent = 0;      // bytes of files sent
    RateFloor floor;
    int connections = 1;
    std::function<void(long long)> onSent;

    Session(FtpLogin l, Pump p, FtpLimits b)
        : login(std::move(l)), pump(std::move(p)), limits(b), floor(b.sessionFloor, b.floorWindow),
          connections(std::max(1, b.connections)) {
        // Active transfers have the server connect back to a port of the client's for each
        // file; several at once lose those connections (the server's "421 Active data
        // channel timed out"): one at a time.
        if (!login.passive) connections = 1;
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        const FtpAddress address = ParseFtpHost(login.host);
        base = "ftp://" + address.host + ":" + std::to_string(address.port) + "/";
        if (const char* file = std::getenv(kFtpAuthoritiesVariable)) authorities = file;
        if (!main.easy || !main.multi) throw FtpError(FtpFailure::Other, "Cannot start the FTP client");
    }
    ~Session() { more.clear(); }

    // The address of a folder (segments below "/") or of a file in it.
    std::string url(const std::vector<std::string>& folder, const std::string& file = "") const {
        // "%2F" makes the path absolute, whatever folder the login starts in.
        std::string result = base + "%2F";
        auto escaped = [&](const std::string& part) {
            char* e = curl_easy_escape(main.easy, part.data(), int(part.size()));
            std::string text = e ? e : "";
            curl_free(e);
            return text;
        };
        for (std::size_t i = 0; i < folder.size(); ++i) {
            if (i != 0) result += '/';
            result += escaped(folder[i]);
        }
        result += '/';
        return result + escaped(file);
    }

    // Every request starts from the same options; the connection itself is kept.
    void prepare(const std::string& address) { prepareOn(main, address, login.user, login.password); }

    void prepareOn(Channel& channel, const std::string& address, const std::string& user,
                   const std::string& password) {
        CURL* handle = channel.easy;
        curl_easy_reset(handle);
        curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(handle, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.c_str());
        // Required, libcurl stops after a refused AUTH, before USER.
        curl_easy_setopt(handle, CURLOPT_USE_SSL, long(login.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        // Newer versions resume TLS sessions in a way the servers that require the data
        // connection to reuse the control connection's session refuse (522, 425).
        curl_easy_setopt(handle, CURLOPT_SSLVERSION,
                         long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        if (!pinned.empty()) {
            // The one certificate the user trusted for this server, whatever name it
            // carries: nothing but its own key opens the connection.
            curl_blob blob{pinned.data(), pinned.size(), CURL_BLOB_COPY};
            curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 0L);
        } else if (!authorities.empty()) {
            curl_easy_setopt(handle, CURLOPT_CAINFO, authorities.c_str());
        }
        curl_easy_setopt(handle, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        // libcurl cannot open an active data connection under TLS ("inet_ntop() failed"):
        // there the data connections are passive, which a firewall in front of the client
        // lets through (it cannot read an encrypted PORT command anyway).
        curl_easy_setopt(handle, CURLOPT_FTPPORT,
                         login.passive || tls || main.replies.tls ? nullptr : "-");
        // The data connection goes to the server's own address, whatever its passive
        // reply names: a server must not send the client's files to another host.
        curl_easy_setopt(handle, CURLOPT_FTP_SKIP_PASV_IP, 1L);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, long(limits.stall.count()));
        curl_easy_setopt(handle, CURLOPT_ACCEPTTIMEOUT_MS, long(limits.stall.count()));
        curl_easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(limits.stall.count() / 1000 + 1));
        if (limits.transferFloor > 0) {
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, long(limits.transferFloor));
            curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME,
                             long(std::max<long long>(1, limits.floorWindow.count() / 1000)));
        }
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CountSent);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &channel);
        curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, channel.error);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, CollectReply);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, &channel);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Discard);
        channel.uploaded = 0;
        channel.moved = &moved;
        channel.sent = &sent;
        channel.error[0] = '\0';
        channel.replies.last.clear();
        channel.listing = Listing{{}, limits.listingBytes, false};
    }

    // Asks for the listing of the folder the address names, kept in `listing`: MLSD,
    // or LIST on a server that has no MLSD.
    void collectListing() {
        if (machineListing) curl_easy_setopt(main.easy, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(main.easy, CURLOPT_WRITEFUNCTION, CollectListing);
        curl_easy_setopt(main.easy, CURLOPT_WRITEDATA, &main);
    }
    bool machineListing = true; // until the server refuses MLSD

    // Runs the request prepared on a channel to its end.
    CURLcode perform(Channel& channel) {
        CURLcode result = CURLE_FAILED_INIT;
        curl_multi_add_handle(channel.multi, channel.easy);
        const CURLcode stopped = drive({&channel}, 1, [&](CURL*, CURLcode code) { result = code; });
        curl_multi_remove_handle(channel.multi, channel.easy);
        return stopped != CURLE_OK ? stopped : result;
    }
    CURLcode perform() { return perform(main); }

    // Runs the `running` requests added to the multi handle until none is left, waiting on
    // their sockets and pumping about every 50 ms while they wait; `finished` hears each
    // request that ends, and may add another (it returns how many it added). The time the
    // client spent before is its own, not the server's: the stall clock starts here, and
    // the session's floor counts only the time spent here. A stall, the floor or a stop
    // ends every request left, and is the result; else CURLE_OK.
    CURLcode drive(const std::vector<Channel*>& channels, int running,
                   const std::function<void(CURL*, CURLcode)>& finished,
                   const std::function<int()>& refill = {}) {
        constexpr auto kPumpInterval = std::chrono::milliseconds(50);
        auto nextPump = Clock::now();
        auto lastProgress = Clock::now();
        auto lastTick = Clock::now();
        long long sentBefore = sent;
        CURLcode stop = CURLE_OK;
        int idle = 0;
        while (running > 0) {
            for (Channel* channel : channels) {
                int active = 0;
                if (curl_multi_perform(channel->multi, &active) != CURLM_OK) stop = CURLE_FAILED_INIT;
                int left = 0;
                while (CURLMsg* message = curl_multi_info_read(channel->multi, &left)) {
                    if (message->msg != CURLMSG_DONE) continue;
                    CURL* handle = message->easy_handle;
                    const CURLcode code = message->data.result;
                    curl_multi_remove_handle(channel->multi, handle);
                    --running;
                    lastProgress = Clock::now();
                    finished(handle, code);
                    if (refill) running += refill();
                }
            }
            if (stop != CURLE_OK) break;
            if (running <= 0) break;
            const auto now = Clock::now();
            if (sent != sentBefore) {
                sentBefore = sent;
                lastProgress = now;
            }
            const bool slow = floor.tooSlow(now - lastTick, moved);
            lastTick = now;
            if (now >= lastProgress + limits.stall || slow) {
                stop = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            if (pump && now >= nextPump) {
                nextPump = now + kPumpInterval;
                if (onSent) onSent(sent);
                if (!pump()) {
                    stop = CURLE_ABORTED_BY_CALLBACK;
                    break;
                }
            }
            // With no socket to watch libcurl is between two steps of its own (after a
            // passive reply it has not yet opened the data connection): going on at once
            // takes it there, where waiting would lose the whole wait.
            if (!hasSocketToWatch(channels)) {
                if (idle++ == 0) continue;
            } else {
                idle = 0;
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
                (pump ? nextPump : now + std::chrono::seconds(1)) - Clock::now());
            // With several requests under way, one of them may be between two such steps
            // while the others have sockets: it would wait on theirs. Short waits then.
            const int most = idle ? 5 : running > 1 ? 1 : 1000;
            const int waitMs = int(std::clamp<long long>(wait.count(), 0, most));
            waitOn(channels, waitMs);
        }
        if (stop != CURLE_OK) {
            // The requests left go with the run.
            for (Channel* channel : channels)
                curl_multi_remove_handle(channel->multi, channel->easy);
        }
        return stop;
    }

    // The certificate of a server the system does not trust, read on a connection of its
    // own that logs in as nobody: the user's password never goes to a server not yet
    // trusted, and what this connection learnt is never reused.
    FtpCertificate probeCertificate() {
        Channel probe;
        if (!probe.easy) throw FtpError(FtpFailure::Other, "Cannot start the FTP client");
        prepareOn(probe, base, "anonymous", "");
        curl_easy_setopt(probe.easy, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(probe.easy, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_easy_setopt(probe.easy, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_easy_setopt(probe.easy, CURLOPT_CERTINFO, 1L);
        curl_easy_setopt(probe.easy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(probe.easy, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        curl_easy_setopt(probe.easy, CURLOPT_FORBID_REUSE, 1L);
        perform(probe); // the login may well be refused: the handshake came before it
        curl_certinfo* chain = nullptr;
        curl_easy_getinfo(probe.easy, CURLINFO_CERTINFO, &chain);
        FtpCertificate certificate;
        if (chain && chain->num_of_certs > 0) {
            certificate.subject = ShowableReply(CertificateField(chain->certinfo[0], "Subject"));
            certificate.issuer = ShowableReply(CertificateField(chain->certinfo[0], "Issuer"));
            certificate.pem = CertificateField(chain->certinfo[0], "Cert");
            certificate.sha256 = CertificateFingerprint(certificate.pem);
        }
        if (certificate.sha256.empty())
            throw FtpError(FtpFailure::Untrusted,
                           "Cannot log in to " + login.host + ": its certificate cannot be read");
        return certificate;
    }

    // A socket past FD_SETSIZE is not reported: the client then only waits in short steps.
    static bool hasSocketToWatch(const std::vector<Channel*>& channels) {
        for (Channel* channel : channels) {
            fd_set read, write, error;
            FD_ZERO(&read);
            FD_ZERO(&write);
            FD_ZERO(&error);
            int highest = -1;
            curl_multi_fdset(channel->multi, &read, &write, &error, &highest);
            if (highest >= 0) return true;
        }
        return false;
    }

    // Waits until a socket of any channel is ready, or libcurl's own timer of the first
    // channel, or `ms`: the other channels' sockets join the first one's wait. Their timers
    // are at most the short waits taken while several requests run.
    static void waitOn(const std::vector<Channel*>& channels, int ms) {
        std::vector<curl_waitfd> others;
        for (std::size_t i = 1; i < channels.size(); ++i) {
            fd_set read, write, error;
            FD_ZERO(&read);
            FD_ZERO(&write);
            FD_ZERO(&error);
            int highest = -1;
            curl_multi_fdset(channels[i]->multi, &read, &write, &error, &highest);
            for (int fd = 0; fd <= highest; ++fd) {
                short events = 0;
                if (FD_ISSET(fd, &read)) events |= CURL_WAIT_POLLIN;
                if (FD_ISSET(fd, &write)) events |= CURL_WAIT_POLLOUT;
                if (FD_ISSET(fd, &error)) events |= CURL_WAIT_POLLPRI;
                if (events) others.push_back({curl_socket_t(fd), events, 0});
            }
        }
        curl_multi_poll(channels.front()->multi, others.data(), unsigned(others.size()), ms, nullptr);
    }

    // The error of a failed request: libcurl's reason and the server's last reply.
    [[noreturn]] void fail(CURLcode code, const std::string& what, const Channel* on = nullptr) const {
        const Channel& channel = on ? *on : main;
        FtpFailure failure = FailureOf(code);
        if (code == CURLE_WRITE_ERROR && channel.listing.overflowed) failure = FtpFailure::ListingTooLarge;
        std::string message = what + ": ";
        switch (failure) {
        case FtpFailure::Stopped:
            message += "stopped by the user";
            break;
        case FtpFailure::ListingTooLarge:
            message += "the folder listing is longer than " + std::to_string(limits.listingBytes) +
                       " bytes";
            break;
        case FtpFailure::TlsRefused:
            message += "the server no longer offers TLS, which it used before; the login was not sent";
            break;
        default:
            message += channel.error[0] ? channel.error : curl_easy_strerror(code);
        }
        // Only an error reply says why: "150 Opening data connection" would only mislead.
        const std::string reply = failure == FtpFailure::Stopped || !IsErrorReply(channel.replies.last)
                                      ? ""
                                      : channel.replies.last;
        if (!reply.empty()) message += " (" + reply + ")";
        throw FtpError(failure, message, reply);
    }
};

FtpClient::FtpClient(FtpLogin login, Pump pump, FtpLimits limits)
    : session_(std::make_unique<Session>(std::move(login), std::move(pump), limits)) {}

FtpClient::~FtpClient() = default;

std::string FtpClient::currentFolder() const {
    std::string path;
    for (const auto& segment : folder_)
        path += "/" + segment;
    return path.empty() ? "/" : path;
}

bool FtpClient::usesTls() const {
    return session_->tls;
}

void FtpClient::connect() {
    Session& s = *session_;
    s.prepare(s.base);
    curl_easy_setopt(s.main.easy, CURLOPT_NOBODY, 1L);
    CURLcode code = s.perform();
    if (code == CURLE_PEER_FAILED_VERIFICATION && s.pinned.empty()) {
        const FtpCertificate certificate = s.probeCertificate();
        if (!s.login.trustCertificate || !s.login.trustCertificate(certificate))
            throw FtpError(FtpFailure::Untrusted, "Cannot log in to " + s.login.host +
                                                      ": its certificate is not trusted (" +
                                                      certificate.subject + ", SHA-256 " +
                                                      certificate.sha256 + ")");
        s.pinned = certificate.pem;
        s.prepare(s.base);
        curl_easy_setopt(s.main.easy, CURLOPT_NOBODY, 1L);
        code = s.perform();
    }
    if (code != CURLE_OK) s.fail(code, "Cannot log in to " + s.login.host);
    s.tls = s.main.replies.tls;
    // The folder the login starts in, as the server answered PWD. A server that answers
    // no absolute path leaves the session at "/", its root as the client can name it.
    folder_.clear();
    const char* entry = nullptr;
    if (curl_easy_getinfo(s.main.easy, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry &&
        entry[0] == '/') {
        const std::string path = entry;
        std::size_t start = 1;
        while (start <= path.size()) {
            std::size_t end = path.find('/', start);
            if (end == std::string::npos) end = path.size();
            if (end > start) folder_.push_back(path.substr(start, end - start));
            start = end + 1;
        }
    }
}

std::vector<std::string> FtpClient::changeDir(const std::string& folder) {
    std::vector<std::string> target = folder_;
    if (folder == "/")
        target.clear();
    else if (folder == "..") {
        if (!target.empty()) target.pop_back();
    } else if (folder != ".") {
        RequirePlainName(folder);
        target.push_back(folder);
    }
    Session& s = *session_;
    s.prepare(s.url(target));
    s.collectListing();
    CURLcode code = s.perform();
    // A server without MLSD says so with a 500 or 502 reply (a missing folder gives 550).
    const std::string& reply = s.main.replies.last;
    if (code != CURLE_OK && s.machineListing &&
        (reply.starts_with("500") || reply.starts_with("502") || reply.starts_with("501"))) {
        s.machineListing = false;
        s.prepare(s.url(target));
        s.collectListing();
        code = s.perform();
    }
    if (code != CURLE_OK) {
        std::string path;
        for (const auto& segment : target)
            path += "/" + segment;
        s.fail(code, "Cannot enter the folder " + (path.empty() ? "/" : path));
    }
    folder_ = std::move(target);
    const std::string& body = s.main.listing.body;
    entries_ = s.machineListing ? ParseMachineListing(body) : ParseLongListing(body);
    std::vector<std::string> names;
    for (const FtpEntry& entry : entries_)
        names.push_back(entry.name);
    return names;
}

bool FtpClient::makeDir(const std::string& name) {
    RequirePlainName(name);
    Session& s = *session_;
    const std::string command = "MKD " + currentFolder() + (folder_.empty() ? "" : "/") + name;
    curl_slist* commands = curl_slist_append(nullptr, command.c_str());
    s.prepare(s.url(folder_));
    curl_easy_setopt(s.main.easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(s.main.easy, CURLOPT_QUOTE, commands);
    const CURLcode code = s.perform();
    curl_slist_free_all(commands);
    if (code == CURLE_QUOTE_ERROR) return false;
    if (code != CURLE_OK) s.fail(code, "Cannot make the folder " + name);
    return true;
}

long long FtpClient::remoteSize(const std::string& name) {
    RequirePlainName(name);
    Session& s = *session_;
    s.prepare(s.url(folder_, name));
    // Without a body libcurl asks the size (in binary, as servers want) and nothing more.
    curl_easy_setopt(s.main.easy, CURLOPT_NOBODY, 1L);
    if (const CURLcode code = s.perform(); code != CURLE_OK)
        s.fail(code, "Cannot read the size of " + name);
    curl_off_t size = -1;
    curl_easy_getinfo(s.main.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size < 0 ? -1 : (long long)size;
}

void FtpClient::storeFile(const std::string& nativePath, const std::string& name,
                          const std::function<void(long long)>& sent) {
    // One file is verified by its own SIZE: a listing would cost more.
    verifyEach_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{verifyEach_};
    storeFiles({{nativePath, name}}, sent, {});
}

void FtpClient::storeFiles(const std::vector<FtpUpload>& files,
                           const std::function<void(long long)>& sent,
                           const std::function<void(std::size_t, const std::string&)>& stored,
                           const std::function<void(std::size_t)>& starting) {
    failedFile_ = std::size_t(-1);
    if (files.empty()) return;
    for (const FtpUpload& file : files)
        RequirePlainName(file.name);
    Session& s = *session_;
    const long long sentAtStart = s.sent;
    std::vector<std::string> digests(files.size());
    std::vector<long long> sizes(files.size(), -1);
    std::size_t next = 0;
    std::vector<std::size_t> waiting; // refused by a connection beyond the server's limit
    std::vector<Channel*> idle, busy;
    // The failures, of which the first file's is reported: a request failed on its
    // channel, or a fault found here.
    std::size_t failedIndex = std::size_t(-1);
    const Channel* failedOn = nullptr;
    CURLcode failedCode = CURLE_OK;
    std::optional<FtpError> failure;
    auto failed = [&](std::size_t index, const Channel* channel, CURLcode code, std::optional<FtpError> error) {
        if (index >= failedIndex) return;
        failedIndex = index;
        failedOn = channel;
        failedCode = code;
        failure = std::move(error);
    };

    // The next file on a free channel; false when none is left to send.
    auto start = [&](Channel& channel) {
        std::size_t index;
        if (!waiting.empty()) {
            index = waiting.back();
            waiting.pop_back();
        } else if (next < files.size()) {
            index = next++;
        } else {
            return false;
        }
        const FtpUpload& file = files[index];
        channel.closeFile();
        channel.index = index;
        channel.file = std::fopen(file.nativePath.c_str(), "rb");
        if (!channel.file) {
            failed(index, nullptr, CURLE_OK,
                   FtpError(FtpFailure::LocalFile, "Cannot read the file " + file.nativePath));
            return false;
        }
        std::fseek(channel.file, 0, SEEK_END);
        channel.size = std::ftell(channel.file);
        std::fseek(channel.file, 0, SEEK_SET);
        channel.digest = std::make_unique<ContentDigest>();
        s.prepareOn(channel, s.url(folder_, file.name), s.login.user, s.login.password);
        curl_easy_setopt(channel.easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(channel.easy, CURLOPT_READFUNCTION, ReadFile);
        curl_easy_setopt(channel.easy, CURLOPT_READDATA, &channel);
        curl_easy_setopt(channel.easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(channel.size));
        curl_multi_add_handle(channel.multi, channel.easy);
        busy.push_back(&channel);
        if (starting) starting(index);
        return true;
    };
    auto channelOf = [&](CURL* handle) -> Channel& {
        for (Channel* channel : busy)
            if (channel->easy == handle) return *channel;
        return s.main;
    };
    // Starts files on the free channels while the server takes them; how many started.
    auto refill = [&] {
        int added = 0;
        while (failedIndex == std::size_t(-1) && !idle.empty() && int(busy.size()) < s.connections) {
            Channel* channel = idle.back();
            idle.pop_back();
            if (!start(*channel)) break;
            ++added;
        }
        idle.clear();
        return added;
    };

    s.onSent = {};
    if (sent) s.onSent = [&](long long total) { sent(total - sentAtStart); };
    const int wanted = std::min<int>(s.connections, int(files.size()));
    while (int(s.more.size()) + 1 < wanted)
        s.more.push_back(std::make_unique<Channel>());
    for (int i = wanted - 1; i > 0; --i)
        idle.push_back(s.more[std::size_t(i - 1)].get());
    idle.push_back(&s.main);
    int loggedIn = 0; // stores that went through: the server takes that many connections
    int refusals = 0; // a server that keeps refusing is failing, not limiting
    const int running = refill();
    std::vector<Channel*> channels{&s.main};
    for (std::size_t i = 0; i + 1 < std::size_t(wanted); ++i)
        channels.push_back(s.more[i].get());
    const CURLcode stop = s.drive(
        channels, running,
        [&](CURL* handle, CURLcode code) {
            Channel& channel = channelOf(handle);
            std::erase(busy, &channel);
            channel.closeFile();
            // A server that takes fewer connections at once refuses the one beyond its
            // limit (421, which libcurl reports as a timeout, or 530 before the login, or
            // no connection): its file waits for
            // the connections that work, and the session keeps to those.
            const bool beyondLimit =
                code != CURLE_OK && channel.uploaded == 0 && (!busy.empty() || loggedIn > 0) &&
                (channel.replies.last.starts_with("421") || code == CURLE_COULDNT_CONNECT ||
                 code == CURLE_LOGIN_DENIED || code == CURLE_WEIRD_SERVER_REPLY ||
                 code == CURLE_GOT_NOTHING || code == CURLE_RECV_ERROR);
            if (beyondLimit && failedIndex == std::size_t(-1) && ++refusals <= 8) {
                waiting.push_back(channel.index);
                s.connections = std::max(1, std::min(s.connections - 1, int(busy.size())));
                if (busy.empty()) idle.push_back(&channel);
                return;
            }
            if (code != CURLE_OK) {
                failed(channel.index, &channel, code, std::nullopt);
                return;
            }
            ++loggedIn;
            // libcurl saw the server confirm the transfer; it must also have sent every byte.
            if (channel.uploaded != channel.size) {
                failed(channel.index, nullptr, CURLE_OK,
                       FtpError(FtpFailure::ConnectionLost,
                                "Cannot upload " + files[channel.index].name + ": the transfer ended early"));
                return;
            }
            digests[channel.index] = channel.digest->hex();
            sizes[channel.index] = channel.size;
            idle.push_back(&channel);
        },
        refill);
    s.onSent = {};
    for (Channel* channel : busy) {
        curl_multi_remove_handle(channel->multi, channel->easy);
        channel->closeFile();
    }
    if (stop != CURLE_OK) {
        const Channel* channel = busy.empty() ? nullptr : busy.front();
        if (channel) failedFile_ = channel->index;
        s.fail(stop, "Cannot upload " + (channel ? files[channel->index].name : files.front().name), channel);
    }
    if (failedIndex != std::size_t(-1)) {
        failedFile_ = failedIndex;
        if (failure) throw *failure;
        s.fail(failedCode, "Cannot upload " + files[failedIndex].name, failedOn);
    }

    // A server may confirm a file it did not keep whole (a full disk, a quota): the
    // folder's listing tells, once for all its files; a server whose listing gives no
    // size is asked the size of each file.
    std::unordered_map<std::string, long long> listed;
    if (!verifyEach_) {
        changeDir(".");
        for (const FtpEntry& entry : entries_)
            listed.emplace(entry.name, entry.size);
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const auto found = listed.find(files[i].name);
        long long held = found == listed.end() ? -1 : found->second;
        if (held < 0) held = remoteSize(files[i].name);
        if (held >= 0 && held != sizes[i]) {
            failedFile_ = i;
            throw FtpError(FtpFailure::Truncated, "Cannot upload " + files[i].name + ": the server holds " +
                                                      std::to_string(held) + " of its " +
                                                      std::to_string(sizes[i]) + " bytes");
        }
        if (stored) stored(i, digests[i]);
    }
}

} // namespace stelvane
