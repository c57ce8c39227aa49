/*
 * Unit tests for TEkForm's window placement. They cover the text that records a form's left, top,
 * width and height, where edges near the right or bottom of the screen are stored relative to the
 * screen size, and how that text decodes on screens of other sizes. They also cover loading on
 * creation from the section the caption names, saving, pulling a window back onto the screen when
 * the application is activated, and lap timing. Every test starts from a fresh temporary directory
 * posing as the executable's location and a 1024 x 768 screen, set in init and undone in cleanup
 * so no ini file or screen size carries over.
 */
#include "tests/toolkit/TestMain.h"

#include "forms/EkForms.h"
#include "support/EkFiles.h"
#include "toolkit/Application.h"
#include "toolkit/Screen.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kelvar;

namespace {

// Section name the test form takes as its caption; Stored and the tests read and write the
// "Paikka" key under it.
const std::string kSection = "Testi";

// A descendant names its section before the base form loads the placement, as the timer
// window does.
class TTestForm : public TEkForm {
public:
    void FormCreate(QObject* sender) override {
        // The caption must be set before the base FormCreate, because the base call reads the
        // placement from the section the caption names.
        SetCaption(kSection);
        TEkForm::FormCreate(sender);
    }
};

struct TGeometry {
    int left, top, width, height;
};

TGeometry GeometryOf(const TEkForm& form) {
    return {form.Left(), form.Top(), form.Width(), form.Height()};
}

void Place(TEkForm& form, const TGeometry& g) {
    form.SetLeft(g.left);
    form.SetTop(g.top);
    form.SetWidth(g.width);
    form.SetHeight(g.height);
}

} // namespace

// Lets QTest data columns and QFETCH carry TGeometry values.
Q_DECLARE_METATYPE(TGeometry)

class EkFormsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void placementTextEncodesNearEdges_data();
    void placementTextEncodesNearEdges();
    void applyPlacementDecodesEdgeRelativeValues_data();
    void applyPlacementDecodesEdgeRelativeValues();
    void loadPlacementReadsTheCaptionsSection();
    void missingOrShortPlacementChangesNothing();
    void savedPlacementComesBackOnAnotherScreen();
    void savePlacementUsesTheCaptionOfLoadTime();
    void noPlacementIsWrittenWhileMinimizedOrMaximized();
    void keepOnScreenPullsBackOnlyBeyondTheMargin_data();
    void keepOnScreenPullsBackOnlyBeyondTheMargin();
    void activationPullsTheWindowBack();
    void destroyedFormReleasesTheActivationHook();
    void lapTimeRestartsAndKeepsTheLongestLap();
    void placementFileFollowsTheExecutable();

private:
    // Emits inactive before active so that each call delivers a real change of state to whatever
    // the form connected to the signal.
    static void ActivateApplication() {
        emit Application()->applicationStateChanged(Qt::ApplicationInactive);
        emit Application()->applicationStateChanged(Qt::ApplicationActive);
    }
    std::string Stored() const;
    TFormPtr<TTestForm> NewForm() { return CreateForm<TTestForm>(); }

    std::unique_ptr<QTemporaryDir> dir_;
};

void EkFormsTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    // Pointing the executable path into the temporary directory makes DefaultIniFile, and so every
    // WriteSetting and ReadSetting here, use a file inside it.
    SetExecutablePath(dir_->filePath("kelvar").toStdString());
    SetScreenSizeForTesting(QSize(1024, 768));
}

void EkFormsTest::cleanup() {
    // The screen override, executable path and PlacementFile are global, so they are put back
    // before the directory is deleted.
    SetScreenSizeForTesting(std::nullopt);
    SetExecutablePath("");
    PlacementFile.clear();
    dir_.reset();
}

std::string EkFormsTest::Stored() const {
    std::string value;
    return ReadSetting(kSection, "Paikka", "<none>", value, DefaultIniFile()) ? value : "<none>";
}

