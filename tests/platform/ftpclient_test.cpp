// The FTP client against a real server on loopback: folders, listing, sizes and binary
// uploads in passive and active mode, the host setting, and the failures a user meets.
#include "platform/ftpclient.h"
#include "support/ftpserver.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <sstream>
#include <tuple>

namespace stelvane {
namespace {

using testing::FtpServerOptions;
using testing::FtpTestServer;
namespace fs = std::filesystem;

// Opens in binary so that CR LF and zero bytes come back unchanged. A file that cannot be opened
// reads as an empty string, so a missing upload shows up as a content mismatch and not as an
// exception.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is a temporary, destroyed at the end of the statement,
// so the bytes are flushed and the file closed before the caller goes on.
void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test its own temporary folder with two sides: root is what the server serves, local
// holds the files to upload. Comparing the two on disk checks a transfer without relying on the
// client's own reports.
class FtpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string why = FtpTestServer::unavailableReason();
        // A fatal failure in SetUp keeps the test body from running, so a machine without the
        // server gives a failed test, not a skipped or passed one.
        if (!why.empty()) GTEST_FAIL() << why;
        root = fs::path(dir.path().toStdString()) / "root";
        local = fs::path(dir.path().toStdString()) / "local";
        fs::create_directories(root);
        fs::create_directories(local);
    }
    FtpLogin login(const FtpTestServer& server, bool passive = true) const {
        return {server.address(), FtpTestServer::kUser, FtpTestServer::kPassword, passive, {}};
    }

    QTemporaryDir dir;
    fs::path root, local;
};

TEST_F(FtpClientTest, FoldersListingSizesAndBinaryUploadsInBothModes) {
    // Text with CR LF line ends and every byte value: both must arrive as they are.
    std::string binary;
    // 7 and 256 share no factor, so each run of 256 steps yields every byte value once: 0, 7, 14
    // and so on, wrapping at i = 37 to 259 % 256 = 3. The 70000 bytes hold 273 full runs and 112
    // bytes more.
    for (int i = 0; i < 70000; ++i)
        binary += char(i * 7 % 256);
    WriteAll(local / "page.html", "<html>\r\n<body>\r\n</body>\r\n");
    WriteAll(local / "picture.jpg", binary);
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // The second mode must start from an empty site again: a "my site" left by the first would
        // make the first makeDir below return false.
        fs::remove_all(root);
        fs::create_directories(root / "www");
        FtpTestServer server(root.string());
        FtpClient client(login(server, passive));
        client.connect();
        // changeDir returns the names in the folder it enters, so one call both moves and lists.
        EXPECT_EQ(client.changeDir("/"), (std::vector<std::string>{"www"}));
        EXPECT_TRUE(client.changeDir("www").empty());
        EXPECT_TRUE(client.makeDir("my site"));
        // A folder that exists is reported by the return value, not by an exception, so a repeated
        // upload can simply go on into it.
        EXPECT_FALSE(client.makeDir("my site")); // exists already
        client.changeDir("my site");
        EXPECT_EQ(client.currentFolder(), "/www/my site");
        client.storeFile((local / "page.html").string(), "page.html");
        client.storeFile((local / "picture.jpg").string(), "picture.jpg");
        // The page is 25 bytes; appending would leave 50 and fail the comparison below.
        client.storeFile((local / "page.html").string(), "page.html"); // replaced, not appended
        EXPECT_EQ(ReadAll(root / "www" / "my site" / "page.html"), ReadAll(local / "page.html"));
        EXPECT_EQ(ReadAll(root / "www" / "my site" / "picture.jpg"), binary);
        EXPECT_EQ(client.remoteSize("picture.jpg"), 70000);
        EXPECT_EQ(client.changeDir(".."), (std::vector<std::string>{"my site"}));
        EXPECT_EQ(client.currentFolder(), "/www");
        // A refused change must leave the client's idea of the folder untouched, or later relative
        // names would go to the wrong place.
        EXPECT_THROW(client.changeDir("missing"), FtpError);
        EXPECT_EQ(client.currentFolder(), "/www");
    }
}

TEST_F(FtpClientTest, AServerWithoutSizeGivesMinusOne) {
    WriteAll(root / "a.txt", "abc");
    FtpServerOptions options;
    options.noSize = true;
    FtpTestServer server(root.string(), options);
    FtpClient client(login(server));
    client.connect();
    client.changeDir("/");
    // The file exists with 3 bytes, so -1 means that the size is unknown, not that the file is
    // missing; 0 would be confused with an empty file.
    EXPECT_EQ(client.remoteSize("a.txt"), -1);
}

