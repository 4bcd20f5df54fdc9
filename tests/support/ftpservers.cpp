/*
 * Runs vsftpd, proftpd or pure-ftpd on a loopback port for the tests, and makes the certificates
 * they use for TLS. The DebianFtpServer constructor picks a free port, has writeConfiguration
 * write the files and set program_ and arguments_, and then start() launches the server and waits
 * for its greeting. All three steps are repeated with a new port when the start fails.
 * Configuration, password files and log live in a temporary work folder, while the served folder
 * belongs to the caller, though its permissions may be changed here.
 */
#include "support/ftpservers.h"

#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <QProcess>
#include <QTemporaryDir>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace stelvane::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The login for proftpd and pure-ftpd; vsftpd takes anonymous users instead.
constexpr const char* kUser = "publisher";
constexpr const char* kPassword = "Pa55-w0rd!";

std::string ServersFolder() {
    return std::string(STELVANE_SOURCE_DIR) + "/tests/ftp-servers";
}

// The servers are unpacked below the source tree, not installed, so their modules and tools are
// also addressed from ServersFolder().
std::string Binary(DebianFtp kind) {
    switch (kind) {
    case DebianFtp::Vsftpd:
        return ServersFolder() + "/usr/sbin/vsftpd";
    case DebianFtp::Proftpd:
        return ServersFolder() + "/usr/sbin/proftpd";
    case DebianFtp::PureFtpd:
        return ServersFolder() + "/usr/sbin/pure-ftpd";
    }
    return {};
}

// The output of a program, std::runtime_error when it fails.
std::string Run(const std::string& program, const QStringList& arguments, const std::string& input = {}) {
    QProcess process;
    process.start(QString::fromStdString(program), arguments);
    if (!process.waitForStarted(10000)) throw std::runtime_error(program + " does not start");
    // The input is sent up to its first null byte, and closing the channel then lets a program
    // that reads to the end go on.
    process.write(input.c_str());
    process.closeWriteChannel();
    // A timeout, a crash and a nonzero exit code all end in the same exception, which carries what
    // the program wrote to standard error.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw std::runtime_error(program + " failed: " +
                                 process.readAllStandardError().toStdString());
    return process.readAllStandardOutput().toStdString();
}

std::string Openssl(const QStringList& arguments) {
    return Run("/usr/bin/openssl", arguments);
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A stream that did not open stays failed through the write, so this test covers the open as
    // well.
    if (!out) throw std::runtime_error("cannot write " + path);
}

// A port no one listens on now; the server is started on it at once.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port stays 0 from the initialiser, so bind lets the system choose one and getsockname
    // tells which. The socket is closed again to leave the port to the server; another process
    // could take it in between, which the constructor's retries allow for.
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(s);
    return ntohs(a.sin_port);
}

// Whether a server greets on the port.
bool Greets(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(std::uint16_t(port));
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    bool greeted = false;
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        // An accepted connection is not enough: the server must send "220", the FTP code for
        // ready, within 5 seconds. The fourth byte of the buffer stays 0 and ends the string.
        pollfd p{s, POLLIN, 0};
        char buffer[4] = {};
        greeted = ::poll(&p, 1, 5000) > 0 && ::recv(s, buffer, 3, 0) == 3 &&
                  std::string(buffer) == "220";
    }
    ::close(s);
    return greeted;
}

// The effective user is the one whose rights the server will run with; an id without an account
// entry falls back to root.
std::string UserName() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? entry->pw_name : "root";
}

std::string GroupName() {
    const group* entry = ::getgrgid(::getegid());
    return entry ? entry->gr_name : "root";
}

// pure-ftpd maps its users to an unprivileged account: the served folder must be open to
// it, and the folders above it passable.
void OpenToEveryone(const fs::path& root) {
    // Changes that the account may not make are passed over, so a folder owned by someone else
    // does not stop the test.
    std::error_code ignored;
    fs::permissions(root, fs::perms::all, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(root, ignored))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : fs::perms(0666), ignored);
    // The folders above get only the right to pass through, added to what they have. For
    // /tmp/a/site these are /tmp/a and then /tmp; the file system root is left alone.
    for (fs::path above = root.parent_path(); above != above.root_path(); above = above.parent_path())
        fs::permissions(above, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add,
                        ignored);
}

} // namespace

const char* NameOf(DebianFtp kind) {
    switch (kind) {
    case DebianFtp::Vsftpd:
        return "vsftpd";
    case DebianFtp::Proftpd:
        return "proftpd";
    case DebianFtp::PureFtpd:
        return "pure-ftpd";
    }
    return "";
}

