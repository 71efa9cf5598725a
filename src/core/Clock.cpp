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

} // namespace

const TClock& AppClock() {
    static const TSteadyClock clock;
    return clock;
}
