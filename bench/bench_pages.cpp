// What the learner waits for at the first command after start-up: the pages other than the title page are
// built only then, so the first command pays for all of them. From the command's call to its page's first
// complete frame, the first command of a run (the pages built) and a second one (nothing more to build).
// Each figure a first use: every sample is a process of its own, started as the program starts, with the
// log opened and the table read after the first frame, as the program does.
//
// Usage: bench_pages <data folder> [runs]   (default 9). Prints "first_command_pages_built <median> ms" and
// "second_command <median> ms"; a child, started with "--once", prints its two times. Run it headless
// (QT_QPA_PLATFORM=offscreen) or on an X server, with VELMO_MODULE_DIR naming the build's modules.

#include "FreshRuns.h"
#include "Startup.h"
#include "TrainingLog.h"
#include "UnitMain.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Milliseconds from the command `action` to the first paint of the page it shows.
double CommandMs(const char* action, const char* page) {
    QWidget* shown = FormMain->findChild<QStackedWidget*>("NBook")->findChild<QWidget*>(page);
    QElapsedTimer clock;
    clock.start();
    FormMain->findChild<QAction*>(action)->trigger();
    shown->repaint();
    return clock.nsecsElapsed() / 1e6;
}

int Once(const QString& data) {
    QTemporaryDir work;
    for (const char* table : {"99.txt", "999.txt"})
        QFile::copy(QDir(data).filePath(table), QDir(work.path()).filePath(table));
    QDir::setCurrent(work.path());
    CreateForms();
    FormMain->show();
    // After the first frame the table is read and the log opens; the learner's first click comes later.
    QElapsedTimer waited;
    waited.start();
    while (!(FormMain->findChild<TTrainingLog*>() && FormMain->Tables().FImages->Count() > 0) &&
           waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!FormMain->findChild<TTrainingLog*>()) {
        std::fputs("bench_pages: the window did not open its log\n", stderr);
        return 1;
    }
    const double first = CommandMs("iSimple", "Simple");
    const double second = CommandMs("i99", "Test99");
    std::printf("%.3f %.3f\n", first, second);
    DestroyForms();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    TVelmoApplication app(argc, argv);
    if (argc < 2) {
        std::fputs("usage: bench_pages <data folder> [runs]\n", stderr);
        return 2;
    }
    const QString data = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (argc > 2 && !std::strcmp(argv[2], "--once")) return Once(data);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const auto samples = FreshRuns({data, QStringLiteral("--once")}, runs, 2);
    if (samples.empty()) {
        std::fputs("bench_pages: a run gave no figures\n", stderr);
        return 1;
    }
    std::printf("first_command_pages_built %.1f ms\n", Median(samples[0]));
    std::printf("second_command %.1f ms\n", Median(samples[1]));
    return 0;
}
