/*
 * Tests the byte-to-text conversions ToQString and ToAnsi for the program's code page. Every byte
 * must become one character and convert back unchanged. Bytes 0x80 to 0x9F must match a fixed
 * table in both directions. Characters with no byte in the code page must become '?'.
 */
#include "toolkit/Text.h"

#include <QTest>

using kelvar::ToAnsi;
using kelvar::ToQString;

class TextTest : public QObject {
    Q_OBJECT
private slots:
    void everyByteRoundTrips();
    void highBytesFollowTheCodePage_data();
    void highBytesFollowTheCodePage();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
};

// All 256 byte values in one string give 256 characters, and converting back gives the same bytes.
void TextTest::everyByteRoundTrips() {
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all.push_back(static_cast<char>(byte));
    }
    const QString text = ToQString(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(ToAnsi(text), all);
    // Latin-1 bytes are their own code points.
    for (int byte = 0xA0; byte < 256; ++byte) {
        QCOMPARE(text.at(byte).unicode(), static_cast<char16_t>(byte));
    }
}

// Each row pairs a byte from 0x80 to 0x9F with the code point in the same slot of the table, named
// by the byte in hex, for example row "0x80" for the first slot.
void TextTest::highBytesFollowTheCodePage_data() {
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    const int table[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                           0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                           0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                           0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    for (int i = 0; i < 32; ++i) {
        QTest::addRow("0x%X", 0x80 + i) << 0x80 + i << table[i];
    }
}

// Checked both ways: byte to character and character back to the single byte.
void TextTest::highBytesFollowTheCodePage() {
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    const std::string ansi(1, static_cast<char>(byte));
    QCOMPARE(ToQString(ansi), QString(QChar(codePoint)));
    QCOMPARE(ToAnsi(QString(QChar(codePoint))), ansi);
}

void TextTest::charactersOutsideTheCodePage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");
    // U+0080 has the same number as byte 0x80, but that byte decodes to another character, so
    // U+0080 has no byte and becomes '?'.
    QTest::newRow("C1 control used by the euro byte") << QString(QChar(0x80)) << QByteArray("?");
    QTest::newRow("Latin Extended-A") << QStringLiteral("A\u0100B") << QByteArray("A?B");
    QTest::newRow("CJK") << QStringLiteral("\u4E2D") << QByteArray("?");
    // A character outside the basic plane is a surrogate pair in QString, yet it gives a single
    // '?'.
    QTest::newRow("surrogate pair is one character")
        << QStringLiteral("x\U0001F600y") << QByteArray("x?y");
    QTest::newRow("national letters stay")
        << QStringLiteral("\u00C4\u00F6\u00E5\u20AC") << QByteArray("\xC4\xF6\xE5\x80");
}

void TextTest::charactersOutsideTheCodePage() {
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    QCOMPARE(ToAnsi(text), ansi.toStdString());
}

QTEST_APPLESS_MAIN(TextTest)
#include "Text_test.moc"
