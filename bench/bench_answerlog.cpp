// What the answer log costs the learner: appending an answer and handing the queue to the log's thread,
// both on the caller's (the window's) thread, while that thread writes; opening a log of 100 000 answers
// (the check of every page included); reading the statistics and exporting the CSV of that log.
//
// Usage: bench_answerlog [runs]   (default 9 runs of each whole-log figure). Prints one line per figure:
// name, value, unit. Works in a temporary folder on the system's temporary disk.

#include "AnswerLog.h"
#include "LogExport.h"
#include "LogStats.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kLogged = 100000;
constexpr qint64 kDayMs = 24LL * 3600 * 1000;

using TClockSteady = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double p) {
    const size_t at =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

double Us(TClockSteady::time_point from, TClockSteady::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// A learner's half year: every item of the three drills both ways, think times of a second or two with a
// long tail, a hint now and then, a confusion in one answer of ten.
TAnswer Random(QRandomGenerator& random, qint64 startMs, int n) {
    TAnswer a;
    const int drill = random.bounded(3);
    a.Drill = static_cast<TLogDrill>(drill);
    if (drill == 0) {
        a.Direction = random.bounded(2) ? TLogDirection::LetterToDigit : TLogDirection::NumberToLetters;
        a.Key = a.Direction == TLogDirection::LetterToDigit
                    ? QString(QChar(u"НРМЧЛШСТВД"[random.bounded(10)]))
                    : QString::number(random.bounded(100));
    } else {
        a.Direction = random.bounded(2) ? TLogDirection::NumberToImage : TLogDirection::ImageToNumber;
        a.Key =
            QString::number(random.bounded(drill == 1 ? 100 : 1000)).rightJustified(drill == 1 ? 2 : 3, u'0');
    }
    a.ShownAtMs = startMs + qint64(n) * (180 * kDayMs / kLogged);
    a.MsToFirstKey = random.bounded(20)
                         ? 400 + random.bounded(1600) + (random.bounded(10) ? 0 : random.bounded(8000))
                         : -1;
    a.Unanswered = random.bounded(25) == 0;
    a.MsToRight = a.Unanswered ? -1 : std::max<qint64>(a.MsToFirstKey, 0) + 300 + random.bounded(3000);
    a.HintShown = random.bounded(12) == 0;
    a.AnswerShown = random.bounded(30) == 0;
    if (random.bounded(10) == 0) a.Confusions << QStringLiteral("образ %1").arg(random.bounded(1000));
    return a;
}

void Whole(const char* name, int runs, const std::function<void()>& body) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = TClockSteady::now();
        body();
        ms.push_back(Us(start, TClockSteady::now()) / 1000);
    }
    std::printf("%s %.1f ms\n", name, Percentile(ms, 0.5));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir dir;
    if (!dir.isValid()) return 1;
    QRandomGenerator random(20240601);
    const qint64 startMs = 1704067200000; // 2024-01-01 UTC

    // Appends as the drills make them, with the queue handed over every 20 answers as the application's
    // flush timer would, while the log's thread writes the previous batch.
    TAnswerLog log;
    const TLogStatus status = log.Open(dir.path());
    if (!status.IsOn()) {
        std::fprintf(stderr, "%s\n", qPrintable(status.Message));
        return 1;
    }
    std::vector<TAnswer> answers;
    answers.reserve(kLogged);
    for (int n = 0; n < kLogged; ++n)
        answers.push_back(Random(random, startMs, n));
    std::vector<double> append, flush;
    append.reserve(kLogged);
    for (int n = 0; n < kLogged; ++n) {
        const auto start = TClockSteady::now();
        log.Append(answers[static_cast<size_t>(n)]);
        append.push_back(Us(start, TClockSteady::now()));
        if (n % 20 == 19) {
            const auto handed = TClockSteady::now();
            log.Flush();
            flush.push_back(Us(handed, TClockSteady::now()));
        }
    }
    log.Close();
    if (log.Written() != kLogged) {
        std::fprintf(stderr, "only %lld answers written\n", log.Written());
        return 1;
    }
    std::printf("log_append_p50 %.2f us\n", Percentile(append, 0.5));
    std::printf("log_append_p99 %.2f us\n", Percentile(append, 0.99));
    std::printf("log_flush_p50 %.2f us\n", Percentile(flush, 0.5));
    std::printf("log_flush_p99 %.2f us\n", Percentile(flush, 0.99));

    Whole("log_open_100k", runs, [&] {
        TAnswerLog again;
        if (!again.Open(dir.path()).IsOn()) std::abort();
    });
    const QString path = status.FilePath;
    int items = 0;
    Whole("log_stats_100k", runs, [&] { items = int(ReadLogStats(path).Items.size()); });
    const QString csv = QDir(dir.path()).filePath(QStringLiteral("log.csv"));
    Whole("log_export_csv_100k", runs, [&] { ExportLogCsv(path, csv); });
    std::printf("# %d answers over %d items and directions, %lld bytes of log\n", kLogged, items,
                QFileInfo(path).size());
    return 0;
}
