#pragma once
// What the timer window tests share: a temporary program directory for the settings file and
// the log, a clock that moves only when told, a 1024 x 768 screen, the real window, and a
// hand that answers the window's modal boxes.

#include "app/KelvarMain.h"
#include "support/EkFiles.h"
#include "tests/support/TestClock.h"
#include "toolkit/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kelvar {

using namespace std::chrono_literals;

constexpr DayTime kSecond = 1.0 / 86400;

// 13 December 2023, 10:30 in UTC, which the tests use as local time: day 45273.4375.
inline WallTime Dec13At1030() {
    const std::chrono::year_month_day date{std::chrono::year{2023}, std::chrono::month{12},
                                           std::chrono::day{13}};
    return std::chrono::sys_days{date} + 10h + 30min;
}

// Lines joined with CR LF after each, as the settings file holds them.
inline QByteArray CrLfLines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += line.toLatin1() + "\r\n";
    }
    return bytes;
}

// What a modal box showed when it was answered.
struct TSeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// Waits in the event loop for the next modal message box and clicks the button with the
// given role, as a user would. Answers one box; `seen` records it.
class TBoxAnswerer : public QObject {
public:
    TBoxAnswerer(QMessageBox::StandardButton answer, std::optional<TSeenBox>& seen)
        : answer_(answer), seen_(seen) {
        connect(&poll_, &QTimer::timeout, this, [this] { TryAnswer(); });
        poll_.start(5);
    }

private:
    void TryAnswer() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        poll_.stop();
        TSeenBox seen{box->windowTitle(), box->text(), box->icon(), {}};
        for (QAbstractButton* button : box->buttons()) {
            seen.buttons << button->text();
        }
        seen_ = seen;
        if (QAbstractButton* button = box->button(answer_)) {
            button->click();
        }
    }

    QMessageBox::StandardButton answer_;
    std::optional<TSeenBox>& seen_;
    QTimer poll_;
};

class WindowTestKit {
public:
    explicit WindowTestKit(WallTime start = Dec13At1030()) : Clock(start) {
        QVERIFY2(Dir.isValid(), "no temporary directory");
        SetExecutablePath(Path("kelvar"));
        SetScreenSizeForTesting(QSize(1024, 768));
    }
    ~WindowTestKit() {
        Window.reset();
        SetScreenSizeForTesting(std::nullopt);
        SetExecutablePath("");
    }
    WindowTestKit(const WindowTestKit&) = delete;
    WindowTestKit& operator=(const WindowTestKit&) = delete;

    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }

    TAjastinForm& Open() {
        Window = CreateTimerWindow();
        return *Window;
    }
    // Destroying the window saves the timer set.
    void Close() { Window.reset(); }

    TAjastinFrame* Panel(int index) const { return Panels().at(index); }
    std::vector<TAjastinFrame*> Panels() const {
        std::vector<TAjastinFrame*> panels;
        for (int i = 0; i < Window->ComponentCount(); ++i) {
            if (auto* panel = qobject_cast<TAjastinFrame*>(Window->Component(i))) {
                panels.push_back(panel);
            }
        }
        return panels;
    }
    QStringList PanelNames() const {
        QStringList names;
        for (const TAjastinFrame* panel : Panels()) {
            names << QString::fromStdString(panel->NimiEdit->Text());
        }
        return names;
    }

    void WriteSettings(const QStringList& lines) const {
        QFile file(QString::fromStdString(DefaultIniFile()));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(CrLfLines(lines));
    }
    QByteArray SettingsBytes() const {
        QFile file(QString::fromStdString(DefaultIniFile()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The settings file's value as a fresh read of the file sees it; "<none>" when missing.
    std::string Stored(const std::string& section, const std::string& key) const {
        std::string value;
        return ReadSetting(section, key, "<none>", value, DefaultIniFile()) ? value : "<none>";
    }

    // Declared first: the clock and the time zone must be in place before anything reads them,
    // and the window must go before them.
    ScopedTimeZone Zone{"UTC"};
    ScopedWallClock Clock;
    QTemporaryDir Dir;
    TFormPtr<TAjastinForm> Window;
};

} // namespace kelvar
