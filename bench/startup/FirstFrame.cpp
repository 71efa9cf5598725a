#include "FirstFrame.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

// The resident memory of this process now, from /proc/self/status; -1 where the kernel does not say.
long ResidentKib() {
    long kib = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            std::sscanf(line, "VmRSS: %ld", &kib);
        std::fclose(f);
    }
    return kib;
}

// The file names of the shared objects mapped now, sorted, each once.
QStringList MappedLibraries() {
    QStringList names;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return names;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const int slash = line.lastIndexOf('/');
        if (slash < 0) continue;
        const QString name = QString::fromLocal8Bit(line.mid(slash + 1));
        if (name.contains(QStringLiteral(".so"))) names << name;
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace

TFirstFrameWatch::TFirstFrameWatch(QString widgetName, QString windowName, QObject* parent)
    : QObject(parent), FWidgetName(std::move(widgetName)), FWindowName(std::move(windowName)),
      FUntilIdle(qgetenv("VELMO_STARTUP_END") == "idle"),
      FReport(QString::fromLocal8Bit(qgetenv("VELMO_STARTUP_REPORT"))) {}

void TFirstFrameWatch::ArmDeadline(int ms) {
    QTimer::singleShot(ms, [] {
        std::fputs("startup: no first frame before the deadline\n", stderr);
        QCoreApplication::exit(3);
    });
}

bool TFirstFrameWatch::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the show before the window's own handler, so the point falls after the windows
    // were built and before the first activation runs.
    if (!FShown && event->type() == QEvent::Show && watched->objectName() == FWindowName) {
        FShown = true;
        TracePoint("main window show");
    }
    if (!FMapped && event->type() == QEvent::Expose && watched->isWindowType() &&
        static_cast<QWindow*>(watched)->isExposed() && static_cast<QWindow*>(watched)->isTopLevel()) {
        FMapped = true;
        TracePoint("window mapped");
        MarkMapped();
    }
    if (!FSeen && event->type() == QEvent::Paint && watched->objectName() == FWidgetName) {
        FSeen = true;
        TracePoint("first paint of the watched widget begins");
        if (!FReport.isEmpty()) {
            // After the frame is complete (the same high-priority post as the end point), then a second
            // later.
            QCoreApplication::postEvent(this, new QEvent(kReportFrame), Qt::HighEventPriority);
        } else if (FUntilIdle) {
            // The loop is left at its first wait; later waits during the teardown are not the end point.
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                             [] {
                                 static bool done = false;
                                 if (std::exchange(done, true)) return;
                                 TracePoint("idle after the first frame, quitting");
                                 MarkEndPoint();
                                 QCoreApplication::quit();
                             });
        } else {
            // Posted with high priority, the end point comes before anything the program itself queued
            // during the frame (work it does right after its first frame is not part of that frame).
            QCoreApplication::postEvent(this, new QEvent(kFrameDone), Qt::HighEventPriority);
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TFirstFrameWatch::event(QEvent* event) {
    if (event->type() == kReportFrame) {
        QFile report(FReport);
        if (report.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            report.write(QStringLiteral("rss-frame %1\n").arg(ResidentKib()).toUtf8());
            for (const QString& name : MappedLibraries())
                report.write(QStringLiteral("lib %1\n").arg(name).toUtf8());
        }
        MarkEndPoint();
        QTimer::singleShot(1000, this, [this] {
            QFile later(FReport);
            if (later.open(QIODevice::Append))
                later.write(QStringLiteral("rss-later %1\n").arg(ResidentKib()).toUtf8());
            QCoreApplication::quit();
        });
        return true;
    }
    if (event->type() != kFrameDone) return QObject::event(event);
    TracePoint("frame complete, quitting");
    MarkEndPoint();
    QCoreApplication::quit();
    return true;
}

namespace {

// The launcher reads the same clock: steady_clock is the kernel's monotonic clock on Linux.
long long NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The launcher hands over the moment just before it started the process, so the points line up with
// its wall time; run by hand, the first point taken is zero.
long long StartNs() {
    static const long long start = [] {
        const char* t0 = std::getenv("VELMO_STARTUP_T0");
        return t0 ? std::atoll(t0) : NowNs();
    }();
    return start;
}

// When the window was mapped (MarkMapped); -1 until then.
double gMappedMs = -1;

} // namespace

void MarkMapped() {
    gMappedMs = (NowNs() - StartNs()) / 1e6;
}

void MarkEndPoint() {
    const char* path = std::getenv("VELMO_STARTUP_MARK");
    if (!path) return;
    const double ms = (NowNs() - StartNs()) / 1e6;
    if (std::FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%.3f %.3f\n", ms, gMappedMs);
        std::fclose(f);
    }
}

void TracePoint(const char* name) {
    static const bool enabled = std::getenv("VELMO_STARTUP_TRACE") != nullptr;
    if (!enabled) return;
    const long long start = StartNs();
    // Resident memory split into heap and mapped files (libraries, fonts), where the kernel tells it.
    long anonKib = -1, fileKib = -1;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f)) {
            std::sscanf(line, "RssAnon: %ld", &anonKib);
            std::sscanf(line, "RssFile: %ld", &fileKib);
        }
        std::fclose(f);
    }
    std::fprintf(stderr, "trace %9.2f ms  anon %6ld KiB  file %6ld KiB  %s\n", (NowNs() - start) / 1e6,
                 anonKib, fileKib, name);
}
