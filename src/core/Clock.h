#pragma once

#include <QtGlobal>

// The one source of time for anything that measures how long the learner took. Logic reads a TClock it
// was handed, so tests drive time by hand and never wait.
class TClock {
public:
    virtual ~TClock();
    // Milliseconds on a clock that never goes back; only differences between two readings mean anything.
    virtual qint64 NowMs() const = 0;
};

// The program's clock: milliseconds since it was first read, unaffected by changes of the wall time.
const TClock& AppClock();

// A clock that stands still until told otherwise.
class TFakeClock : public TClock {
public:
    explicit TFakeClock(qint64 ms = 0) : FMs(ms) {}
    qint64 NowMs() const override { return FMs; }
    void Set(qint64 ms) { FMs = ms; }
    void Advance(qint64 ms) { FMs += ms; }

private:
    qint64 FMs;
};
