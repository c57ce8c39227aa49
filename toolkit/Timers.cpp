/*
 * Starts each new timer at once at 1000 ms; SetEnabled starts or stops it.
 */
#include "toolkit/Timers.h"

namespace kelvar {

TTimer::TTimer(QObject* parent) : QTimer(parent) {
    setInterval(kDefaultInterval);
    start();
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled) {
        start();
    } else {
        stop();
    }
}

} // namespace kelvar