// Makes three kinds of certificate in the given folder: an authority, a server certificate it
// signed, and two self-signed ones with different names. The authority must exist before the
// signing step uses its key. All are valid for two days, so they are meant to be made anew for
// each run.
TestCertificates::TestCertificates(const std::string& folder) {
    const std::string ext = folder + "/server.ext";
    WriteText(ext, "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
    authority = folder + "/authority.pem";
    // The -nodes option leaves the key without a passphrase, so nothing has to be typed when it is
    // used.
    Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
             "/O=Stelvane tests/CN=Stelvane Test Authority", "-keyout",
             QString::fromStdString(folder + "/authority.key"), "-out",
             QString::fromStdString(authority)});
    signedByAuthority = {folder + "/signed.pem", folder + "/signed.key"};
    Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
             QString::fromStdString(signedByAuthority.key), "-out",
             QString::fromStdString(folder + "/signed.csr")});
    Openssl({"x509", "-req", "-days", "2", "-in", QString::fromStdString(folder + "/signed.csr"),
             "-CA", QString::fromStdString(authority), "-CAkey",
             QString::fromStdString(folder + "/authority.key"), "-CAcreateserial", "-extfile",
             QString::fromStdString(ext), "-out", QString::fromStdString(signedByAuthority.certificate)});
    auto selfSigned = [&](const std::string& name, const char* subject) {
        CertificateFiles files{folder + "/" + name + ".pem", folder + "/" + name + ".key"};
        Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", subject,
                 "-keyout", QString::fromStdString(files.key), "-out",
                 QString::fromStdString(files.certificate)});
        return files;
    };
    // The lambda hides the member of the same name, hence this->.
    this->selfSigned = selfSigned("self", "/O=Example host/CN=ftp.example.test");
    otherSelfSigned = selfSigned("other", "/O=Example host/CN=ftp2.example.test");
}

std::string TestCertificates::fingerprint(const std::string& certificateFile) {
    std::string line = Openssl({"x509", "-noout", "-fingerprint", "-sha256", "-in",
                                QString::fromStdString(certificateFile)});
    // Keeps what follows the equals sign: "sha256 Fingerprint=AB:CD" becomes "AB:CD". Without an
    // equals sign, npos + 1 wraps to 0 and the whole line stays.
    line = line.substr(line.find('=') + 1);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    return line;
}

std::string TestCertificates::subject(const std::string& certificateFile) {
    std::string line = Openssl({"x509", "-noout", "-subject", "-nameopt", "oneline", "-in",
                                QString::fromStdString(certificateFile)});
    // Only the first equals sign ends the label; later ones, as in "CN = ftp.example.test", belong
    // to the subject and stay.
    line = line.substr(line.find('=') + 1);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line.substr(line.find_first_not_of(' '));
}

std::string DebianFtpServer::unavailableReason(DebianFtp kind) {
    if (!fs::exists(Binary(kind)))
        return std::string(NameOf(kind)) + " is not unpacked in " + ServersFolder() +
               ": run scripts/install-deps.sh --tests";
    // Without root neither keeps its users inside the folder they serve.
    if (kind == DebianFtp::PureFtpd && ::geteuid() != 0)
        return "pure-ftpd runs only as root (Debian builds it without its non-root mode)";
    if (kind == DebianFtp::Vsftpd && ::geteuid() != 0)
        return "vsftpd shuts its anonymous users in their folder only as root";
    QProcess probe;
    // This only has the loader resolve the libraries, with an option that prints and ends. The
    // exit code is not looked at; the loader's message in the output decides.
    probe.start(QString::fromStdString(Binary(kind)), {kind == DebianFtp::Proftpd ? "-v" : "-h"});
    probe.waitForFinished(10000);
    const std::string output =
        (probe.readAllStandardOutput() + probe.readAllStandardError()).toStdString();
    if (output.find("error while loading shared libraries") != std::string::npos)
        return std::string(NameOf(kind)) + " lacks a library: " + output;
    return {};
}

DebianFtpServer::DebianFtpServer(DebianFtp kind, const std::string& nativeRoot,
                                 const CertificateFiles& tls, bool shutIn)
    : kind_(kind), work_(std::make_unique<QTemporaryDir>()) {
    const std::string why = unavailableReason(kind);
    if (!why.empty()) throw std::runtime_error(why);
    // Each attempt takes a new port and writes the configuration again, since the port is part of
    // it. The work folder stays the same, so writeConfiguration must cope with files from the
    // attempt before.
    for (int attempt = 0; attempt < 3; ++attempt) {
        port_ = FreePort();
        writeConfiguration(nativeRoot, tls, shutIn);
        if (start()) return;
    }
    // start() opens the log afresh each time, so this is the output of the last attempt.
    std::ifstream log(work_->path().toStdString() + "/server.log");
    const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    throw std::runtime_error(std::string(NameOf(kind)) + " did not start (exit code " +
                             std::to_string(process_->exitCode()) + ", in " +
                             work_->path().toStdString() + "): " + output);
}

