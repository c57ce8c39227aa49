// The floor a Qt 6 Widgets program can reach for kelvar's job, for scripts/bench.sh to measure
// against: one window with N panels built like kelvar's (a raised panel holding a name field, a
// bold time label, two buttons and a check box, at the same places and sizes), stacked, every
// label refreshed by one one-second QTimer. A click on Start/Stop turns its caption over, in
// green or red as kelvar's; nothing is read or saved.
// Usage: kelvar_baseline [panels]   (default 1)

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <vector>

namespace kelvar {
namespace {

constexpr int kPanelWidth = 113;
constexpr int kPanelHeight = 73;
constexpr int kTickMilliseconds = 1000;

QFont BoldPixelFont(const char* family, int pixels) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

QPushButton* AddButton(QWidget* panel, const char* caption, const QRect& place) {
    auto* button = new QPushButton(caption, panel);
    button->setFont(BoldPixelFont("MS Sans Serif", 11));
    button->setGeometry(place);
    return button;
}

void ShowRunState(QPushButton* button, bool running) {
    button->setText(running ? QStringLiteral("Stop") : QStringLiteral("Start"));
    QPalette colours = button->palette();
    colours.setColor(QPalette::ButtonText, running ? QColor(0xFF0000) : QColor(0x008000));
    button->setPalette(colours);
}

void AddStartButton(QWidget* panel) {
    QPushButton* button = AddButton(panel, "Start", QRect(0, 48, 57, 25));
    ShowRunState(button, false);
    QObject::connect(button, &QPushButton::clicked,
                     [button] { ShowRunState(button, button->text() == QStringLiteral("Start")); });
}

// Returns the panel's time label.
QLabel* AddPanel(QWidget* window, int index) {
    auto* panel = new QFrame(window);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(0, index * kPanelHeight, kPanelWidth, kPanelHeight);
    auto* name = new QLineEdit(QStringLiteral("Task %1").arg(index + 1), panel);
    name->setGeometry(0, 0, 113, 21);
    auto* time = new QLabel(QStringLiteral("0 00:00:00"), panel);
    time->setFont(BoldPixelFont("Arial", 13));
    time->setGeometry(3, 27, 75, 16);
    auto* offTime = new QCheckBox(panel);
    offTime->setToolTip(QStringLiteral("Off time"));
    offTime->setGeometry(97, 27, 15, 17);
    AddStartButton(panel);
    AddButton(panel, "Reset", QRect(58, 48, 55, 25));
    return time;
}

QString ElapsedText(qint64 milliseconds) {
    const qint64 seconds = milliseconds / 1000;
    return QStringLiteral("%1 %2:%3:%4")
        .arg(seconds / 86400)
        .arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

int PanelCount(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 1;
    return count > 0 ? count : 1;
}

} // namespace
} // namespace kelvar

int main(int argc, char* argv[]) {
    using namespace kelvar;
    QApplication application(argc, argv);
    const int panels = PanelCount(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Baseline"));
    std::vector<QLabel*> labels;
    for (int i = 0; i < panels; ++i) {
        labels.push_back(AddPanel(&window, i));
    }
    window.setFixedSize(kPanelWidth, kPanelHeight * panels);
    window.move(199, 242);

    QElapsedTimer running;
    running.start();
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const QString text = ElapsedText(running.elapsed());
        for (QLabel* label : labels) {
            label->setText(text);
        }
    });
    tick.start(kTickMilliseconds);

    window.show();
    return application.exec();
}
