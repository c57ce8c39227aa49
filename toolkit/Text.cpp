/*
 * Converts between Windows-1252 byte strings and QString one character at a time: bytes below 0x80
 * and from 0xA0 keep their value as the code point, while 0x80..0x9F go through kHighControls.
 */
#include "toolkit/Text.h"

#include <QList>

#include <array>
#include <cstdint>

namespace kelvar {

namespace {

// Windows-1252 bytes 0x80..0x9F. The five bytes the code page leaves unused keep their
// C1 control code point, so they too come back unchanged.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t kFirstHigh = 0x80;
constexpr char32_t kPastHigh = 0xA0;
constexpr char32_t kPastLatin1 = 0x100;

char16_t CharOfByte(unsigned char byte) {
    if (byte >= kFirstHigh && byte < kPastHigh) {
        return kHighControls[byte - kFirstHigh];
    }
    return byte;
}

// Reverses CharOfByte: Latin-1 code points outside 0x80..0x9F pass straight through, a table entry
// gives 0x80 plus its index (0x2026 is at index 5, giving 0x85), and anything else gives '?'.
char ByteOfCodePoint(uint code) {
    if (code < kFirstHigh || (code >= kPastHigh && code < kPastLatin1)) {
        return static_cast<char>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<char>(kFirstHigh + i);
        }
    }
    return '?';
}

} // namespace

QString ToQString(const std::string& ansi) {
    QString text;
    text.reserve(static_cast<qsizetype>(ansi.size()));
    for (const char byte : ansi) {
        text.append(QChar(CharOfByte(static_cast<unsigned char>(byte))));
    }
    return text;
}

std::string ToAnsi(const QString& text) {
    std::string ansi;
    ansi.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 joins surrogate pairs, so a character beyond the BMP becomes one '?' rather than two.
    for (const uint code : text.toUcs4()) {
        ansi.push_back(ByteOfCodePoint(code));
    }
    return ansi;
}

} // namespace kelvar