// Near an edge the stored coordinate is coordinate - screen size - 1000: in the worked example the
// right gap is 1024 - (900 + 230) = -106, below 250, so left becomes 900 - 1024 - 1000 = -1124; a
// bottom gap of 249 gives 369 - 768 - 1000 = -1399.
void EkFormsTest::placementTextEncodesNearEdges_data() {
    QTest::addColumn<TGeometry>("geometry");
    QTest::addColumn<QString>("text");
    // Screen 1024 x 768; a gap of 250 pixels to the far edge is stored plainly, 249 is not.
    QTest::newRow("worked example") << TGeometry{900, 100, 230, 150} << "-1124,100,230,150";
    QTest::newRow("right gap 250") << TGeometry{544, 100, 230, 150} << "544,100,230,150";
    QTest::newRow("right gap 249") << TGeometry{545, 100, 230, 150} << "-1479,100,230,150";
    QTest::newRow("bottom gap 250") << TGeometry{100, 368, 230, 150} << "100,368,230,150";
    QTest::newRow("bottom gap 249") << TGeometry{100, 369, 230, 150} << "100,-1399,230,150";
    QTest::newRow("both near") << TGeometry{1000, 700, 230, 150} << "-1024,-1068,230,150";
    QTest::newRow("beyond the right edge") << TGeometry{1124, 100, 230, 150} << "-900,100,230,150";
    QTest::newRow("off the left edge") << TGeometry{-50, -20, 230, 150} << "-50,-20,230,150";
}

void EkFormsTest::placementTextEncodesNearEdges() {
    QFETCH(TGeometry, geometry);
    QFETCH(QString, text);
    auto form = NewForm();
    Place(*form, geometry);
    QCOMPARE(QString::fromStdString(form->PlacementText()), text);
}

// Decoding adds screen size + 1000 back to any value below -1000: -1124 on a 1280 wide screen
// gives -1124 + 2280 = 1156, and -1001 on 1024 x 768 gives 1023 and 767; values from -1000 up are
// taken as plain coordinates.
void EkFormsTest::applyPlacementDecodesEdgeRelativeValues_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TGeometry>("expected");
    const QSize small(1024, 768);
    QTest::newRow("same screen") << small << "-1124,100,230,150" << TGeometry{900, 100, 230, 150};
    QTest::newRow("1280 wide") << QSize(1280, 768) << "-1124,100,230,150"
                               << TGeometry{1156, 100, 230, 150};
    QTest::newRow("800 wide") << QSize(800, 600) << "-1124,100,230,150"
                              << TGeometry{676, 100, 230, 150};
    QTest::newRow("bottom relative")
        << small << "100,-1399,230,150" << TGeometry{100, 369, 230, 150};
    QTest::newRow("-1000 is plain")
        << small << "-1000,-1000,230,150" << TGeometry{-1000, -1000, 230, 150};
    QTest::newRow("-1001 decodes")
        << small << "-1001,-1001,230,150" << TGeometry{1023, 767, 230, 150};
    QTest::newRow("-900 stays left of the screen")
        << small << "-900,100,230,150" << TGeometry{-900, 100, 230, 150};
    // Only the first 8 characters of a field are read, so "123456789" becomes 12345678.
    QTest::newRow("fields cut to 8 characters")
        << small << "123456789,0,300,200" << TGeometry{12345678, 0, 300, 200};
    // Reading a field stops at its first non-digit, so "100px" gives 100.
    QTest::newRow("trailing junk") << small << "100px,50,230,150" << TGeometry{100, 50, 230, 150};
}

void EkFormsTest::applyPlacementDecodesEdgeRelativeValues() {
    QFETCH(QSize, screen);
    QFETCH(QString, text);
    QFETCH(TGeometry, expected);
    SetScreenSizeForTesting(screen);
    auto form = NewForm();
    // ApplyPlacement returns true here because all four fields read as numbers.
    QVERIFY(form->ApplyPlacement(text.toStdString()));
    const TGeometry got = GeometryOf(*form);
    QCOMPARE(got.left, expected.left);
    QCOMPARE(got.top, expected.top);
    QCOMPARE(got.width, expected.width);
    QCOMPARE(got.height, expected.height);
}

