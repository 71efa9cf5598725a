#include "Clock.h"

#include <QElapsedTimer>

TClock::~TClock() = default;

namespace {

class TSteadyClock : public TClock {
public:
    TSteadyClock() { FTimer.start(); }
    qint64 NowMs() const override { return FTimer.elapsed(); }

private:
    QElapsedTimer FTimer;
};

} // namespace

const TClock& AppClock() {
    static const TSteadyClock clock;
    return clock;
}
