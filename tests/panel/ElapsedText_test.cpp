// The elapsed-time text: truncated fields, negative fields with their own signs, range errors.

#include "panel/KelvarF.h"

#include <QtTest/QtTest>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace kelvar {

// Checks ElapsedText: a whole day count, then hours, minutes and seconds, each truncated toward
// zero and never rounded up.
class ElapsedTextTest : public QObject {
    Q_OBJECT

private slots:
    void formatsDays_data();
    void formatsDays();
    void rejectsOutOfRange_data();
    void rejectsOutOfRange();
};

void ElapsedTextTest::formatsDays_data() {
    QTest::addColumn<double>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0 00:00:00";
    // Negative zero prints without a minus sign.
    QTest::newRow("negative zero") << -0.0 << "0 00:00:00";
    QTest::newRow("day and a half") << 1.5 << "1 12:00:00";
    QTest::newRow("quarter day") << 0.25 << "0 06:00:00";
    QTest::newRow("one hour") << 1.0 / 24 << "0 01:00:00";
    QTest::newRow("one second") << 1.0 / 86400 << "0 00:00:01";
    QTest::newRow("almost a minute") << 59.9999 / 86400 << "0 00:00:59";
    // The product falls just below the whole second, and nothing rounds up.
    QTest::newRow("1 h 1 min 1 s") << 3661.0 / 86400 << "0 01:01:00";
    QTest::newRow("just under two seconds") << 1.999999 / 86400 << "0 00:00:01";
    QTest::newRow("last second of a day") << 0.999999 << "0 23:59:59";
    QTest::newRow("days and hours") << 12.75 << "12 18:00:00";
    QTest::newRow("day count in full") << 10000.0 << "10000 00:00:00";
    // The largest day count that fits in 32 bits still formats; the half day becomes 12 hours.
    QTest::newRow("largest day count") << 2147483647.5 << "2147483647 12:00:00";
    // Below zero, each nonzero field carries its own minus sign: -90 s is -1 min -30 s, and -1.5
    // days is -1 day -12 h.
    QTest::newRow("minus one second") << -1.0 / 86400 << "0 00:00:-1";
    QTest::newRow("minus 90 seconds") << -90.0 / 86400 << "0 00:-1:-30";
    QTest::newRow("minus half a day") << -0.5 << "0 -12:00:00";
    QTest::newRow("minus a day and a half") << -1.5 << "-1 -12:00:00";
    // A negative hour field is not zero-padded, so a quarter day shows as -6.
    QTest::newRow("smallest day count") << -2147483648.25 << "-2147483648 -6:00:00";
}

void ElapsedTextTest::formatsDays() {
    QFETCH(double, days);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ElapsedText(days)), text);
}

// Day counts outside 32 bits, both infinities and NaN must all throw std::range_error rather than
// return text.
void ElapsedTextTest::rejectsOutOfRange_data() {
    QTest::addColumn<double>("days");
    QTest::newRow("above 32-bit days") << 2147483648.0;
    QTest::newRow("below 32-bit days") << -2147483649.0;
    QTest::newRow("huge") << 1e300;
    QTest::newRow("plus infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity();
    QTest::newRow("not a number") << std::nan("");
}

void ElapsedTextTest::rejectsOutOfRange() {
    QFETCH(double, days);
    QVERIFY_THROWS_EXCEPTION(std::range_error, ElapsedText(days));
}

} // namespace kelvar

QTEST_APPLESS_MAIN(kelvar::ElapsedTextTest)
#include "ElapsedText_test.moc"
