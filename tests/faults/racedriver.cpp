// The save driver of the race test: the commands of velmo_savedriver, with the calls by which the save
// reads, checks and replaces its file timed (RaceProbe), and a handshake that lets the test's outside
// writer place its own replacement of the file at a chosen moment around them. Prints "saved" or
// "failed: <message>" and exits 0 or 1, as velmo_savedriver does; 3 when the handshake or the log failed.
//
//   VELMO_RACE_TARGET   name of the file the command saves
//   VELMO_RACE_READY    a FIFO: one byte written to it when the command is about to read its file
//   VELMO_RACE_GO       a FIFO: the command starts once a byte arrives on it
//   VELMO_RACE_LOG      where the timed calls are written at the end
#include "RaceProbe.h"
#include "SaveCommand.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits this long for the test; it answers within microseconds unless it is gone.
constexpr int kHandshakeMs = 60000;

[[noreturn]] void Abort(const char* why) {
    std::fprintf(stderr, "race handshake: %s\n", why);
    std::exit(3);
}

void Handshake() {
    const char* readyPath = std::getenv("VELMO_RACE_READY");
    const char* goPath = std::getenv("VELMO_RACE_GO");
    if (!readyPath || !goPath) Abort("VELMO_RACE_READY and VELMO_RACE_GO are not set");
    // Opened before saying "ready", so that the test's answer finds a reader at once.
    const int go = ::open(goPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (go < 0) Abort("cannot open the go FIFO");
    const int ready = ::open(readyPath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (ready < 0 || ::write(ready, "r", 1) != 1) Abort("cannot signal on the ready FIFO");
    ::close(ready);
    pollfd p{go, POLLIN, 0};
    char byte = 0;
    if (::poll(&p, 1, kHandshakeMs) != 1 || ::read(go, &byte, 1) != 1) Abort("no go from the test");
    ::close(go);
    const std::int64_t now = MonotonicNs();
    ProbeNote(TProbeEvent::Go, -1, 0, now, now);
}

} // namespace

int main(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    ProbeWatch(std::getenv("VELMO_RACE_TARGET"));
    QString report;
    const int result = RunSaveCommand(args, false, report, Handshake);
    std::fprintf(result == 2 ? stderr : stdout, "%s\n", report.toLocal8Bit().constData());
    if (!ProbeSave(std::getenv("VELMO_RACE_LOG"))) {
        std::fprintf(stderr, "cannot write the probe log\n");
        return 3;
    }
    return result;
}
