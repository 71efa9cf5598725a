// What the learner waits for when the statistics window opens on a log of 100 000 answers: from the
// menu's call to the window's first complete frame, with the log's latest answers written and read. Also
// the parts of it: reading the figures, and the window refreshed in place.
//
// Usage: bench_stats <data folder> [runs]   (default 9 runs of each figure). Prints one line per figure:
// name, value, unit. Works in a temporary folder on the system's temporary disk; run it headless
// (QT_QPA_PLATFORM=offscreen) or on an X server.

#include "ImageDrill.h"
#include "StatsWindow.h"
#include "TrainingLog.h"

#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int kLogged = 100000;
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

using TSteady = std::chrono::steady_clock;

// Half a year of practice over every item of the three drills, both ways round, as a learner's drills
// report it: a second or two to think with a long tail, a hint now and then, a confusion in one answer of
// ten.
TQuestionRecord Question(QRandomGenerator& random, qint64 startMs, int n) {
    TQuestionRecord r;
    const int drill = random.bounded(3);
    r.Drill = static_cast<TDrill>(drill);
    if (drill == 0) {
        r.Direction = random.bounded(2) ? TDirection::LetterToDigit : TDirection::NumberToLetters;
        r.Key = r.Direction == TDirection::LetterToDigit
                    ? QString(QChar(u"НМГЖДТКХЧЩПБШЛСЗВФРЦ"[random.bounded(20)]))
                    : QString::number(random.bounded(1000));
    } else {
        r.Direction = random.bounded(2) ? TDirection::NumberToImage : TDirection::ImageToNumber;
        r.Key =
            QString::number(random.bounded(drill == 1 ? 100 : 1000)).rightJustified(drill == 1 ? 2 : 3, u'0');
    }
    r.ShownAtMs = startMs + qint64(n) * (180 * kDayMs / kLogged);
    r.MsToFirstKey = random.bounded(20)
                         ? 400 + random.bounded(1600) + (random.bounded(10) ? 0 : random.bounded(8000))
                         : -1;
    r.Unanswered = random.bounded(25) == 0;
    r.MsToRight = r.Unanswered ? -1 : std::max<qint64>(r.MsToFirstKey, 0) + 300 + random.bounded(3000);
    r.HintShown = random.bounded(12) == 0;
    r.AnswerShown = random.bounded(30) == 0;
    if (random.bounded(10) == 0) r.Confusions << QStringLiteral("образ %1").arg(random.bounded(1000));
    return r;
}

double Ms(TSteady::time_point from) {
    return std::chrono::duration<double, std::milli>(TSteady::now() - from).count();
}

void Median(const char* name, int runs, const std::function<double()>& run) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(run());
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    std::printf("%s %.1f ms\n", name, ms[ms.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_stats <data folder> [runs]\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    TTextLines images99, images999;
    LoadImageTableFile(images99, data, true);
    LoadImageTableFile(images999, data, false);
    QTemporaryDir dir;
    TTrainingLog log;
    log.Open(dir.path());
    if (!log.IsOn()) {
        std::fprintf(stderr, "%s\n", qPrintable(log.Status().Message));
        return 1;
    }
    QRandomGenerator random(20240601);
    const qint64 startMs = 1704067200000; // 2024-01-01 UTC
    for (int n = 0; n < kLogged; ++n)
        log.QuestionEnded(Question(random, startMs, n));
    // Written before anything is timed: what the window reads is the file.
    int items = int(log.Stats().Items.size());

    // The first window pays for what Qt loads once per process (fonts, styles, the chart's scene): that
    // is what the learner meets on the first opening after start-up.
    const auto first = TSteady::now();
    TStatsWindow* form = ShowStatsWindow(log, images99, images999, nullptr, {});
    QApplication::processEvents();
    form->repaint();
    std::printf("stats_window_first_open_100k %.1f ms\n", Ms(first));
    delete form;
    QApplication::processEvents();

    Median("stats_window_open_100k", runs, [&] {
        const auto start = TSteady::now();
        TStatsWindow* window = ShowStatsWindow(log, images99, images999, nullptr, {});
        QApplication::processEvents();
        window->repaint();
        const double ms = Ms(start);
        delete window;
        QApplication::processEvents();
        return ms;
    });
    form = ShowStatsWindow(log, images99, images999, nullptr, {});
    QApplication::processEvents();
    Median("stats_window_refresh_100k", runs, [&] {
        const auto start = TSteady::now();
        form->Refresh();
        form->repaint();
        return Ms(start);
    });
    Median("stats_read_100k", runs, [&] {
        const auto start = TSteady::now();
        items = int(log.Stats(std::numeric_limits<int>::max()).Items.size());
        return Ms(start);
    });
    delete form;
    std::printf("# %d answers over %d items and directions\n", kLogged, items);
    return 0;
}
