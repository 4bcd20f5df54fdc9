/*
 * Starts a PulseAudio daemon in a temporary folder, steers it by running pactl against its socket,
 * and points this process's sound clients at it until destruction. The constructor's order
 * matters: folder, script, daemon, first answer, sink, and only then the environment variables, so
 * a throw in an earlier step leaves the process's environment as it was. The destructor puts the
 * variables back before it stops the daemon.
 */
#include "support/soundserver.h"

#include "support/waits.h"

#include <cstdlib>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sstream>
#include <stdexcept>

namespace stelvane::testing {

namespace {

constexpr const char* kInstall = "install pulseaudio and pulseaudio-utils (scripts/install-deps.sh --tests)";

} // namespace

PrivateSoundServer::PrivateSoundServer() : folder_(std::make_unique<QTemporaryDir>()) {
    const QString daemon = QStandardPaths::findExecutable("pulseaudio");
    if (daemon.isEmpty() || QStandardPaths::findExecutable("pactl").isEmpty())
        throw std::runtime_error(std::string("no PulseAudio here: ") + kInstall);
    if (!folder_->isValid()) throw std::runtime_error("no folder for the sound server");
    const QString dir = folder_->path();
    socket_ = (dir + "/native").toStdString();

    QFile script(dir + "/server.pa");
    if (!script.open(QIODevice::WriteOnly)) throw std::runtime_error("no script for the sound server");
    // With -n below, this script replaces the default one, so the server has just its socket until
    // plugIn() adds a sink. Anonymous access spares the clients a shared cookie.
    script.write(("load-module module-native-protocol-unix auth-anonymous=1 socket=" + socket_ + "\n").c_str());
    script.close();

    // Everything the server keeps goes to its own folder; no display or session bus, which
    // it would otherwise try to announce itself on.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "PULSE_RUNTIME_PATH",
                             "PULSE_STATE_PATH"})
        env.insert(name, dir);
    env.remove("DISPLAY");
    env.remove("PULSE_SERVER");
    // If the variable were merely unset, a D-Bus client could go looking for a bus by itself; a
    // path where nothing listens makes it fail at once.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir + "/no-bus");
    server_ = std::make_unique<QProcess>();
    server_->setProcessEnvironment(env);
    server_->setWorkingDirectory(dir);
    server_->setStandardOutputFile(QProcess::nullDevice());
    server_->setStandardErrorFile(dir + "/server.log");
    // Staying in the foreground keeps the daemon our direct child, so state() and terminate() act
    // on the server itself. The idle time of -1 stops it from leaving while no client is
    // connected.
    server_->start(daemon, {"--daemonize=no", "-n", "-F", dir + "/server.pa", "--exit-idle-time=-1",
                            "--use-pid-file=no", "--realtime=no", "--high-priority=no",
                            "--disallow-exit", "--log-target=stderr"});
    if (!server_->waitForStarted(10000)) throw std::runtime_error("the sound server did not start");
    // A daemon that died also ends the wait, so `up` alone does not prove an answer and the state
    // is checked again below. One pactl run may block for up to 20 s, and the 30 s limit is looked
    // at between runs.
    const bool up = WaitUntil(
        [&] { return server_->state() == QProcess::NotRunning || pactl({"info"}).has_value(); }, 30000);
    if (!up || server_->state() == QProcess::NotRunning) {
        QFile log(dir + "/server.log");
        log.open(QIODevice::ReadOnly);
        throw std::runtime_error("the sound server did not come up: " + log.readAll().toStdString());
    }

    // This works before PULSE_SERVER is set here, because pactl() gives the socket to its own
    // child.
    plugIn();
    // This process's sound clients keep their runtime files and cookie there too.
    const std::pair<const char*, std::string> names[] = {{"PULSE_SERVER", "unix:" + socket_},
                                                         {"PULSE_RUNTIME_PATH", dir.toStdString()},
                                                         {"PULSE_COOKIE", (dir + "/cookie").toStdString()}};
    for (const auto& [name, value] : names) {
        const char* previous = std::getenv(name);
        // An unset variable is kept as nullopt, apart from an empty one, so that the destructor
        // knows whether to set or unset it.
        previous_.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
}

PrivateSoundServer::~PrivateSoundServer() {
    for (const auto& [name, previous] : previous_) {
        if (previous)
            setenv(name.c_str(), previous->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    server_->terminate();
    // The daemon must be gone before its folder is: server_ is declared after folder_, so it is
    // destroyed first.
    if (!server_->waitForFinished(10000)) {
        server_->kill();
        server_->waitForFinished(10000);
    }
}

std::optional<std::string> PrivateSoundServer::pactl(const std::vector<std::string>& arguments) const {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", QString::fromStdString("unix:" + socket_));
    env.insert("HOME", folder_->path());
    p.setProcessEnvironment(env);
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    p.start("pactl", args);
    // A timeout, a crash and a non-zero exit code all give nullopt; the kill matters for the
    // timeout, where the process still runs.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(5000);
        return std::nullopt;
    }
    return p.readAllStandardOutput().toStdString();
}

// Takes what stands before the first tab of each line: "12\t0\t..." gives "12". A failed pactl
// gives an empty list, just as a server with no streams does.
std::vector<std::string> PrivateSoundServer::streams() const {
    std::vector<std::string> indexes;
    std::istringstream lines(pactl({"list", "short", "sink-inputs"}).value_or(""));
    for (std::string line; std::getline(lines, line);)
        if (const auto tab = line.find('\t'); tab != std::string::npos && tab > 0)
            indexes.push_back(line.substr(0, tab));
    return indexes;
}

void PrivateSoundServer::unplug() const {
    // Unloading by module name means that plugIn() has no module index to hand over.
    if (!pactl({"unload-module", "module-null-sink"}))
        throw std::runtime_error("the sound server's output could not be removed");
}

void PrivateSoundServer::plugIn() const {
    if (!pactl({"load-module", "module-null-sink", "sink_name=speakers"}))
        throw std::runtime_error("the sound server's output could not be added");
}

} // namespace stelvane::testing
