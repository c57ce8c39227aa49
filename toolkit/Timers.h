#pragma once
// Periodic timer, enabled from creation like the form designer's timer. Ticks arrive as
// QTimer::timeout.

#include <QTimer>

namespace kelvar {

class TTimer : public QTimer {
    Q_OBJECT
public:
    static constexpr int kDefaultInterval = 1000;

    explicit TTimer(QObject* parent);

    bool Enabled() const { return isActive(); }
    void SetEnabled(bool enabled);
    int Interval() const { return interval(); }
    void SetInterval(int milliseconds) { setInterval(milliseconds); }
};

} // namespace kelvar
