/*
 * Turns a secret into printable text and back, using libsodium's secretbox and a key kept in a
 * file of the user. Sealing runs from userKey through a random nonce and the cipher to Base64
 * behind the marker; opening goes the other way and checks marker, Base64 and size before it asks
 * for the key. The key file is the only state the calls share: it is read anew for each value, and
 * a value opens only with the key that sealed it.
 */
#include "platform/dataprotection.h"

#include "platform/errors.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace stelvane {

namespace {

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void requireSodium() {
    // sodium_init gives 1 when the library is already running, so only a negative result is a
    // failure and userKey can call this each time.
    if (sodium_init() < 0) throw FileError(Fault::CannotStartProtection, ProtectionKeyPath());
}

// read may hand over fewer bytes than asked, so the loop goes on until size is reached. End of
// file counts as failure, which is how a key file cut short is noticed.
bool readExact(int fd, unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

bool writeExact(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

std::optional<Key> readKey(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Key key{};
    const bool ok = readExact(fd, key.data(), key.size());
    struct stat st {};
    // Others must never be able to read the key; narrow a key file someone widened.
    if (ok && ::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ::close(fd);
    if (!ok) return std::nullopt;
    return key;
}

// The user's key, made on first use. Two copies racing to make it agree: the file is
// created exclusively and the loser reads the winner's key.
Key userKey() {
    // Has to come first: ProtectText and UnprotectText do not start the library themselves before
    // their nonce and cipher calls.
    requireSodium();
    const std::string path = ProtectionKeyPath();
    if (auto key = readKey(path)) return *key;
    std::error_code ec;
    const auto folder = std::filesystem::path(path).parent_path();
    // The error is not looked at here, since a folder that could not be made shows up as a failed
    // open below.
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), 0700);
    Key key{};
    crypto_secretbox_keygen(key.data());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST)
            if (auto existing = readKey(path)) return *existing;
        // Also reached when a key file exists but cannot be read in full: it is left as it stands,
        // not replaced.
        throw FileError(Fault::CannotCreateProtectionKey, path);
    }
    const bool ok = writeExact(fd, key.data(), key.size());
    ::close(fd);
    // A partly written file has to go: later runs would find it too short to read, and O_EXCL
    // would keep them from making a new one.
    if (!ok) {
        ::unlink(path.c_str());
        throw FileError(Fault::CannotWriteProtectionKey, path);
    }
    return key;
}

std::string toBase64(const std::vector<unsigned char>& bytes) {
    // The computed length counts a closing zero byte: 3 bytes need 4 characters and the zero, so
    // out starts at 5 and is cut to 4 below.
    std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::char_traits<char>::length(out.c_str()));
    return out;
}

std::optional<std::vector<unsigned char>> fromBase64(const std::string& text) {
    // The library takes no empty buffer; no sealed value is empty either.
    if (text.empty()) return std::nullopt;
    std::vector<unsigned char> bytes(text.size());
    std::size_t length = 0;
    // With no characters to ignore and no end pointer, a line break or trailing rubbish makes the
    // whole text fail instead of being skipped.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace

std::string ProtectionKeyPath() {
    std::string base;
    // A variable that is set but empty counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/stelvane/secret.key";
}

bool IsProtectedText(const std::string& stored) { return stored.starts_with(kProtectedMarker); }

std::string ProtectText(const std::string& plain) {
    Key key = userKey();
    // Layout: nonce (24 bytes), authentication tag (16), then as many cipher bytes as plain has. A
    // 10-byte password gives 50 bytes, 68 Base64 characters, and 73 with the marker.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = sealed.data();
    // A nonce must not repeat under one key, so each sealing draws a new one and the same password
    // gives a different text each time. It is no secret and travels in front.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return std::string(kProtectedMarker) + toBase64(sealed);
}

std::optional<std::string> UnprotectText(const std::string& stored) {
    if (!IsProtectedText(stored)) return stored;
    const auto sealed = fromBase64(stored.substr(std::char_traits<char>::length(kProtectedMarker)));
    // Keeps the subtraction for length below from wrapping around. Exactly 40 bytes is valid and
    // stands for an empty secret.
    if (!sealed || sealed->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    Key key;
    try {
        key = userKey();
    } catch (const FileError&) {
        return std::nullopt;
    }
    const std::size_t length = sealed->size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES;
    std::string plain(length, '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                              sealed->data() + crypto_secretbox_NONCEBYTES,
                                              sealed->size() - crypto_secretbox_NONCEBYTES, sealed->data(),
                                              key.data());
    sodium_memzero(key.data(), key.size());
    // The tag did not match: another key, or changed bytes. This is also the result when userKey
    // has just made a new key because none was there.
    if (rc != 0) return std::nullopt;
    return plain;
}

} // namespace stelvane
