/*
 * Plays a second writer against a driver process: one thread waits for a byte on a FIFO, answers
 * on another, and, unless the plan is silent, replaces the target before or after that answer. The
 * constructor opens the descriptors and starts Body(), which goes through Replace() to a rename or
 * to WriteFile(). FDone has no lock: the thread fills it, and Finish() hands it out only after the
 * join.
 */
#include "OutsideWriter.h"

#include "RaceProbe.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

TOutsideWriter::TOutsideWriter(const QString& folder, const QString& target, const QString& ready,
                               const QString& go, const TWriterPlan& plan)
    : FTarget(QFile::encodeName(QDir(folder).filePath(target))),
      FTemp(QFile::encodeName(QDir(folder).filePath(u".outside-writer"_qs))), FGo(QFile::encodeName(go)),
      FPlan(plan) {
    // Open before the driver starts, so that its "ready" finds a reader.
    FReady = ::open(QFile::encodeName(ready).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (FReady < 0 || ::pipe2(FCancel, O_CLOEXEC) != 0) {
        FDone.Error = u"cannot open the handshake"_qs;
        return;
    }
    FThread = std::thread([this] { Body(); });
}

const TWriterDone& TOutsideWriter::Finish() {
    // The byte wakes only the poll in Body(); a thread already past it completes its delay and its
    // write before join returns. A second call, such as the destructor's, finds nothing to join.
    if (FThread.joinable()) {
        (void)!::write(FCancel[1], "x", 1);
        FThread.join();
    }
    for (int* fd : {&FReady, &FCancel[0], &FCancel[1]})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    return FDone;
}

void TOutsideWriter::Body() {
    pollfd fds[2] = {{FReady, POLLIN, 0}, {FCancel[0], POLLIN, 0}};
    char byte = 0;
    // A cancel byte alone, a driver that hung up without sending, and the timeout of a minute all
    // end here.
    if (::poll(fds, 2, 60000) < 1 || !(fds[0].revents & POLLIN) || ::read(FReady, &byte, 1) != 1) {
        FDone.Error = u"the driver never said it was about to read"_qs;
        return;
    }
    // Written before the driver is let go, so that only the rename falls into the timed part.
    if (!FPlan.Silent && !FPlan.InPlace && !WriteFile(FTemp, O_CREAT | O_EXCL)) return;
    if (!FPlan.Silent && FPlan.First && !Replace()) return;
    const int go = ::open(FGo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (go < 0 || ::write(go, "g", 1) != 1) FDone.Error = u"cannot let the driver go"_qs;
    if (go >= 0) ::close(go);
    FDone.Go = MonotonicNs();
    if (FPlan.Silent || FPlan.First || !FDone.Error.isEmpty()) return;
    // A delay to place the race, not to wait for anything. Asleep rather than spinning, so that the
    // driver has the processor; the sleep may overshoot, and the verdict goes by the moments measured.
    ::prctl(PR_SET_TIMERSLACK, 1, 0, 0, 0);
    // With Go at 5999999000 and a delay of 2000, the deadline is 6000001000: 6 s and 1000 ns.
    // Being absolute, it stays put when EINTR restarts the sleep.
    const std::int64_t until = FDone.Go + FPlan.DelayNs;
    const timespec at{time_t(until / 1000000000), long(until % 1000000000)};
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
    Replace();
}

bool TOutsideWriter::WriteFile(const QByteArray& path, int flags) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | flags, 0644);
    bool ok = fd >= 0 && ::write(fd, FPlan.Bytes.constData(), FPlan.Bytes.size()) == FPlan.Bytes.size();
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
    if (!ok) FDone.Error = u"the outside writer could not write "_qs + QFile::decodeName(path);
    return ok;
}

bool TOutsideWriter::Replace() {
    FDone.Start = MonotonicNs();
    const bool ok = FPlan.InPlace ? WriteFile(FTarget, O_TRUNC) : ::rename(FTemp, FTarget) == 0;
    FDone.End = MonotonicNs();
    if (!ok && FDone.Error.isEmpty()) FDone.Error = u"the outside writer could not rename"_qs;
    FDone.Wrote = ok;
    return ok;
}
