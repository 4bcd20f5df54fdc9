#include "platform/ftpclient.h"

#include <chrono>
#include <cstdio>
#include <curl/curl.h>
#include <mutex>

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
        throw FtpError("Not a file or folder name for the FTP server: \"" + name + "\"");
}

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

// The server's replies, kept for the message of a failed request.
std::size_t CollectReply(char* data, std::size_t size, std::size_t count, void* target) {
    auto& last = *static_cast<std::string*>(target);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (!line.empty()) last = line;
    return size * count;
}

// Without a body libcurl still writes what it learnt (the size) as text: not wanted.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

std::size_t ReadFile(char* buffer, std::size_t size, std::size_t count, void* file) {
    const std::size_t n = std::fread(buffer, size, count, static_cast<std::FILE*>(file));
    if (n == 0 && std::ferror(static_cast<std::FILE*>(file))) return CURL_READFUNC_ABORT;
    return n * size;
}

} // namespace

FtpAddress ParseFtpHost(const std::string& setting) {
    FtpAddress address;
    std::string rest = setting;
    auto bad = [&] { return FtpError("Not an FTP server address: \"" + setting + "\""); };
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

struct FtpClient::Session {
    FtpLogin login;
    Pump pump;
    std::string base; // "ftp://host:port/"
    CURL* easy = nullptr;
    CURLM* multi = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    std::string lastReply;

    Session(FtpLogin l, Pump p) : login(std::move(l)), pump(std::move(p)) {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        const FtpAddress address = ParseFtpHost(login.host);
        base = "ftp://" + address.host + ":" + std::to_string(address.port) + "/";
        easy = curl_easy_init();
        multi = curl_multi_init();
        if (!easy || !multi) throw FtpError("Cannot start the FTP client");
    }
    ~Session() {
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    // The address of a folder (segments below "/") or of a file in it.
    std::string url(const std::vector<std::string>& folder, const std::string& file = "") const {
        // "%2F" makes the path absolute, whatever folder the login starts in.
        std::string result = base + "%2F";
        auto escaped = [&](const std::string& part) {
            char* e = curl_easy_escape(easy, part.data(), int(part.size()));
            std::string text = e ? e : "";
            curl_free(e);
            return text;
        };
        for (std::size_t i = 0; i < folder.size(); ++i)
            result += (i == 0 ? "" : "/") + escaped(folder[i]);
        result += "/";
        return result + escaped(file);
    }

    // Every request starts from the same options; the connection itself is kept.
    void prepare(const std::string& address) {
        curl_easy_reset(easy);
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(easy, CURLOPT_USERNAME, login.user.c_str());
        curl_easy_setopt(easy, CURLOPT_PASSWORD, login.password.c_str());
        curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
        curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
        curl_easy_setopt(easy, CURLOPT_FTPPORT, login.passive ? nullptr : "-");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        // A transfer that stalls for a minute has lost its server.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, CollectReply);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &lastReply);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
        error[0] = '\0';
        lastReply.clear();
    }

    // Runs the prepared request to its end, pumping while it waits.
    CURLcode perform() {
        curl_multi_add_handle(multi, easy);
        using Clock = std::chrono::steady_clock;
        auto nextPump = Clock::now();
        bool stopped = false;
        int running = 1;
        while (running) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (!running) break;
            curl_multi_poll(multi, nullptr, 0, pump ? 50 : 1000, nullptr);
            if (pump && Clock::now() >= nextPump) {
                nextPump = Clock::now() + std::chrono::milliseconds(50);
                if (!pump()) {
                    stopped = true;
                    break;
                }
            }
        }
        CURLcode result = CURLE_ABORTED_BY_CALLBACK;
        if (!stopped) {
            int left = 0;
            result = CURLE_FAILED_INIT;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
        }
        curl_multi_remove_handle(multi, easy);
        return result;
    }

    // The message of a failed request: libcurl's reason and the server's last reply.
    [[noreturn]] void fail(CURLcode code, const std::string& what) const {
        std::string message = what + ": " +
                              (code == CURLE_ABORTED_BY_CALLBACK ? "stopped by the user"
                               : error[0]                        ? error
                                                                 : curl_easy_strerror(code));
        if (!lastReply.empty() && code != CURLE_ABORTED_BY_CALLBACK)
            message += " (" + lastReply + ")";
        throw FtpError(message);
    }
};

FtpClient::FtpClient(FtpLogin login, Pump pump)
    : session_(std::make_unique<Session>(std::move(login), std::move(pump))) {}

FtpClient::~FtpClient() = default;

std::string FtpClient::currentFolder() const {
    std::string path;
    for (const auto& segment : folder_)
        path += "/" + segment;
    return path.empty() ? "/" : path;
}

void FtpClient::connect() {
    Session& s = *session_;
    s.prepare(s.base);
    curl_easy_setopt(s.easy, CURLOPT_NOBODY, 1L);
    if (const CURLcode code = s.perform(); code != CURLE_OK)
        s.fail(code, "Cannot log in to " + s.login.host);
}

std::vector<std::string> FtpClient::changeDir(const std::string& folder) {
    std::vector<std::string> target = folder_;
    if (folder == "/")
        target.clear();
    else if (folder == "..") {
        if (!target.empty()) target.pop_back();
    } else {
        RequirePlainName(folder);
        target.push_back(folder);
    }
    Session& s = *session_;
    std::string body;
    s.prepare(s.url(target));
    curl_easy_setopt(s.easy, CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(s.easy, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(s.easy, CURLOPT_WRITEDATA, &body);
    if (const CURLcode code = s.perform(); code != CURLE_OK) {
        std::string path;
        for (const auto& segment : target)
            path += "/" + segment;
        s.fail(code, "Cannot enter the folder " + (path.empty() ? "/" : path));
    }
    folder_ = std::move(target);
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Some servers list "folder/name".
        if (const auto slash = line.rfind('/'); slash != std::string::npos)
            line = line.substr(slash + 1);
        if (!line.empty()) names.push_back(line);
        start = end + 1;
    }
    return names;
}

bool FtpClient::makeDir(const std::string& name) {
    RequirePlainName(name);
    Session& s = *session_;
    const std::string command = "MKD " + currentFolder() + (folder_.empty() ? "" : "/") + name;
    curl_slist* commands = curl_slist_append(nullptr, command.c_str());
    s.prepare(s.url(folder_));
    curl_easy_setopt(s.easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(s.easy, CURLOPT_QUOTE, commands);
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
    curl_easy_setopt(s.easy, CURLOPT_NOBODY, 1L);
    if (const CURLcode code = s.perform(); code != CURLE_OK)
        s.fail(code, "Cannot read the size of " + name);
    curl_off_t size = -1;
    curl_easy_getinfo(s.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size < 0 ? -1 : (long long)size;
}

void FtpClient::storeFile(const std::string& nativePath, const std::string& name) {
    RequirePlainName(name);
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (!file) throw FtpError("Cannot read the file " + nativePath);
    struct Closer {
        std::FILE* f;
        ~Closer() { std::fclose(f); }
    } closer{file};
    std::fseek(file, 0, SEEK_END);
    const long long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);

    Session& s = *session_;
    s.prepare(s.url(folder_, name));
    curl_easy_setopt(s.easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(s.easy, CURLOPT_READFUNCTION, ReadFile);
    curl_easy_setopt(s.easy, CURLOPT_READDATA, file);
    curl_easy_setopt(s.easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    if (const CURLcode code = s.perform(); code != CURLE_OK) s.fail(code, "Cannot upload " + name);
    // libcurl saw the server confirm the transfer; it must also have sent every byte.
    curl_off_t sent = -1;
    curl_easy_getinfo(s.easy, CURLINFO_SIZE_UPLOAD_T, &sent);
    if (sent != size) throw FtpError("Cannot upload " + name + ": the transfer ended early");
}

} // namespace stelvane
