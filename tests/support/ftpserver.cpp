/*
 * Runs ftpserver.py as a child process for as long as an FtpTestServer lives. The constructor
 * turns the options into arguments, passes the login on standard input, then waits for a line on
 * standard output that holds the port, so port() is set once it returns. A start that fails throws
 * instead.
 */
#include "support/ftpserver.h"

#include <filesystem>
#include <QProcess>
#include <stdexcept>

namespace stelvane::testing {

namespace {

const char* const kPython = "/usr/bin/python3";

std::string ScriptPath() {
    return std::string(STELVANE_SOURCE_DIR) + "/tests/support/ftpserver.py";
}

} // namespace

std::string FtpTestServer::unavailableReason() {
    if (!std::filesystem::exists(kPython)) return "no /usr/bin/python3";
    QProcess probe;
    probe.start(kPython, {"-c", "import pyftpdlib"});
    // waitForFinished is also false when the interpreter does not start, and a failed import shows
    // as a nonzero exit code.
    if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
        return "python3-pyftpdlib is not installed";
    return {};
}

FtpTestServer::FtpTestServer(const std::string& nativeRoot, FtpServerOptions options)
    : process_(std::make_unique<QProcess>()) {
    QStringList arguments{QString::fromStdString(ScriptPath()), "--root",
                          QString::fromStdString(nativeRoot)};
    for (const auto& rule : options.rights)
        arguments << "--perm" << QString::fromStdString(rule);
    // Zero is a real limit for the quota and the two "after" counts, so these are passed from 0
    // up; for the speeds and the connection count, 0 means the option is left out.
    if (options.quota >= 0) arguments << "--quota" << QString::number(options.quota);
    if (options.dieAfter >= 0) arguments << "--die-after" << QString::number(options.dieAfter);
    if (options.noSize) arguments << "--no-size";
    if (options.noMlsd) arguments << "--no-mlsd";
    if (options.throttle > 0) arguments << "--throttle" << QString::number(options.throttle);
    if (options.storeShort) arguments << "--store-short";
    if (options.silentAfter >= 0) arguments << "--silent-after" << QString::number(options.silentAfter);
    if (options.dripData > 0) arguments << "--drip-data" << QString::number(options.dripData);
    if (options.dripReplies > 0) arguments << "--drip-replies" << QString::number(options.dripReplies);
    if (options.maxConnections > 0)
        arguments << "--max-connections" << QString::number(options.maxConnections);
    if (!options.commandLog.empty())
        arguments << "--command-log" << QString::fromStdString(options.commandLog);
    process_->setProcessChannelMode(QProcess::SeparateChannels);
    process_->setStandardErrorFile(QProcess::nullDevice());
    process_->start(kPython, arguments);
    if (!process_->waitForStarted(10000))
        throw std::runtime_error("the FTP test server did not start");
    process_->write((std::string(kUser) + "\n" + kPassword + "\n").c_str());
    // Closing the channel gives the script an end of input after the two login lines.
    process_->closeWriteChannel();
    // Output can arrive in pieces, so this waits for a whole line. The 20 seconds apply to each
    // wait, not to the loop.
    while (!process_->canReadLine())
        if (!process_->waitForReadyRead(20000))
            throw std::runtime_error("the FTP test server gave no port");
    port_ = process_->readLine().trimmed().toInt();
    // toInt gives 0 for text that is no number, so such a line is caught here too.
    if (port_ <= 0) throw std::runtime_error("the FTP test server gave no port");
}

FtpTestServer::~FtpTestServer() {
    stop();
}

bool FtpTestServer::running() const {
    return process_->state() != QProcess::NotRunning;
}

void FtpTestServer::stop() {
    if (!running()) return;
    process_->kill();
    process_->waitForFinished(10000);
}

} // namespace stelvane::testing
