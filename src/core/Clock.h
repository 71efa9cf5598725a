#pragma once

#include <QtGlobal>

// The one source of time for anything that measures how long the learner took. Logic reads a TClock it
// was handed, so tests drive time by hand and never wait.
class TClock {
public:
    virtual ~TClock();
    // Milliseconds on a clock that never goes back; only differences between two readings mean anything.
    // Durations are measured on it, so that a change of the computer's time cannot spoil them.
    virtual qint64 NowMs() const = 0;
    // The time of day, in milliseconds since the epoch (UTC): when something happened, to be put into days.
    virtual qint64 WallMs() const = 0;
};

// The program's clock: NowMs counts from when it was first read.
const TClock& AppClock();
// Test seam: while set, AppClock is this clock (a TFakeClock), for whatever takes it from then on — set
// it before the window is made. Null brings the program's own clock back.
void SetAppClock(const TClock* clock);

// A clock that stands still until told otherwise. Set and Advance are time passing: both readings move
// together. SetWall changes the time of day alone, as when the computer's time is put right.
class TFakeClock : public TClock {
public:
    explicit TFakeClock(qint64 ms = 0) : FMs(ms) {}
    qint64 NowMs() const override { return FMs; }
    qint64 WallMs() const override { return FMs + FWallOffset; }
    void Set(qint64 ms) { FMs = ms; }
    void Advance(qint64 ms) { FMs += ms; }
    void SetWall(qint64 ms) { FWallOffset = ms - FMs; }

private:
    qint64 FMs;
    qint64 FWallOffset = 0;
};
