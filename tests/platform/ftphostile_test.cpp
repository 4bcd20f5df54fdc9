// The FTP client against servers that misbehave on purpose: a small server written here
// (a thread on loopback speaking just enough FTP) sends an endless listing, an endless
// reply line, a storm of preliminary replies, a listing dripped name by name, a passive
// reply naming another host, drops the connection in the middle of a file, confirms a
// file it kept short, or never confirms a file, silent or dripping its reply. The client
// must end each with the right error, soon, with its memory bounded, and never open a
// connection to a host other than the server.
#include "platform/ftpclient.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace stelvane {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How long a hostile server keeps going at most, so that a test never outlives a fault.
constexpr auto kServerLifetime = 90s;

class Socket {
public:
    explicit Socket(int fd = -1) : fd_(fd) {}
    Socket(Socket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Socket& operator=(Socket&& other) noexcept {
        reset();
        fd_ = std::exchange(other.fd_, -1);
        return *this;
    }
    ~Socket() { reset(); }
    int fd() const { return fd_; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

// A listening socket on a loopback address (127.0.0.x) and a free port, or the given one.
Socket Listen(const char* address, int port = 0) {
    Socket s(::socket(AF_INET, SOCK_STREAM, 0));
    const int on = 1;
    ::setsockopt(s.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, address, &a.sin_addr);
    if (::bind(s.fd(), reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(s.fd(), 4) != 0)
        return Socket();
    return s;
}

int PortOf(const Socket& s) {
    sockaddr_in a{};
    socklen_t length = sizeof a;
    ::getsockname(s.fd(), reinterpret_cast<sockaddr*>(&a), &length);
    return ntohs(a.sin_port);
}

bool Readable(int fd, std::chrono::milliseconds wait) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, int(wait.count())) > 0;
}

// One control connection, one command at a time; every method gives up once the server's
// lifetime is over or the stop flag is set.
class HostileSession {
public:
    HostileSession(Socket control, const std::atomic<bool>& stop, Clock::time_point end)
        : control_(std::move(control)), stop_(stop), end_(end) {}

    bool over() const { return stop_ || Clock::now() > end_; }

    bool send(int fd, const std::string& bytes) {
        std::size_t done = 0;
        while (done < bytes.size() && !over()) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += std::size_t(n);
            sent += (long long)n;
        }
        return done == bytes.size();
    }
    bool reply(const std::string& line) { return send(control_.fd(), line + "\r\n"); }

    // The next command line, empty once the client has gone.
    std::string command() {
        while (!over()) {
            if (const auto end = pending_.find("\r\n"); end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 2);
                return line;
            }
            if (!Readable(control_.fd(), 50ms)) continue;
            char buffer[4096];
            const ssize_t n = ::recv(control_.fd(), buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            pending_.append(buffer, std::size_t(n));
        }
        return {};
    }

    // Accepts the client's data connection on the passive listener.
    Socket acceptData(const Socket& listener) {
        while (!over())
            if (Readable(listener.fd(), 50ms))
                return Socket(::accept(listener.fd(), nullptr, nullptr));
        return Socket();
    }

    // Reads what the client sends on a data connection, at most `limit` bytes.
    long long receive(const Socket& data, long long limit) {
        long long got = 0;
        char buffer[65536];
        while (got < limit && !over()) {
            if (!Readable(data.fd(), 50ms)) continue;
            const ssize_t n = ::recv(
                data.fd(), buffer, std::size_t(std::min<long long>(sizeof buffer, limit - got)), 0);
            if (n <= 0) break;
            got += n;
        }
        return got;
    }

    void drop() { control_.reset(); }
    int controlFd() const { return control_.fd(); }

    long long sent = 0; // bytes the server sent, control and data

private:
    Socket control_;
    const std::atomic<bool>& stop_;
    Clock::time_point end_;
    std::string pending_;
};

// What the server does with a command (the greeting is the empty command): true when it
// answered; the plain answers to the login and the folder commands serve the rest.
using Behaviour = std::function<bool(HostileSession&, const std::string& command)>;

class HostileServer {
public:
    explicit HostileServer(Behaviour behaviour)
        : listener_(Listen("127.0.0.1")), data_(Listen("127.0.0.1")),
          behaviour_(std::move(behaviour)) {
        thread_ = std::thread([this] { serve(); });
    }
    ~HostileServer() {
        stop_ = true;
        thread_.join();
    }

