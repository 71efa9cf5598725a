// The review's choice of the next question with a learner's whole history behind it: the cards of all
// three drills (20 letters, 00–99 and 000–999 both ways round: 2 220 cards) replayed from a log of
// 100 000 answers over half a year, then question after question chosen among all of them, each answer
// added to the cards as the window adds it.
//
// The start of a session reads the cards from the log's snapshot and replays the answers after it (here
// 1 000); the first reading of a log replays them all.
//
// Usage: bench_practice [runs]   (default 9). Prints one line per figure: name, value, unit. Works in a
// temporary folder on the system's temporary disk.

#include "AnswerLog.h"
#include "Cards.h"
#include "Practice.h"

#include <QCoreApplication>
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
constexpr int kQuestions = 2000;
constexpr int kAfterSnapshot = 1000;

using TSteady = std::chrono::steady_clock;

QList<TPracticeItem> AllCards() {
    QList<TPracticeItem> items;
    const QString letters = QStringLiteral("НМГЖДТКХЧЩПБШЛСЗВФРЦ");
    for (int i = 0; i < letters.size(); ++i)
        items.append({{TLogDrill::Letters, TLogDirection::LetterToDigit, QString(letters[i])},
                      QString(),
                      QString::number(i / 2),
                      i});
    for (const auto& [drill, count, width] :
         {std::tuple(TLogDrill::Images99, 100, 2), std::tuple(TLogDrill::Images999, 1000, 3)})
        for (int n = 0; n < count; ++n) {
            const QString key = QString::number(n).rightJustified(width, u'0');
            const QString image = QStringLiteral("образ %1").arg(key);
            items.append({{drill, TLogDirection::NumberToImage, key}, image, image, n});
            items.append({{drill, TLogDirection::ImageToNumber, key}, image, key, n});
        }
    return items;
}

// Half a year of practice over every card, as the drills report it: mostly right, a hint or an
// unanswered question now and then.
TAnswer Answered(const TPracticeItem& item, qint64 at, QRandomGenerator& random) {
    TAnswer a;
    a.Drill = item.Card.Drill;
    a.Direction = item.Card.Direction;
    a.Key = item.Card.Key;
    a.Image = item.Image;
    a.ShownAtMs = at;
    a.MsToFirstKey = 400 + random.bounded(2500);
    a.Unanswered = random.bounded(12) == 0;
    a.MsToRight = a.Unanswered ? -1 : a.MsToFirstKey + 500;
    a.HintShown = random.bounded(15) == 0;
    return a;
}

double Ms(TSteady::time_point from) {
    return std::chrono::duration<double, std::milli>(TSteady::now() - from).count();
}

double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const QList<TPracticeItem> items = AllCards();
    QTemporaryDir dir;
    TAnswerLog log(QTimeZone::utc());
    const TLogStatus status = log.Open(dir.path());
    if (!status.IsOn()) {
        std::fprintf(stderr, "%s\n", qPrintable(status.Message));
        return 1;
    }
    QRandomGenerator random(20240601);
    const qint64 startMs = 1704067200000; // 2024-01-01 UTC
    for (int n = 0; n < kLogged; ++n)
        log.Append(Answered(items[random.bounded(int(items.size()))],
                            startMs + qint64(n) * (180 * kDayMs / kLogged), random));
    log.Close();
    const qint64 now = startMs + 181 * kDayMs;
    const qint64 today = now / kDayMs;

    // The first reading replays every answer; it leaves a snapshot of the cards, as the window does.
    auto start = TSteady::now();
    TCardDeck deck = ReadCardDeck(status.FilePath);
    std::printf("practice_deck_first_read_100k %.1f ms\n", Ms(start));
    start = TSteady::now();
    SaveCardSnapshot(status.FilePath, deck);
    std::printf("practice_snapshot_save_2220 %.1f ms\n", Ms(start));
    // A few days more of practice after the snapshot, then the start of a later session.
    TAnswerLog more(QTimeZone::utc());
    more.Open(dir.path());
    for (int n = 0; n < kAfterSnapshot; ++n)
        more.Append(
            Answered(items[random.bounded(int(items.size()))], startMs + 180 * kDayMs + n * 60000LL, random));
    more.Close();
    std::vector<double> reads;
    for (int run = 0; run < runs; ++run) {
        start = TSteady::now();
        deck = ReadCardDeck(status.FilePath);
        reads.push_back(Ms(start));
    }
    std::printf("practice_deck_read_100k %.1f ms\n", Median(reads));

    // Question after question, each answered right a few seconds later.
    std::vector<double> choices;
    int last = -1, due = 0;
    qint64 at = now;
    for (int q = 0; q < kQuestions; ++q) {
        const auto start = TSteady::now();
        const TReviewPlan plan = PlanReview(deck, items, at, today, (today + 1) * kDayMs, last);
        choices.push_back(Ms(start) * 1000);
        if (q == 0) due = plan.Due;
        if (plan.Next < 0) break;
        last = plan.Next;
        TAnswer a = Answered(items[last], at, random);
        a.Unanswered = false;
        a.HintShown = false;
        a.MsToRight = a.MsToFirstKey + 500;
        deck.Add(a, today);
        at += 4000;
    }
    std::sort(choices.begin(), choices.end());
    std::printf("practice_next_review_2220_p50 %.0f us\n", choices[choices.size() / 2]);
    std::printf("practice_next_review_2220_p99 %.0f us\n", choices[choices.size() * 99 / 100]);
    std::printf("# %d cards, %d of them due at the start; %d answers in the log\n", deck.Size(), due,
                kLogged);
    return 0;
}
