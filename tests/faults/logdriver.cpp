// The answer log as the program keeps it, in a process of its own that the fault tests kill at any
// moment. Opens the log in <folder>, then for each answer number from <first> on: appends it, flushes,
// waits until it is written and prints "acked <number>". A line printed is an answer the log promised
// to keep.
//
//   velmo_logdriver <folder> <first> <count> [step]
//
// With "step", it reads a line from its standard input before each answer, so that a test can do
// something to the folder while exactly that answer is being written.
//
// Prints "open <state>" first (the TLogState as a number) and "closed" at the end; exits 0 when every
// answer was written, 1 otherwise.
#include "AnswerLog.h"
#include "LogDriverAnswers.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool stepped = args.size() == 5 && args[4] == u"step";
    if (args.size() != 4 && !stepped) {
        std::fprintf(stderr, "usage: velmo_logdriver <folder> <first> <count> [step]\n");
        return 2;
    }
    const int first = args[2].toInt(), count = args[3].toInt();
    TAnswerLog log;
    const TLogStatus status = log.Open(args[1]);
    std::printf("open %d\n", int(status.State));
    std::fflush(stdout);
    if (!status.IsOn()) {
        std::fprintf(stderr, "%s\n", status.Message.toLocal8Bit().constData());
        return 1;
    }
    for (int n = first; n < first + count; ++n) {
        char go[16];
        if (stepped && !std::fgets(go, sizeof go, stdin)) return 1;
        log.Append(LogDriverAnswer(n));
        log.Flush();
        log.WaitWritten();
        if (log.Written() != n - first + 1) {
            std::fprintf(stderr, "%s\n", log.TakeMessage().toLocal8Bit().constData());
            return 1;
        }
        std::printf("acked %d\n", n);
        std::fflush(stdout);
    }
    log.Close();
    std::printf("closed\n");
    return 0;
}