TEST_F(FtpClientTest, LoginFailuresAreErrorsThatNameNoPassword) {
    FtpTestServer server(root.string());
    FtpTestServer gone(root.string());
    FtpLogin wrong = login(server);
    wrong.password = "not-the-password";
    // The login is built while the server still runs and the server is stopped afterwards, which
    // leaves a well-formed address where the connection fails. This login carries the right
    // password, so the check below covers both a wrong and a valid one.
    const FtpLogin nobody = login(gone);
    gone.stop();
    for (const FtpLogin& attempt : {wrong, nobody}) {
        FtpClient client(attempt);
        try {
            client.connect();
            ADD_FAILURE() << "logged in to " << attempt.host;
        } catch (const FtpError& e) {
            EXPECT_EQ(std::string(e.what()).find(attempt.password), std::string::npos) << e.what();
        }
    }
}

TEST_F(FtpClientTest, APumpThatAnswersFalseStopsTheTransfer) {
    // 16 MiB, large enough that the transfer should still be under way when the pump is asked.
    WriteAll(local / "big.bin", std::string(std::size_t(16) << 20, 'x'));
    FtpTestServer server(root.string());
    bool stop = false;
    // The pump captures stop by reference. It has to answer true through connect and changeDir,
    // and turns false only for the upload.
    FtpClient client(login(server), [&] { return !stop; });
    client.connect();
    client.changeDir("/");
    stop = true;
    EXPECT_THROW(client.storeFile((local / "big.bin").string(), "big.bin"), FtpError);
    // The server may have created the file or not before the stop; a missing one counts as 0
    // bytes, and either way it must be short of the full size.
    EXPECT_LT(fs::exists(root / "big.bin") ? fs::file_size(root / "big.bin") : 0, std::uintmax_t(16)
                                                                                      << 20);
}

// A folder's files go a few at once and are checked by the folder's one listing: every
// file arrives whole and is reported stored with the digest of its bytes, also on a server
// that takes fewer connections than asked (it refuses the one beyond); a server keeping a
// file short fails it as Truncated naming it, and reports none of the files after it.
TEST_F(FtpClientTest, FilesGoAFewAtOnceAndTheListingConfirmsThem) {
    std::vector<FtpUpload> files;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "file" + std::to_string(i) + ".bin";
        // Sizes run from 20000 to 31000 and the letters from a to l, so files swapped or mixed
        // between connections differ in both length and content.
        WriteAll(local / name, std::string(std::size_t(20000 + i * 1000), char('a' + i)));
        files.push_back({(local / name).string(), name});
    }
    struct Case {
        const char* name;
        FtpServerOptions options;
    };
    for (const Case& c : {Case{"four at once", {}}, Case{"server taking two", {.maxConnections = 2}}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root / "www");
        FtpTestServer server(root.string(), c.options);
        FtpClient client(login(server));
        client.connect();
        client.changeDir("www");
        std::vector<std::size_t> stored;
        long long lastSent = 0;
        client.storeFiles(
            files, [&](long long sent) { lastSent = std::max(lastSent, sent); },
            [&](std::size_t index, const std::string& digest) {
                // The index points into files, and the digest is compared with one computed here
                // from the local bytes. The vector is filled without a lock, so the test relies on
                // these calls not overlapping.
                stored.push_back(index);
                ContentDigest expected;
                const std::string bytes = ReadAll(files[index].nativePath);
                expected.add(bytes.data(), bytes.size());
                EXPECT_EQ(digest, expected.hex()) << files[index].name;
            });
        // Fatal, because the loop below indexes stored up to the number of files.
        ASSERT_EQ(stored.size(), files.size());
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Files travel side by side, yet they are reported in the order they were given.
            EXPECT_EQ(stored[i], i);
            EXPECT_EQ(ReadAll(root / "www" / files[i].name), ReadAll(files[i].nativePath)) << files[i].name;
        }
        // The folder was empty when changeDir entered it, so twelve entries can only come from a
        // listing taken after the uploads.
        EXPECT_EQ(client.entries().size(), files.size()); // the folder's listing, once
    }
    FtpServerOptions shortStore;
    shortStore.storeShort = true;
    FtpTestServer server(root.string(), shortStore);
    FtpClient client(login(server));
    client.connect();
    client.changeDir("www");
    std::size_t stored = 0;
    try {
        // No progress callback is passed: an empty one is accepted.
        client.storeFiles(files, {}, [&](std::size_t, const std::string&) { ++stored; });
        ADD_FAILURE() << "short files taken as stored";
    } catch (const FtpError& e) {
        EXPECT_EQ(int(e.failure()), int(FtpFailure::Truncated)) << e.what();
        EXPECT_NE(std::string(e.what()).find("file0.bin"), std::string::npos) << e.what();
        // The index of the file at fault in the list given to storeFiles. Every file is kept short
        // here, and the first in the list is the one named.
        EXPECT_EQ(client.failedFile(), 0u);
    }
    EXPECT_EQ(stored, 0u);
}