void EkFormsTest::loadPlacementReadsTheCaptionsSection() {
    WriteSetting(kSection, "Paikka", "-1124,100,230,150", DefaultIniFile());
    // The "Other" section shows that the form reads only the section of its own caption.
    WriteSetting("Other", "Paikka", "10,10,50,50", DefaultIniFile());
    // Creating the form is enough: FormCreate loads the placement, records the caption in
    // SavedCaption, and leaves ShowHint on and LongestLap at zero.
    auto form = NewForm();
    QCOMPARE(form->SavedCaption, kSection);
    const TGeometry got = GeometryOf(*form);
    QCOMPARE(got.left, 900);
    QCOMPARE(got.top, 100);
    QCOMPARE(got.width, 230);
    QCOMPARE(got.height, 150);
    QVERIFY(form->ShowHint());
    QCOMPARE(form->LongestLap, 0);
}

// LoadPlacement reports whether the key exists, but a value with fewer than four fields, or with a
// field that does not look numeric, leaves the geometry as it was.
void EkFormsTest::missingOrShortPlacementChangesNothing() {
    const struct {
        const char* stored; // nullptr: no key at all
        bool found;
    } cases[] = {
        {nullptr, false}, {"100,100", true}, {"", true}, {"a,1,2,3", true}, {"1,2,3,-x", true}};
    for (const auto& c : cases) {
        // Removing the file first keeps an earlier case's key from answering for this one.
        QFile::remove(QString::fromStdString(DefaultIniFile()));
        if (c.stored != nullptr) {
            WriteSetting(kSection, "Paikka", c.stored, DefaultIniFile());
        }
        auto form = NewForm();
        Place(*form, {40, 50, 120, 90});
        QCOMPARE(form->LoadPlacement(), c.found);
        const TGeometry got = GeometryOf(*form);
        QCOMPARE(got.left, 40);
        QCOMPARE(got.top, 50);
        QCOMPARE(got.width, 120);
        QCOMPARE(got.height, 90);
    }
}

void EkFormsTest::savedPlacementComesBackOnAnotherScreen() {
    {
        auto form = NewForm();
        Place(*form, {900, 600, 230, 150});
        form->SavePlacement();
    }
    // On 1024 x 768 both gaps are under 250 (1024 - 1130 and 768 - 750), so left is stored as 900
    // - 2024 = -1124 and top as 600 - 1768 = -1168; on 1280 x 1024 these decode to -1124 + 2280 =
    // 1156 and -1168 + 2024 = 856.
    QCOMPARE(Stored(), std::string("-1124,-1168,230,150"));
    SetScreenSizeForTesting(QSize(1280, 1024));
    auto form = NewForm();
    QCOMPARE(form->Left(), 1156);
    QCOMPARE(form->Top(), 856);
}

void EkFormsTest::savePlacementUsesTheCaptionOfLoadTime() {
    auto form = NewForm();
    Place(*form, {10, 20, 230, 150});
    // Changing the caption after load must not move the stored section: SavePlacement writes under
    // SavedCaption, and the caption reads kSection again afterwards.
    form->SetCaption("Changed");
    form->SavePlacement();
    QCOMPARE(form->Caption(), kSection);
    QCOMPARE(Stored(), std::string("10,20,230,150"));
    std::string other;
    QVERIFY(!ReadSetting("Changed", "Paikka", "", other, DefaultIniFile()));
}

void EkFormsTest::noPlacementIsWrittenWhileMinimizedOrMaximized() {
    for (TWindowState state : {TWindowState::wsMinimized, TWindowState::wsMaximized}) {
        QFile::remove(QString::fromStdString(DefaultIniFile()));
        auto form = NewForm();
        form->SetWindowState(state);
        form->SavePlacement();
        QCOMPARE(Stored(), std::string("<none>"));
        form->SetWindowState(TWindowState::wsNormal);
        form->SavePlacement();
        QVERIFY(Stored() != "<none>");
    }
}