DebianFtpServer::~DebianFtpServer() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        // The server is first asked to end, so that it can close its sessions, and is killed only
        // after 5 seconds without result.
        process_->terminate();
        if (!process_->waitForFinished(5000)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
}

std::string DebianFtpServer::user() const {
    return kind_ == DebianFtp::Vsftpd ? "anonymous" : kUser;
}

// Relative to the served folder; empty means that users may write in the root itself.
std::string DebianFtpServer::writableFolder() const {
    return kind_ == DebianFtp::Vsftpd ? "incoming" : "";
}

std::string DebianFtpServer::password() const {
    return kind_ == DebianFtp::Vsftpd ? "" : kPassword;
}

// Needs port_ to be set, and leaves in program_ and arguments_ the command that start() runs.
void DebianFtpServer::writeConfiguration(const std::string& nativeRoot, const CertificateFiles& tls,
                                         bool shutIn) {
    const std::string work = work_->path().toStdString();
    const std::string port = std::to_string(port_);
    // An empty certificate path means plain FTP, and the key is then not used.
    const bool secure = !tls.certificate.empty();
    program_ = Binary(kind_);
    switch (kind_) {
    case DebianFtp::Vsftpd: {
        // Its defaults, but for what a test needs: an unprivileged port and an anonymous
        // folder, in which vsftpd shuts its users (which takes root: run as the launching
        // user it serves the whole file system). It refuses a folder its users may write
        // to: they write in its folder "incoming". require_ssl_reuse stays as it comes (YES).
        OpenToEveryone(nativeRoot);
        fs::create_directories(fs::path(nativeRoot) / "incoming");
        OpenToEveryone((fs::path(nativeRoot) / "incoming").string());
        // This must come after OpenToEveryone, which gave everyone write access to the root. It
        // takes that back from group and others, while "incoming" keeps it.
        fs::permissions(nativeRoot, fs::perms(0755));
        fs::create_directories(work + "/empty");
        std::string conf = "listen=YES\nlisten_address=127.0.0.1\nlisten_port=" + port +
                           "\nanonymous_enable=YES\nlocal_enable=NO\nftp_username=daemon\n"
                           "no_anon_password=YES\nwrite_enable=YES\nanon_upload_enable=YES\n"
                           "anon_mkdir_write_enable=YES\nanon_other_write_enable=YES\n"
                           "anon_umask=022\nallow_writeable_chroot=YES\nanon_root=" + nativeRoot +
                           "\nsecure_chroot_dir=" + work + "/empty\nseccomp_sandbox=NO\n"
                           "vsftpd_log_file=" + work + "/vsftpd.log\n";
        // Both the login and the data connections are forced to TLS, so a client that stays in
        // plain text cannot log in.
        if (secure)
            conf += "ssl_enable=YES\nallow_anon_ssl=YES\nforce_anon_logins_ssl=YES\n"
                    "force_anon_data_ssl=YES\nrsa_cert_file=" + tls.certificate +
                    "\nrsa_private_key_file=" + tls.key + "\n";
        if (!shutIn) {
            // Run as nobody, vsftpd cannot shut its users in: they log in to anon_root and
            // see the whole file system, where nobody may write nowhere but "incoming". It
            // reads a configuration only of its own user.
            conf += "run_as_launching_user=YES\nftp_username=nobody\n";
            WriteText(work + "/vsftpd.conf", conf);
            // The owner is changed after the configuration is written, so that vsftpd.conf is
            // included; the work folder itself is not part of the iteration and follows
            // separately.
            for (const auto& entry : fs::recursive_directory_iterator(work))
                ::chown(entry.path().c_str(), 65534, 65534);
            ::chown(work.c_str(), 65534, 65534);
            // setpriv drops to the unprivileged ids and then runs the server in its own place, so
            // process_ still controls vsftpd. The server's path therefore moves into the
            // arguments.
            program_ = "/usr/bin/setpriv";
            arguments_ = {"--reuid=65534", "--regid=65534", "--clear-groups", Binary(kind_),
                          work + "/vsftpd.conf"};
            break;
        }
        WriteText(work + "/vsftpd.conf", conf);
        arguments_ = {work + "/vsftpd.conf"};
        break;
    }
    case DebianFtp::Proftpd: {
        // One user of its own password file, mapped to the account running the test.
        const std::string hash = Run("/usr/bin/openssl", {"passwd", "-6", "-stdin"}, kPassword);
        // The fields are name, hash, user id, group id, an empty comment, home and shell. With the
        // ids of the test's own account, uploaded files belong to that account.
        WriteText(work + "/passwd", std::string(kUser) + ":" + hash.substr(0, hash.find('\n')) + ":" +
                                        std::to_string(::geteuid()) + ":" +
                                        std::to_string(::getegid()) + "::" + nativeRoot +
                                        ":/bin/false\n");
        fs::permissions(work + "/passwd", fs::perms::owner_read | fs::perms::owner_write);
        // DefaultRoot ~ shuts the user in the home named in the password file, which is the served
        // folder. RequireValidShell must be off because the shell is /bin/false, and RootLogin on
        // because the user has id 0 when the tests run as root.
        std::string conf =
            "ServerType standalone\nDefaultAddress 127.0.0.1\nPort " + port +
            "\nSocketBindTight on\nUseIPv6 off\nUser " + UserName() + "\nGroup " + GroupName() +
            "\nModulePath " + ServersFolder() + "/usr/lib/proftpd\nPidFile " + work +
            "/proftpd.pid\nScoreboardFile " + work + "/proftpd.scoreboard\nDelayTable none\n"
            "WtmpLog off\nUseReverseDNS off\nAuthOrder mod_auth_file.c\nAuthUserFile " + work +
            "/passwd\nRequireValidShell off\nRootLogin on\nDefaultRoot ~\nAllowOverwrite on\n";
        if (secure)
            conf += "LoadModule mod_tls.c\n<IfModule mod_tls.c>\nTLSEngine on\nTLSRequired on\n"
                    "TLSProtocol TLSv1.2 TLSv1.3\nTLSRSACertificateFile " + tls.certificate +
                    "\nTLSRSACertificateKeyFile " + tls.key + "\nTLSVerifyClient off\nTLSLog " +
                    work + "/tls.log\n</IfModule>\n";
        WriteText(work + "/proftpd.conf", conf);
        // With -n the server stays in the foreground, so process_ is the server itself and its
        // exit can be seen.
        arguments_ = {"-n", "-c", work + "/proftpd.conf"};
        break;
    }
    case DebianFtp::PureFtpd: {
        OpenToEveryone(nativeRoot);
        // pure-pw refuses to add a user who already exists, which would make Run throw on a second
        // attempt, so the old files go first.
        fs::remove(work + "/pureftpd.pdb");
        fs::remove(work + "/pureftpd.passwd");
        // The new password is asked for twice, hence the two lines of input. The -m option also
        // builds the .pdb file, which is the one the server reads.
        Run(ServersFolder() + "/usr/bin/pure-pw",
            {"useradd", kUser, "-u", "65534", "-g", "65534", "-d", QString::fromStdString(nativeRoot),
             "-f", QString::fromStdString(work + "/pureftpd.passwd"), "-m", "-F",
             QString::fromStdString(work + "/pureftpd.pdb")},
            std::string(kPassword) + "\n" + kPassword + "\n");
        // -E turns anonymous logins away, -A shuts each user in the home folder, and -H skips host
        // name lookups.
        arguments_ = {"-S", "127.0.0.1," + port, "-l", "puredb:" + work + "/pureftpd.pdb", "-E", "-A",
                      "-H"};
        if (secure) arguments_.insert(arguments_.end(), {"-Y", "3", "-2", tls.certificate + "," + tls.key});
        break;
    }
    }
}

bool DebianFtpServer::start() {
    // Replacing process_ destroys the QProcess of an earlier attempt, which kills a server that
    // ran without greeting.
    process_ = std::make_unique<QProcess>();
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(work_->path() + "/server.log");
    QStringList arguments;
    for (const auto& argument : arguments_)
        arguments << QString::fromStdString(argument);
    process_->start(QString::fromStdString(program_), arguments);
    if (!process_->waitForStarted(10000)) return false;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
        // An early exit, as when the port was taken meanwhile, ends the wait at once and leaves
        // the retry to the constructor.
        if (process_->state() == QProcess::NotRunning) return false;
        if (Greets(port_)) return true;
        // Serves as the pause between tries and also lets QProcess notice an exit, which state()
        // reports on the next round.
        process_->waitForFinished(100);
    }
    return false;
}

} // namespace stelvane::testing
