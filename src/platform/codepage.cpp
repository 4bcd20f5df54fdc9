#include "platform/codepage.h"

#include <QList>
#include <QStringDecoder>

#include <array>

namespace stelvane {
namespace {

// 0x80..0x9F; the five bytes Windows leaves undefined map to the C1 control of the same
// value, as Windows itself does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t toUnicode(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) ? kHigh[c - 0x80] : char16_t(c);
}

int toByte(char32_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return int(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return 0x80 + i;
    return -1;
}

} // namespace

QString fromCp1252(std::string_view bytes) {
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (char c : bytes) out.append(QChar(toUnicode(static_cast<unsigned char>(c))));
    return out;
}

std::string toCp1252(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (uint ch : text.toUcs4()) {
        int b = toByte(ch);
        out.push_back(b < 0 ? '?' : char(b));
    }
    return out;
}

bool isAscii(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::optional<std::string> toCp1252Exactly(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (uint ch : text.toUcs4()) {
        const int b = toByte(ch);
        if (b < 0) return std::nullopt;
        out.push_back(char(b));
    }
    return out;
}

std::optional<std::string> utf8ToCp1252Exactly(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // Bytes that are no UTF-8 come back as U+FFFD, which Windows-1252 cannot hold either.
    return toCp1252Exactly(text);
}

QString decodeTextFile(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    if (isAscii(bytes)) return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError()) return fromCp1252(bytes);
    return text;
}

std::string toCp1252Markup(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (uint ch : text.toUcs4()) {
        const int b = toByte(ch);
        if (b >= 0)
            out.push_back(char(b));
        else
            out += "&#" + std::to_string(ch) + ";";
    }
    return out;
}

QString fromCp1252Markup(std::string_view bytes) {
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes.substr(i, 2) == "&#") {
            std::size_t end = i + 2;
            char32_t code = 0;
            while (end < bytes.size() && end < i + 10 && bytes[end] >= '0' && bytes[end] <= '9')
                code = code * 10 + char32_t(bytes[end++] - '0');
            const bool character = code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
            if (end > i + 2 && end < bytes.size() && bytes[end] == ';' && character && toByte(code) < 0) {
                out.append(QString::fromUcs4(&code, 1));
                i = end;
                continue;
            }
        }
        out.append(QChar(toUnicode(static_cast<unsigned char>(bytes[i]))));
    }
    return out;
}

std::string textFileAsCp1252Markup(std::string_view bytes) {
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    if (!bom && isAscii(bytes)) return std::string(bytes);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const std::string_view body = bom ? bytes.substr(3) : bytes;
    const QString text = decoder.decode(QByteArrayView(body.data(), qsizetype(body.size())));
    if (decoder.hasError()) return std::string(bytes);
    return toCp1252Markup(text);
}

// Paths and names are mostly plain ASCII, the same in both encodings, and are converted
// on every file access.
std::string cp1252ToUtf8(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    return fromCp1252(bytes).toStdString();
}

std::string utf8ToCp1252(std::string_view utf8) {
    // ASCII and the letters U+00A0 to U+00FF (two bytes, C2 or C3 first) are the bytes of
    // their own code points in Windows-1252: the texts of this program hold nothing else,
    // and are converted without the round trip through UTF-16.
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
        if ((next & 0xC0) != 0x80 || (c != 0xC2 && c != 0xC3) || (c == 0xC2 && next < 0xA0))
            return toCp1252(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        out.push_back(char(((c & 0x03) << 6) | (next & 0x3F)));
        ++i;
    }
    return out;
}

} // namespace stelvane
