/*
 * Qt Test cases for the toolkit's controls. They cover the fixed colour mapping, conversion
 * between the program's byte strings and QString, caption and background colours as drawn on every
 * installed style, the panel frame, font substitution, focus, and the screen size override. Pixel
 * checks grab a widget into an RGB32 image and count the pixels that pass a colour test, so they
 * hold whatever the style draws around the control.
 */
#include "TestMain.h"

#include "toolkit/Colors.h"
#include "toolkit/Controls.h"
#include "toolkit/Fonts.h"
#include "toolkit/Screen.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <functional>

using namespace kelvar;

namespace {

// Visits every pixel row by row and counts those for which wanted is true; an empty image gives 0.
int CountPixels(const QImage& image, const std::function<bool(QColor)>& wanted) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += wanted(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Each channel must differ by less than 40, so antialiased caption pixels still count: (230, 20,
// 10) is near pure red, since 25, 20 and 10 are all below 40.
bool Near(QColor actual, QColor expected) {
    constexpr int kTolerance = 40;
    return std::abs(actual.red() - expected.red()) < kTolerance &&
           std::abs(actual.green() - expected.green()) < kTolerance &&
           std::abs(actual.blue() - expected.blue()) < kTolerance;
}

QImage Grab(QWidget& widget) {
    // Converting to RGB32 makes pixelColor comparisons independent of the format that grab
    // produces.
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase();
    void fixedColours();
    void captionsCrossInTheProgramsText();
    void bitBtnCaptionShowsItsColourOnEveryStyle_data();
    void bitBtnCaptionShowsItsColourOnEveryStyle();
    void editBackgroundFollowsItsColour_data();
    void editBackgroundFollowsItsColour();
    void panelIsARaisedBevel();
    void fontsFindASubstitute_data();
    void fontsFindASubstitute();
    void focusFollowsTheWindowsFocusedControl();
    void screenSizeHasATestSeam();
};

void ControlsTest::cleanupTestCase() {
    // Runs once after all the tests, so the screen size override cannot outlive this test case.
    SetScreenSizeForTesting(std::nullopt);
}

void ControlsTest::fixedColours() {
    QCOMPARE(ToQColor(TColor::clRed), QColor("#FF0000"));
    QCOMPARE(ToQColor(TColor::clGreen), QColor("#008000"));
    QCOMPARE(ToQColor(TColor::clSilver), QColor("#C0C0C0"));
    // System colours come from the application palette rather than from fixed values.
    QCOMPARE(ToQColor(TColor::clWindow), QApplication::palette().color(QPalette::Base));
    QCOMPARE(ToQColor(TColor::clBtnFace), QApplication::palette().color(QPalette::Button));
    QCOMPARE(ToQColor(TColor::clWindowText), QApplication::palette().color(QPalette::WindowText));
}

void ControlsTest::captionsCrossInTheProgramsText() {
    QWidget parent;
    TLabel label(&parent);
    label.SetCaption("242 23:54:23 \xE4");
    QCOMPARE(label.text(), QStringLiteral("242 23:54:23 \u00E4"));
    QCOMPARE(label.Caption(), std::string("242 23:54:23 \xE4"));
    TEdit edit(&parent);
    // Byte 0x80 becomes the euro sign U+20AC and comes back as 0x80, so the mapping is not a plain
    // byte-to-code-point one.
    edit.SetText("uusi \x80");
    QCOMPARE(edit.text(), QStringLiteral("uusi \u20AC"));
    QCOMPARE(edit.Text(), std::string("uusi \x80"));
    TButton button(&parent);
    button.SetCaption("Reset");
    QCOMPARE(button.Caption(), std::string("Reset"));
    SetComponentName(&button, "ResetBtn");
    QCOMPARE(button.objectName(), QStringLiteral("ResetBtn"));
    QCOMPARE(ComponentName(&button), std::string("ResetBtn"));
    TCheckBox box(&parent);
    box.SetChecked(true);
    QVERIFY(box.Checked() && box.isChecked());
}

void ControlsTest::bitBtnCaptionShowsItsColourOnEveryStyle_data() {
    QTest::addColumn<QString>("style");
    // One row per installed style, so coverage depends on the platform the tests run on.
    for (const QString& style : QStyleFactory::keys()) {
        QTest::newRow(qPrintable(style)) << style;
    }
}

// The caption colour must reach the pixels whatever the style does with the palette.
void ControlsTest::bitBtnCaptionShowsItsColourOnEveryStyle() {
    QFETCH(QString, style);
    // setStyle is application-wide, so later tests run under the last style set here.
    QApplication::setStyle(style);
    QWidget parent;
    TBitBtn button(&parent);
    button.setGeometry(0, 0, 57, 25);
    button.setFont(PixelFont("MS Sans Serif", 11, true));
    button.SetCaption("Stop");
    auto isRed = [](QColor c) { return Near(c, QColor(0xFF, 0, 0)); };
    auto isGreen = [](QColor c) { return Near(c, QColor(0, 0x80, 0)); };

    QCOMPARE(button.FontColor(), TColor::clWindowText);
    const QImage plain = Grab(button);
    // The default colour must draw no red or green, so the later counts come from the colour that
    // was set rather than from the style.
    QCOMPARE(CountPixels(plain, isRed), 0);
    QCOMPARE(CountPixels(plain, isGreen), 0);

    button.SetFontColor(TColor::clRed);
    QCOMPARE(button.FontColor(), TColor::clRed);
    const QImage red = Grab(button);
    // At least 10 near-red pixels prove the colour reached the drawn caption; the style name is
    // printed on failure.
    QVERIFY2(CountPixels(red, isRed) >= 10, qPrintable(style));
    QCOMPARE(CountPixels(red, isGreen), 0);

    button.SetCaption("Start");
    button.SetFontColor(TColor::clGreen);
    const QImage green = Grab(button);
    QVERIFY2(CountPixels(green, isGreen) >= 10, qPrintable(style));
    // No red may be left over from the previous caption and colour.
    QCOMPARE(CountPixels(green, isRed), 0);

    // The colour leaves the caption's font alone.
    QCOMPARE(QFontInfo(button.font()).pixelSize(), 11);
    QVERIFY(QFontInfo(button.font()).bold());
    // The face keeps the style's own button colour.
    const QColor face = QApplication::palette(&button).color(QPalette::Button);
    QCOMPARE(button.palette().color(QPalette::Button), face);
}

void ControlsTest::editBackgroundFollowsItsColour_data() {
    QTest::addColumn<QString>("style");
    for (const QString& style : QStyleFactory::keys()) {
        QTest::newRow(qPrintable(style)) << style;
    }
}

void ControlsTest::editBackgroundFollowsItsColour() {
    QFETCH(QString, style);
    QApplication::setStyle(style);
    QWidget parent;
    TEdit edit(&parent);
    edit.setGeometry(0, 0, 113, 21);
    const QColor silver(0xC0, 0xC0, 0xC0);
    const QColor window = ToQColor(TColor::clWindow);
    QVERIFY(window != silver);
    // Measures the share of pixels exactly equal to wanted, so the edit's background must cover
    // more than half of the grabbed area.
    auto share = [&edit](QColor wanted) {
        const QImage image = Grab(edit);
        const int matching = CountPixels(image, [wanted](QColor c) { return c == wanted; });
        return double(matching) / (image.width() * image.height());
    };

    QCOMPARE(edit.Color(), TColor::clWindow);
    edit.SetColor(TColor::clSilver);
    QCOMPARE(edit.Color(), TColor::clSilver);
    QVERIFY2(share(silver) > 0.5, qPrintable(style));
    edit.SetColor(TColor::clWindow);
    QVERIFY2(share(window) > 0.5, qPrintable(style));
    // Back on clWindow, no pixel may stay silver; window was checked above to differ from silver,
    // so this test can tell them apart.
    QCOMPARE(share(silver), 0.0);
}

void ControlsTest::panelIsARaisedBevel() {
    QWidget parent;
    TPanel panel(&parent);
    QCOMPARE(panel.frameShape(), QFrame::Panel);
    QCOMPARE(panel.frameShadow(), QFrame::Raised);
    QCOMPARE(panel.lineWidth(), 1);
}

void ControlsTest::fontsFindASubstitute_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("time label") << "Arial" << 13 << true;
    QTest::newRow("buttons") << "MS Sans Serif" << 11 << true;
    QTest::newRow("form") << "System" << 13 << false;
}

void ControlsTest::fontsFindASubstitute() {
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    const QFont font = PixelFont(family.toStdString(), pixels, bold);
    const QFontInfo info(font);
    QCOMPARE(info.pixelSize(), pixels);
    QCOMPARE(info.bold(), bold);
    const QStringList sans{"Liberation Sans", "Arimo", "DejaVu Sans"};
    // Only when the requested family is not installed must the font that was found be one of these
    // sans families.
    if (!QFontDatabase::hasFamily(family)) {
        QVERIFY2(sans.contains(info.family()), qPrintable(info.family()));
    }
}

void ControlsTest::focusFollowsTheWindowsFocusedControl() {
    QWidget window;
    TEdit first(&window);
    TButton second(&window);
    // Giving the button StrongFocus lets setFocus move the focus to it.
    second.setFocusPolicy(Qt::StrongFocus);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    first.setFocus();
    // Focused has to follow each setFocus call, with exactly one of the two controls focused each
    // time.
    QVERIFY(Focused(&first));
    QVERIFY(!Focused(&second));
    second.setFocus();
    QVERIFY(!Focused(&first));
    QVERIFY(Focused(&second));
}

// The offscreen platform's screen is 800 by 800.
void ControlsTest::screenSizeHasATestSeam() {
    QCOMPARE(QSize(ScreenWidth(), ScreenHeight()), QSize(800, 800));
    // The override replaces the platform's size until it is set back to nullopt.
    SetScreenSizeForTesting(QSize(1024, 768));
    QCOMPARE(QSize(ScreenWidth(), ScreenHeight()), QSize(1024, 768));
    SetScreenSizeForTesting(std::nullopt);
    QCOMPARE(QSize(ScreenWidth(), ScreenHeight()), QSize(800, 800));
}

KELVAR_TEST_MAIN(ControlsTest)
#include "Controls_test.moc"
