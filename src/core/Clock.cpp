#include "Clock.h"

#include <QDateTime>
#include <QElapsedTimer>

TClock::~TClock() = default;

namespace {

class TSteadyClock : public TClock {
public:
    TSteadyClock() { FTimer.start(); }
    qint64 NowMs() const override { return FTimer.elapsed(); }
    qint64 WallMs() const override { return QDateTime::currentMSecsSinceEpoch(); }

private:
    QElapsedTimer FTimer;
};

const TClock* gAppClock = nullptr;

} // namespace

const TClock& AppClock() {
    static const TSteadyClock clock;
    return gAppClock ? *gAppClock : clock;
}

void SetAppClock(const TClock* clock) {
    gAppClock = clock;
}