TEST(FtpListing, SizesComeWithTheNamesInBothListingForms) {
    const std::string machine = "type=cdir;modify=20240101000000; .\r\n"
                                "type=pdir; ..\r\n"
                                "type=file;size=1234;modify=20240101000000; page one.html\r\n"
                                "Type=Dir;Modify=20240101000000; images\r\n"
                                "type=file;Size=0; empty.css\r\n"
                                "type=file; nosize.js\r\n"
                                "type=file;size=12; sub/../trick\r\n";
    // Seven lines give five entries: the folder itself and its parent are left out. Fact names and
    // values match in either case, the name starts after the first space and keeps its own, and a
    // path is cut to its last part, so "sub/../trick" becomes "trick". A missing size is -1, while
    // Size=0 stays 0.
    const std::vector<FtpEntry> m = ParseMachineListing(machine);
    ASSERT_EQ(m.size(), 5u);
    const std::tuple<const char*, long long, bool> expected[] = {
        {"page one.html", 1234, false}, {"images", -1, true}, {"empty.css", 0, false},
        {"nosize.js", -1, false},       {"trick", 12, false}};
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].name, std::get<0>(expected[i]));
        EXPECT_EQ(m[i].size, std::get<1>(expected[i])) << m[i].name;
        EXPECT_EQ(m[i].folder, std::get<2>(expected[i])) << m[i].name;
    }
    // vsftpd's and proftpd's LIST.
    const std::string unix = "total 12\r\n"
                             "drwxr-xr-x    2 0        0            6 Dec 17 08:21 .\r\n"
                             "-rw-r--r--    1 0        0         5000 Dec 17 08:21 page one.html\r\n"
                             "drwxr-xr-x    2 ftp      ftp       4096 Jan  3  2024 images\r\n"
                             "lrwxrwxrwx    1 0        0            7 Dec 17 08:21 link -> target\r\n"
                             "bare.css\r\n"
                             "something that is no listing line\r\n";
    // Seven lines give four entries: the total, the "." folder and the line of prose are dropped,
    // while a single bare word counts as a name.
    const std::vector<FtpEntry> l = ParseLongListing(unix);
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].name, "page one.html");
    EXPECT_EQ(l[0].size, 5000);
    EXPECT_EQ(l[1].name, "images");
    EXPECT_TRUE(l[1].folder);
    // The 4096 in the line is not taken as a size: folders report -1.
    EXPECT_EQ(l[1].size, -1);
    // The name ends before the arrow, and the 7 in the line is not reported as the size of the
    // file behind the link.
    EXPECT_EQ(l[2].name, "link");
    EXPECT_EQ(l[2].size, -1);
    EXPECT_EQ(l[3].name, "bare.css");
    EXPECT_EQ(l[3].size, -1);
}

TEST(FtpHost, PortFromTheSettingWith21AsDefault) {
    const std::pair<const char*, FtpAddress> good[] = {
        {"ftp.example.com", {"ftp.example.com", 21}},
        {"ftp.example.com:2121", {"ftp.example.com", 2121}},
        {"[::1]:990", {"[::1]", 990}},
        {"127.0.0.1", {"127.0.0.1", 21}},
    };
    // Brackets stay part of the host, and the colons inside them do not start a port: "[::1]:990"
    // gives "[::1]" and 990.
    for (const auto& [setting, address] : good) {
        const FtpAddress parsed = ParseFtpHost(setting);
        EXPECT_EQ(parsed.host, address.host) << setting;
        EXPECT_EQ(parsed.port, address.port) << setting;
    }
    // A port must be a number from 1 to 65535, so an empty one, 0, 70000 and x are refused. So are
    // an empty host, an unclosed bracket, a line break, and the user, folder and scheme parts of a
    // URL.
    for (const char* bad : {"", ":21", "host:", "host:0", "host:70000", "host:x", "user@host",
                            "host/dir", "ftp://host", "host\r\nDELE x", "[::1"})
        EXPECT_THROW(ParseFtpHost(bad), FtpError) << bad;
}

} // namespace
} // namespace stelvane