    std::string address() const { return "127.0.0.1:" + std::to_string(PortOf(listener_)); }
    int dataPort() const { return PortOf(data_); }
    const Socket& dataListener() const { return data_; }
    long long sent() const { return sent_; }

    // A PASV reply naming the host ("127,0,0,2") and the data port.
    std::string passiveReply(const std::string& host) const {
        return "227 Entering Passive Mode (" + host + "," + std::to_string(dataPort() / 256) + "," +
               std::to_string(dataPort() % 256) + ")";
    }

private:
    void serve() {
        const auto end = Clock::now() + kServerLifetime;
        while (!stop_ && Clock::now() < end) {
            if (!Readable(listener_.fd(), 50ms)) continue;
            HostileSession session(Socket(::accept(listener_.fd(), nullptr, nullptr)), stop_, end);
            if (!behaviour_(session, "")) session.reply("220 hostile server");
            for (std::string command = session.command(); !command.empty();
                 command = session.command()) {
                sent_ = session.sent;
                if (behaviour_(session, command)) continue;
                const std::string verb = command.substr(0, command.find(' '));
                if (verb == "USER")
                    session.reply("331 password");
                else if (verb == "PASS")
                    session.reply("230 logged in");
                else if (verb == "PWD")
                    session.reply("257 \"/\"");
                else if (verb == "CWD")
                    session.reply("250 ok");
                else if (verb == "TYPE")
                    session.reply("200 ok");
                else if (verb == "EPSV")
                    session.reply("229 Entering Extended Passive Mode (|||" +
                                  std::to_string(dataPort()) + "|)");
                else if (verb == "PASV")
                    session.reply(passiveReply("127,0,0,1"));
                else
                    session.reply("502 not here");
            }
            sent_ = session.sent;
        }
    }

