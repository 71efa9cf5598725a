#pragma once

#include <QEvent>
#include <QObject>
#include <QString>

// Ends the event loop right after the first frame that shows the named widget: the paint event is let
// through untouched and a quit is posted behind it, with high priority. The quit can only run once the
// event that carried the paint has been handled completely, and that handling is the top-level window's
// whole repaint, every child painted and the backing store flushed to the platform window; its priority
// puts it ahead of whatever the program queued while painting. That moment is the end point
// (MarkEndPoint); the loop then returns once the events already queued beside the quit are handled, and
// the process ends the way the program does.
//
// With VELMO_STARTUP_REPORT naming a file, the watch writes there, at the first frame, the shared
// libraries the process has mapped (one file name a line, sorted) and its resident memory, then lets the
// program run on for a second (its answer log opens in that time) and adds the resident memory then:
//   rss-frame <KiB>
//   rss-later <KiB>
//   lib <name>...
// The run then ends a second after its first frame, whatever VELMO_STARTUP_END says.
//
// With VELMO_STARTUP_END=idle the run ends later: the first time, after that frame, that the event loop
// has nothing left to do and is about to wait for input. Work a program queues for right after its first
// frame is then counted too.
//
// Installed on the application object, so that it watches every window without touching the program's
// own start-up code: the harness can then call exactly what main() calls.
class TFirstFrameWatch : public QObject {
public:
    // windowName names the top-level window whose first show is traced (see TracePoint).
    TFirstFrameWatch(QString widgetName, QString windowName, QObject* parent = nullptr);

    // A start-up that never paints (a hidden window, a modal message instead of the main window) must
    // still end: after `ms` the loop is left with exit code 3.
    static void ArmDeadline(int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr QEvent::Type kFrameDone = QEvent::Type(QEvent::User + 1);
    static constexpr QEvent::Type kReportFrame = QEvent::Type(QEvent::User + 2);
    QString FWidgetName;
    QString FWindowName;
    bool FSeen = false;
    bool FShown = false;
    bool FMapped = false;
    bool FUntilIdle = false;
    QString FReport;
};

// Writes the milliseconds since the launcher started the process to the file VELMO_STARTUP_MARK names,
// if any: the end point as the process itself saw it, before its teardown, and after it the moment its
// window was mapped (MarkMapped).
void MarkEndPoint();
// Keeps the moment now as the one the window was mapped: the first time the window system showed it to
// the program (its first expose), before anything was painted into it.
void MarkMapped();

// With VELMO_STARTUP_TRACE set, prints milliseconds since the launcher started the process at each named
// point to stderr, so that a run can be split into its phases; silent otherwise.
void TracePoint(const char* name);
