// When the race driver looked at the file under test and when it replaced it, on the clock that the
// test's outside writer reads too, so that the test can tell which of the two writers moved first.
#pragma once

#include <cstdint>
#include <ctime>

// One clock for every process of the machine.
inline std::int64_t MonotonicNs() {
    timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// One timed call of the driver; a line "<kind> <fd> <result> <start> <end>" of its log.
struct TProbeEvent {
    enum TKind : char {
        Go = 'g',     // the test let the command start
        Open = 'o',   // the file under test opened
        Read = 'r',   // a read from it
        Close = 'c',  // it closed
        Stat = 's',   // its status asked by name
        Rename = 'n', // something renamed onto its name
        Fsync = 'f',  // any flush (the new file's, the folder's)
    };
    TKind Kind = Go;
    int Fd = -1;
    long long Result = 0;
    std::int64_t Start = 0;
    std::int64_t End = 0;
};

// The driver's side (RaceProbe.cpp, linked into the race driver only).
// Only calls on a path whose last component is `name` are noted (flushes always are).
void ProbeWatch(const char* name);
void ProbeNote(TProbeEvent::TKind kind, int fd, long long result, std::int64_t start, std::int64_t end);
// Writes the log, and beside it ("<path>.renamed") the bytes the save renamed onto the file; false when
// either cannot be written whole or when calls were dropped for want of room.
bool ProbeSave(const char* path);
