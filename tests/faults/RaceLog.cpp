/*
 * Parses the probe's log into events and boils them down to one view of the save. One pass finds
 * the first stretch from open to close and the last successful rename; a walk back from that
 * rename then finds the stat before it. Times stay 0 for what did not happen, and a later error
 * replaces an earlier one.
 */
#include "RaceLog.h"

#include "FaultKit.h"
#include "RaceProbe.h"

#include <QList>

#include <algorithm>

TDriverView ViewOf(const QString& logPath) {
    TDriverView view;
    QList<TProbeEvent> events;
    for (const QByteArray& line : ReadAll(logPath).split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() != 5 || f[0].size() != 1) continue;
        events.append({TProbeEvent::TKind(f[0][0]), f[1].toInt(), f[2].toLongLong(), f[3].toLongLong(),
                       f[4].toLongLong()});
    }
    int renameAt = -1, openFd = -1;
    bool readDone = false;
    for (int i = 0; i < events.size(); ++i) {
        const TProbeEvent& e = events[i];
        if (e.Kind == TProbeEvent::Go) view.Go = e.Start;
        // Only the first successful open counts: its close sets readDone, and later opens leave
        // ReadStart alone.
        if (e.Kind == TProbeEvent::Open && e.Result >= 0 && openFd < 0 && !readDone) {
            openFd = e.Fd;
            view.ReadStart = e.Start;
            view.ReadEnd = e.End;
        }
        if (e.Kind == TProbeEvent::Read && e.Fd == openFd && !readDone) view.ReadEnd = e.End;
        if (e.Kind == TProbeEvent::Close && e.Fd == openFd) {
            readDone = true;
            openFd = -1;
        }
        if (e.Kind == TProbeEvent::Stat || e.Kind == TProbeEvent::Read)
            view.LastLook = std::max(view.LastLook, e.End);
        if (e.Kind == TProbeEvent::Rename && e.Result == 0) {
            if (renameAt >= 0) view.Error = u"renamed onto the file twice"_qs;
            renameAt = i;
        }
    }
    if (!view.Go) view.Error = u"no handshake in the driver's log"_qs;
    if (!view.ReadStart) view.Error = u"the driver never read the file"_qs;
    if (renameAt < 0) return view;
    view.Renamed = true;
    view.RenamedBytes = ReadAll(logPath + u".renamed"_qs);
    view.RenameStart = events[renameAt].Start;
    view.RenameEnd = events[renameAt].End;
    int checkAt = renameAt;
    // For events s o r c s f n the walk starts at n, index 6, passes f and stops at the second s,
    // index 4. The flush at 5 then lies in the window.
    while (--checkAt >= 0 && events[checkAt].Kind != TProbeEvent::Stat) {
    }
    if (checkAt < 0) {
        view.Error = u"no look at the file before the rename"_qs;
        return view;
    }
    view.CheckStart = events[checkAt].Start;
    for (int i = checkAt; i < renameAt; ++i)
        view.FlushedInWindow |= events[i].Kind == TProbeEvent::Fsync;
    return view;
}