// A window is pulled back only when left passes screen width - 10 or top passes screen height -
// 10, and then to screen size - window size - 2: left 1015 goes to 1024 - 230 - 2 = 792 and top
// 759 to 768 - 150 - 2 = 616; windows that only overhang, or lie off the left and top, stay put.
void EkFormsTest::keepOnScreenPullsBackOnlyBeyondTheMargin_data() {
    QTest::addColumn<TGeometry>("before");
    QTest::addColumn<TGeometry>("after");
    // Screen 1024 x 768, window 230 x 150.
    QTest::newRow("left at width - 10")
        << TGeometry{1014, 100, 230, 150} << TGeometry{1014, 100, 230, 150};
    QTest::newRow("left one more")
        << TGeometry{1015, 100, 230, 150} << TGeometry{792, 100, 230, 150};
    QTest::newRow("worked example 1020")
        << TGeometry{1020, 100, 230, 150} << TGeometry{792, 100, 230, 150};
    QTest::newRow("top at height - 10")
        << TGeometry{100, 758, 230, 150} << TGeometry{100, 758, 230, 150};
    QTest::newRow("top one more") << TGeometry{100, 759, 230, 150} << TGeometry{100, 616, 230, 150};
    QTest::newRow("overhanging stays")
        << TGeometry{900, 700, 230, 150} << TGeometry{900, 700, 230, 150};
    QTest::newRow("off left and top stays")
        << TGeometry{-500, -300, 230, 150} << TGeometry{-500, -300, 230, 150};
}

void EkFormsTest::keepOnScreenPullsBackOnlyBeyondTheMargin() {
    QFETCH(TGeometry, before);
    QFETCH(TGeometry, after);
    auto form = NewForm();
    Place(*form, before);
    form->KeepOnScreen();
    QCOMPARE(form->Left(), after.left);
    QCOMPARE(form->Top(), after.top);
}

// Offscreen, the application stays active once a window was active, so the tests raise the
// platform's signal themselves.
void EkFormsTest::activationPullsTheWindowBack() {
    // The field cut to 12345678 puts the loaded form far right of the screen; activation then
    // pulls it to 1024 - 300 - 2 = 722.
    WriteSetting(kSection, "Paikka", "123456789,0,300,200", DefaultIniFile());
    auto form = NewForm();
    QCOMPARE(form->Left(), 12345678);
    ActivateApplication();
    QCOMPARE(form->Left(), 1024 - 300 - 2);
    QCOMPARE(form->Top(), 0);
}

void EkFormsTest::destroyedFormReleasesTheActivationHook() {
    auto first = NewForm();
    // Destroying the form must leave no activation handler pointing at it.
    first.reset();
    // A hook left behind would call into the deleted form here.
    ActivateApplication();

    // Only the form that holds the hook releases it.
    auto older = NewForm();
    auto newer = NewForm();
    older.reset();
    // Left 1015 is one pixel beyond the margin, so reaching 792 shows that the surviving form
    // still receives activation.
    Place(*newer, {1015, 100, 230, 150});
    ActivateApplication();
    QCOMPARE(newer->Left(), 792);
}

void EkFormsTest::lapTimeRestartsAndKeepsTheLongestLap() {
    auto form = NewForm();
    // A negative LongestLap shows that LapTime(true) raises it to a value no larger than the lap
    // just measured; the test expects -1 from LapTime(false) on this fresh form.
    form->LongestLap = -5;
    QCOMPARE(form->LapTime(false), -1);
    const int32_t lap = form->LapTime(true);
    QVERIFY(lap >= 0);
    QVERIFY(form->LongestLap >= 0);
    QVERIFY(form->LongestLap <= lap);
    // A LongestLap larger than any lap measured here survives a restart unchanged.
    form->LongestLap = 1000000;
    form->LapTime(true);
    QCOMPARE(form->LongestLap, 1000000);
}

void EkFormsTest::placementFileFollowsTheExecutable() {
    // With PlacementFile empty, the file name is the executable path with ".ini" appended; setting
    // PlacementFile overrides this, so the save lands in chosen.ini and no file is created beside
    // the other executable.
    QCOMPARE(PlacementFileName(), DefaultIniFile());
    QTemporaryDir elsewhere;
    SetExecutablePath(elsewhere.filePath("other").toStdString());
    QCOMPARE(PlacementFileName(), elsewhere.filePath("other.ini").toStdString());
    PlacementFile = dir_->filePath("chosen.ini").toStdString();
    auto form = NewForm();
    Place(*form, {10, 20, 230, 150});
    form->SavePlacement();
    std::string value;
    QVERIFY(ReadSetting(kSection, "Paikka", "", value, PlacementFile));
    QVERIFY(!QFile::exists(elsewhere.filePath("other.ini")));
}

KELVAR_TEST_MAIN(EkFormsTest)
#include "EkForms_test.moc"