    Socket listener_, data_;
    Behaviour behaviour_;
    std::atomic<bool> stop_{false};
    std::atomic<long long> sent_{0};
    std::thread thread_;
};

long MaxResidentKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class FtpHostileTest : public ::testing::Test {
protected:
    FtpLimits limits() const {
        FtpLimits l;
        l.listingBytes = 1 << 20;
        l.stall = 2s;
        return l;
    }
    FtpClient client(const HostileServer& server) const {
        return FtpClient(
            {server.address(), "user", "secret", true, {}}, [] { return true; }, limits());
    }

    QTemporaryDir dir;
};

// The request fails with the expected failure within the deadline and a margin for a
// loaded machine.
template <class Request> void ExpectFailure(Request request, FtpFailure expected) {
    const auto start = Clock::now();
    try {
        request();
        ADD_FAILURE() << "the request succeeded";
    } catch (const FtpError& e) {
        EXPECT_EQ(int(e.failure()), int(expected)) << e.what();
    }
    // Well before the server gives up (a loaded machine may be slow to run the client).
    EXPECT_LT(Clock::now() - start, 30s);
}

// A block of the text repeated, to send over and over.
std::string Repeated(const std::string& text) {
    std::string block;
    while (block.size() < 65536)
        block += text;
    return block;
}

TEST_F(FtpHostileTest, ListingsAndRepliesThatNeverEndAreCutShort) {
    struct Case {
        const char* name;
        const char* command; // the one the server misbehaves on ("" for the greeting)
        std::function<void(HostileSession&, const HostileServer&)> misbehave;
        FtpFailure failure;
    };
    const Case cases[] = {
        {"endless listing", "MLSD",
         [](HostileSession& s, const HostileServer& server) {
             s.reply("150 here it comes");
             Socket data = s.acceptData(server.dataListener());
             const std::string names = Repeated("page.html\r\n");
             while (s.send(data.fd(), names)) {
             }
         },
         FtpFailure::ListingTooLarge},
        {"listing dripped one name at a time", "MLSD",
         [](HostileSession& s, const HostileServer& server) {
             s.reply("150 here it comes");
             Socket data = s.acceptData(server.dataListener());
             // The server's own pace, one name every 200 ms, which the client's
             // deadline must cut short: it waits for no state.
             while (s.send(data.fd(), "page.html\r\n"))
                 std::this_thread::sleep_for(200ms);
         },
         FtpFailure::TimedOut},
        {"endless reply line", "CWD",
         [](HostileSession& s, const HostileServer&) {
             const std::string bytes = Repeated("x");
             if (s.send(s.controlFd(), "250 "))
                 while (s.send(s.controlFd(), bytes)) {
                 }
         },
         FtpFailure::ConnectionLost},
        {"storm of preliminary replies after a listing", "MLSD",
         [](HostileSession& s, const HostileServer& server) {
             s.reply("150 here it comes");
             Socket data = s.acceptData(server.dataListener());
             s.send(data.fd(), "page.html\r\n");
             data.reset();
             const std::string lines = Repeated("150 still working\r\n");
             while (s.send(s.controlFd(), lines)) {
             }
         },
         FtpFailure::ConnectionLost},
        {"storm of preliminary greetings", "",
         [](HostileSession& s, const HostileServer&) {
             const std::string lines = Repeated("120 ready in a moment\r\n");
             while (s.send(s.controlFd(), lines)) {
             }
         },
         FtpFailure::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostileServer* self = nullptr;
        HostileServer server([&](HostileSession& s, const std::string& command) {
            if (*c.command ? !command.starts_with(c.command) : !command.empty()) return false;
            c.misbehave(s, *self);
            return true;
        });
        self = &server;
        FtpClient ftp = client(server);
        const long before = MaxResidentKilobytes();
        ExpectFailure(
            [&] {
                ftp.connect();
                ftp.changeDir("/");
            },
            c.failure);
        // What the server sent past the bounds was not kept: it sends hundreds of
        // megabytes in the time allowed.
        EXPECT_LT(MaxResidentKilobytes() - before, 64 * 1024);
        if (c.failure == FtpFailure::ListingTooLarge) {
            EXPECT_LT(server.sent(), 16 << 20);
        }
        EXPECT_EQ(ftp.currentFolder(), "/");
    }
}

TEST_F(FtpHostileTest, AFileIsNeverSentToAnotherHostAndADropEndsTheUpload) {
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "a.bin";
    constexpr long long kSize = 4 << 20;
    std::ofstream(file, std::ios::binary) << std::string(std::size_t(kSize), 'a');
    struct Case {
        const char* name;
        const char* epsv; // the EPSV reply, "" when refused ("#" stands for the data port)
        const char* pasv; // the host of the PASV reply
        bool drop;        // the server drops both connections after the first bytes
        bool fails;
        FtpFailure failure;
    };
    const Case cases[] = {
        {"PASV reply naming another host", "", "127,0,0,2", false, false, {}},
        {"EPSV reply naming another host", "229 Extended Passive Mode (|1|127.0.0.2|#|)",
         "127,0,0,2", false, true, FtpFailure::Other},
        {"drop in the middle of the file", "229 Extended Passive Mode (|||#|)", "127,0,0,1", true,
         true, FtpFailure::ConnectionLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostileServer* self = nullptr;
        std::atomic<long long> received{0};
        HostileServer server([&](HostileSession& s, const std::string& command) {
            if (command == "EPSV") {
                std::string reply = c.epsv;
                if (const auto at = reply.find('#'); at != std::string::npos)
                    reply.replace(at, 1, std::to_string(self->dataPort()));
                s.reply(reply.empty() ? "500 no EPSV" : reply);
                return true;
            }
            if (command == "PASV") {
                s.reply(self->passiveReply(c.pasv));
                return true;
            }
            if (!command.starts_with("STOR")) return false;
            s.reply("150 send it");
            Socket data = s.acceptData(self->dataListener());
            received = s.receive(data, c.drop ? 64 * 1024 : kSize + 1);
            data.reset();
            if (c.drop)
                s.drop();
            else
                s.reply("226 stored");
            return true;
        });
        self = &server;
        // A listener on another loopback address and the port the replies name: a client
        // that followed the reply would connect there.
        Socket elsewhere = Listen("127.0.0.2", server.dataPort());
        ASSERT_GE(elsewhere.fd(), 0) << "no second loopback address";
        FtpClient ftp = client(server);
        ftp.connect();
        if (c.fails) {
            ExpectFailure([&] { ftp.storeFile(file.string(), "a.bin"); }, c.failure);
        } else {
            EXPECT_NO_THROW(ftp.storeFile(file.string(), "a.bin"));
            EXPECT_EQ(received, kSize);
        }
        EXPECT_FALSE(Readable(elsewhere.fd(), 0ms)) << "a connection reached another host";
    }
}

TEST_F(FtpHostileTest, AFileTheServerDidNotKeepWholeIsAFailureNamingIt) {
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "page.html";
    std::ofstream(file, std::ios::binary) << std::string(5000, 'p');
    const HostileServer* self = nullptr;
    std::atomic<long long> received{0};
    HostileServer server([&](HostileSession& s, const std::string& command) {
        if (command.starts_with("STOR")) {
            s.reply("150 send it");
            Socket data = s.acceptData(self->dataListener());
            received = s.receive(data, 1 << 20);
            data.reset();
            s.reply("226 stored"); // but ten bytes fewer were kept
            return true;
        }
        if (command.starts_with("SIZE")) {
            s.reply("213 " + std::to_string(received - 10));
            return true;
        }
        return false;
    });
    self = &server;
    FtpClient ftp = client(server);
    ftp.connect();
    try {
        ftp.storeFile(file.string(), "page.html");
        ADD_FAILURE() << "a short file was taken as stored";
    } catch (const FtpError& e) {
        EXPECT_EQ(int(e.failure()), int(FtpFailure::Truncated)) << e.what();
        EXPECT_NE(std::string(e.what()).find("page.html"), std::string::npos) << e.what();
        EXPECT_EQ(e.serverReply(), ""); // "213 4990" is no error reply to quote
    }
    EXPECT_EQ(received, 5000);
}

// With the deadline users get: a server that takes a whole file and then never confirms
// it, silent or dripping one line of a reply that never ends every second, ends the
// upload within seventy seconds.
TEST_F(FtpHostileTest, ASilentOrDrippingServerEndsTheUploadWithinSeventySeconds) {
    const std::filesystem::path file = std::filesystem::path(dir.path().toStdString()) / "a.bin";
    std::ofstream(file, std::ios::binary) << std::string(100000, 'a');
    for (const bool drip : {false, true}) {
        SCOPED_TRACE(drip ? "dripping" : "silent");
        const HostileServer* self = nullptr;
        HostileServer server([&](HostileSession& s, const std::string& command) {
            if (!command.starts_with("STOR")) return false;
            s.reply("150 File status okay");
            Socket data = s.acceptData(self->dataListener());
            s.receive(data, 1 << 20);
            data.reset();
            if (drip)
                // The server's own pace, one line a second, which the client's deadline must
                // cut short: it waits for no state.
                while (s.reply("226-still writing your file"))
                    std::this_thread::sleep_for(1s);
            else
                // Silent: whatever the client says is read and left unanswered until it goes.
                while (!s.command().empty()) {
                }
            return true;
        });
        self = &server;
        FtpClient ftp({server.address(), "user", "secret", true, {}}, [] { return true; });
        ftp.connect();
        const auto start = Clock::now();
        try {
            ftp.storeFile(file.string(), "a.bin");
            ADD_FAILURE() << "an unconfirmed file was taken as stored";
        } catch (const FtpError& e) {
            EXPECT_EQ(int(e.failure()), int(FtpFailure::TimedOut)) << e.what();
            // "150 File status okay" and "226-" lines say nothing of the fault.
            EXPECT_EQ(e.serverReply(), "") << e.what();
        }
        EXPECT_LT(Clock::now() - start, 70s);
    }
}

} // namespace
} // namespace stelvane
